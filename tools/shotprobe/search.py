#!/usr/bin/env python3
"""Shot search for stage authors: plays many candidate replays of one stage
through shotprobe, in parallel, and reports the ones that meet a goal.

    python3 tools/shotprobe/search.py STAGE PREFIX_FILE FRAME [options]

PREFIX_FILE holds replay lines played before the searched shot (may be '-').
The searched shot is written at FRAME as 'FRAME shot DX DY', over a grid of
elevations (degrees) and pulls (pixels), to the right or the left.
"""
import argparse, concurrent.futures, json, math, os, re, subprocess, tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROBE = os.path.join(ROOT, 'build', 'tools', 'shotprobe', 'shotprobe')
os.environ.setdefault('VELMO_ASSETS', os.path.join(ROOT, 'build', 'assets'))


def pull(elev, power, side):
    r = math.radians(elev)
    return (round(-side * power * math.cos(r), 2), round(power * math.sin(r), 2))


def run(stage, texts, jobs=6, seed=None, trace=0):
    """Plays each replay text; gives per text (json dict, end line)."""
    tmp = tempfile.mkdtemp(prefix='probe')
    files = []
    for i, t in enumerate(texts):
        f = os.path.join(tmp, '%05d.replay' % i)
        open(f, 'w').write(t)
        files.append(f)
    chunks = [files[i::jobs] for i in range(jobs)]
    out = {}

    def one(chunk):
        if not chunk:
            return ''
        cmd = [PROBE, '--stage', str(stage)] + (['--seed', str(seed)] if seed is not None else []) + (['--trace', str(trace)] if trace else []) + chunk
        return subprocess.run(cmd, capture_output=True, text=True).stdout

    with concurrent.futures.ThreadPoolExecutor(jobs) as ex:
        for text in ex.map(one, chunks):
            last = None
            for line in text.splitlines():
                m = re.match(r'(\S+\.replay) (\{.*\})$', line)
                if m:
                    last = m.group(1)
                    out[last] = [json.loads(m.group(2)), '', []]
                elif line.startswith('end ') and last:
                    out[last][1] = line
                elif line.startswith('t ') and last:
                    out[last][2].append(line)
    return [out.get(f, [None, '', []]) for f in files]


def frogs(endline):
    return [tuple(map(float, m.groups())) for m in re.finditer(r'\[(-?\d+) (-?\d+) fly=(\d) clear=(\d)\]', endline)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('stage', type=int)
    ap.add_argument('prefix')
    ap.add_argument('frame', help='frame, or FIRST:LAST:STEP')
    ap.add_argument('--side', type=int, default=1)
    ap.add_argument('--elev', default='45:90:2.5')
    ap.add_argument('--power', default='40:124:6')
    ap.add_argument('--end', type=int, default=400)
    ap.add_argument('--suffix', default='', help='replay lines after the shot (\\n separated)')
    ap.add_argument('--jobs', type=int, default=6)
    ap.add_argument('--all', action='store_true', help='print every candidate')
    ap.add_argument('--seeds', type=int, default=0, help='also count, for each three-star candidate, the seeds 1..N that give three stars')
    a = ap.parse_args()
    prefix = '' if a.prefix == '-' else open(a.prefix).read()
    e0, e1, es = map(float, a.elev.split(':'))
    p0, p1, ps = map(float, a.power.split(':'))
    fr = list(map(int, a.frame.split(':')))
    frames = list(range(fr[0], fr[1] + 1, fr[2])) if len(fr) == 3 else fr[:1]
    cands = []
    for f in frames:
        e = e0
        while e <= e1 + 1e-9:
            p = p0
            while p <= p1 + 1e-9:
                cands.append((f, e, p))
                p += ps
            e += es
    texts = []
    for f, e, p in cands:
        dx, dy = pull(e, p, a.side)
        texts.append(prefix + '%d shot %g %g\n' % (f, dx, dy) + a.suffix.replace('\\n', '\n') + 'end %d\n' % a.end)
    res = run(a.stage, texts, a.jobs)
    print('# %d of %d candidates give three stars' % (sum(1 for j, _, _ in res if j and j['cleared'] and j['stars'] == 3), len(res)))
    for (f, e, p), (j, end, _) in zip(cands, res):
        if j is None:
            continue
        good = j['cleared'] and j['stars'] == 3
        if a.all or good:
            dx, dy = pull(e, p, a.side)
            fr = ' '.join('(%d %d%s%s)' % (x, y, ' fly' if f else '', ' CLEAR' if c else '') for x, y, f, c in frogs(end))
            extra = ''
            if good and a.seeds:
                # played in one process in the replay test's order: seed 1 twice, then 1..N
                t = texts[cands.index((f, e, p))]
                runs = [t, t] + ['seed %d\n' % sd + t for sd in range(1, a.seeds + 1)]
                out = run(a.stage, runs, 1, seed=None)
                n = sum(1 for jj, _, _ in out[2:] if jj and jj['cleared'] and jj['stars'] == 3)
                if not (out[0][0] == out[1][0]):
                    n = -1
                extra = ' seeds %d/%d' % (n, a.seeds)
            print('%s f %d e %4.1f p %3.0f  shot %7g %7g  coins %d/%d shots %d cleared %d stars %d clearFrame %d  %s' % (
                'OK ' if good else '   ', f, e, p, dx, dy, j['coins'], j['coinQuota'], j['shots'], j['cleared'], j['stars'],
                j['clearFrame'], fr) + extra)

if __name__ == '__main__':
    main()
