#!/usr/bin/env bash
# Configures and builds into build/ (or build-asan/ with --sanitize).
#   (no option)  everything: the game, the tests, the benchmarks and the tools
#   --sanitize   the same with AddressSanitizer and UBSan, without benchmarks
#   --game       only the game and its assets (what tools/play.sh needs)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
# Every choice is passed each time: build/ serves both the game-only and the
# full build, and the cache keeps whatever was passed last.
flags=(-DVELMO_GAME_ONLY=OFF)
case "${1:-}" in
  --sanitize)
    dir=build-asan
    flags+=(-DVELMO_SANITIZE=ON -DVELMO_BENCH=OFF)
    ;;
  --game)
    flags=(-DVELMO_GAME_ONLY=ON)
    ;;
  "") ;;
  *)
    echo "usage: tools/build.sh [--sanitize | --game]" >&2
    exit 2
    ;;
esac
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
