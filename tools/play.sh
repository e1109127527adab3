#!/usr/bin/env bash
# Installs what is missing, builds the game alone (no tests, benchmarks or
# tools) and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh --game
exec ./build/velmo "$@"
