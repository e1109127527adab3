#!/usr/bin/env bash
# Measures stages with the shot solver and prints their rows of the window
# table and of the softlock table of tests/replays/windows.md (the "Why"
# columns are left for a person to fill). Needs a normal build (build/).
#   bash tools/stagetables.sh [--shots K] [--seed S] [--only window|softlock] [--save DIR] STAGE...
# VELMO_SOLVE names another solver binary (a copy keeps long runs safe from rebuilds).
# The rule the window rows are held to: on the tutorial stages (T) and stages
# 1 to 12, at least 20 of the 26 variants of every shot clear on the wide
# window; on every other stage at least 13 of 26 on its window, wide for
# introduction stages (I), narrow for combinations (C) and breathers (B).
# --save DIR keeps the replays of the softlock probe's exceptions there.
set -euo pipefail
cd "$(dirname "$0")/.."
solve=${VELMO_SOLVE:-build/tools/solver/velmo_solve}
shots=100
seed=1
only=
save=
stages=()
usage() {
  echo "usage: tools/stagetables.sh [--shots K] [--seed S] [--only window|softlock] [--save DIR] STAGE..." >&2
  exit 2
}
while [ $# -gt 0 ]; do
  case "$1" in
    --shots) shots="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    --save) save="$2"; shift 2 ;;
    -*) usage ;;
    *) stages+=("$1"); shift ;;
  esac
done
[ ${#stages[@]} -gt 0 ] || usage
[ -x "$solve" ] || { echo "stagetables: build $solve first (bash tools/build.sh)" >&2; exit 1; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Role of every stage, 1 to 44, from the level plan: T tutorial, I
# introduction, C combination, B breather.
roles=(- T T B I I T I I C C T I I C I I T C I I B I I T I I I C T I I B I I I C I C T C C B C C)

windowRows=()
softlockRows=()
for n in "${stages[@]}"; do
  replay=tests/replays/stage$n.txt
  role=${roles[$n]:-?}
  if [ ! -f "$replay" ]; then
    windowRows+=("| $n | $role | | pending | | |")
    softlockRows+=("| $n | pending | | | | | |")
    continue
  fi
  if [ "$only" != softlock ]; then
    wide=()
    width=narrow
    need=13
    if [ "$role" = T ] || [ "$n" -le 12 ]; then need=20; fi
    if [ "$role" = T ] || [ "$role" = I ] || [ "$n" -le 12 ]; then wide=(--wide); width=wide; fi
    lines=$("$solve" "$n" --window "$replay" "${wide[@]}" 2>/dev/null || true)
    # "line L: C of T variants clear, W with every star"
    figures=$(sed -n 's/^line [0-9]*: \([0-9]*\) of \([0-9]*\) variants clear, \([0-9]*\) with.*/\1\/\2 (\3)/p' <<<"$lines" |
      paste -sd';' - | sed 's/;/, /g')
    meets=yes
    [ -n "$figures" ] || meets="window failed"
    # `need` of 26, in proportion should a window ever try another number of variants
    while read -r cleared tried; do
      [ $((cleared * 26)) -ge $((need * tried)) ] || meets=no
    done < <(sed -n 's/^line [0-9]*: \([0-9]*\) of \([0-9]*\) variants.*/\1 \2/p' <<<"$lines")
    windowRows+=("| $n | $role | $width | $figures | $meets | |")
  fi
  [ "$only" != window ] || continue
  keep=()
  if [ -n "$save" ]; then mkdir -p "$save"; keep=(--save "$save/stage$n"); fi
  start=$(date +%s)
  summary=$("$solve" "$n" --softlock "$replay" --shots "$shots" --seed "$seed" "${keep[@]}" 2>/dev/null |
    grep '^stage ' || true)
  seconds=$(($(date +%s) - start))
  # "stage N: S starts probed, R reach a clear point, D random shots cleared at once;
  #  L of F flights did not end within 300 frames; T s"
  probed=$(sed -n 's/.*: \([0-9]*\) starts probed.*/\1/p' <<<"$summary")
  reach=$(sed -n 's/.* \([0-9]*\) reach a clear point.*/\1/p' <<<"$summary")
  long=$(sed -n 's/.* \([0-9]*\) of \([0-9]*\) flights did not end.*/\1 of \2/p' <<<"$summary")
  result=ok
  if [ -z "$summary" ]; then result="probe failed"
  elif [ "$probed" != "$reach" ] || [ "${long%% *}" != 0 ]; then result=exception; fi
  softlockRows+=("| $n | $probed | $reach | $long | ${seconds} s | $result | |")
done

if [ "$only" != softlock ]; then
  echo "Window rows (Stage | Role | Width | Shots: variants clearing (with 3 stars) | Meets the rule | Why not):"
  printf '%s\n' "${windowRows[@]}"
  echo
fi
if [ "$only" != window ]; then
  echo "Softlock rows (Stage | Starts probed | Reach a clear point | Flights over 300 frames | Time | Result | Why):"
  printf '%s\n' "${softlockRows[@]}"
fi
