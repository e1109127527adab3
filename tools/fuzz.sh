#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang and libFuzzer into build-fuzz/
# and runs each for FUZZ_SECONDS (20) seconds on a seed corpus of real files.
# Fails when a target finds a crash; the input is kept in build-fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed (tools/setup.sh installs it); skipped"
  exit 0
fi

cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
if ! cmake --build build-fuzz -j "$(nproc)" >build-fuzz/build.log 2>&1; then
  echo "fuzz: the fuzz targets do not build:"
  grep -E "error|FAILED|undefined reference" build-fuzz/build.log | head -n 40
  exit 1
fi

mkdir -p build-fuzz/crashes build-fuzz/logs
status=0
for target in build-fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=${target#build-fuzz/fuzz_}
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  [ -d "fuzz/corpus/$name" ] && cp -n "fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null || true
  [ -x "build-fuzz/corpus_$name" ] && "build-fuzz/corpus_$name" "$corpus"
  log=build-fuzz/logs/fuzz_$name.log
  if "$target" "$corpus" -max_total_time="$seconds" -max_len=16384 -rss_limit_mb=2048 -timeout=10 \
       -artifact_prefix=build-fuzz/crashes/"$name"- -print_final_stats=1 >"$log" 2>&1; then
    runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo "?")
    echo "fuzz_$name: $runs inputs in ${seconds} s, no failure"
  else
    echo "fuzz_$name: FAILED (log: $log)"
    tail -n 40 "$log"
    status=1
  fi
done
exit $status
