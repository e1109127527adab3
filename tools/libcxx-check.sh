#!/usr/bin/env bash
# Compiles every source of the engine, the game and the entry point with clang
# and libc++, the C++ library of the Android and iOS toolchains, so that a
# construct only the desktop's libstdc++ accepts fails here and not first on a
# phone build. Compile only: nothing is linked, since the Debian libraries the
# game links against are built for libstdc++. Objects go to build-libcxx/.
# Prints every source that fails and exits non-zero when one does.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-libcxx

if ! echo '#include <string>' | clang++ -stdlib=libc++ -x c++ -fsyntax-only - 2>/dev/null; then
  echo "libcxx-check: clang++ or libc++ is not installed (tools/setup.sh installs them)" >&2
  exit 1
fi

cmake -S . -B "$dir" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-stdlib=libc++" -DVELMO_GAME_ONLY=ON >/dev/null

# The object files of velmo_engine, velmo_game and the program.
mapfile -t objects < <(ninja -C "$dir" -t targets all |
  grep -oE '^[^:]*CMakeFiles/(velmo_engine|velmo_game|velmo)\.dir/[^:]+\.o' | sort -u)
sources=$(find src/engine src/game -name '*.cpp' | wc -l)
# Each source of the two libraries and src/main.cpp gives one object.
if [ "${#objects[@]}" -ne $((sources + 1)) ]; then
  echo "libcxx-check: ${#objects[@]} objects for $((sources + 1)) sources" >&2
  exit 1
fi

log=$dir/libcxx-check.log
if ninja -C "$dir" -k 0 "${objects[@]}" >"$log" 2>&1; then
  echo "libcxx-check: ${#objects[@]} sources compile with clang++ -stdlib=libc++"
  exit 0
fi
echo "libcxx-check: these sources do not compile with clang++ -stdlib=libc++ (log: $log):"
grep -oE '^FAILED: [^ ]+' "$log" | sed -E 's|^FAILED: (.*)CMakeFiles/[a-z_]+\.dir/(.*)\.o$|  \1\2|'
grep -E ' error: ' "$log" | sed -E "s|^$PWD/||" | head -40
exit 1
