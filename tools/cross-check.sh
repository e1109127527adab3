#!/usr/bin/env bash
# Checks the cross-build path of the CMake project without a phone toolchain:
# configures the Android app's native project (android/app/jni, which adds the
# game as a subproject) with cmake/toolchains/cross-check.cmake, a cross
# toolchain aimed at this machine, importing the asset generators of the
# desktop build in build/; then makes the assets there with those imported
# generators and compares them with the desktop build's. Also checks the
# VELMO_HOST_ASSETS path, configures the iOS app bundle against a stand-in SDK
# folder (CMake's iOS platform with the host compiler: the bundle's CMake and
# Info.plist, not a build), and that the kept app icons are artgen's.
# Trees: build-cross/, build-cross-assets/, build-cross-ios/.
set -euo pipefail
cd "$(dirname "$0")/.."
host=build
cross=build-cross

# The desktop build's generators and assets (tools/test.sh has built them in CI).
if [ ! -f "$host/VelmoHostTools.cmake" ] || [ ! -f "$host/build.ninja" ]; then
  bash tools/build.sh --game
else
  cmake --build "$host" --target velmo_assets >/dev/null
fi

mkdir -p "$cross" build-cross-ios
cmake -S android/app/jni -B "$cross" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/cross-check.cmake" \
  -DVELMO_HOST_TOOLS="$PWD/$host/VelmoHostTools.cmake" >"$cross/configure.log" 2>&1 ||
  { cat "$cross/configure.log"; echo "cross-check: the cross configure failed"; exit 1; }

# The cross path builds no generator, test, benchmark or development tool.
targets=$(ninja -C "$cross" -t targets all)
for t in artgen sfxgen stagecheck test_game velmo_solve; do
  if grep -qE "^(velmo/)?(tools/[a-z]+/)?$t:" <<<"$targets"; then
    echo "cross-check: the cross build defines the host target $t"
    exit 1
  fi
done
grep -qE '^(velmo/)?velmo:' <<<"$targets" || { echo "cross-check: no game target in the cross build"; exit 1; }

# The imported generators make the same assets as the desktop build.
ninja -C "$cross" velmo_assets >"$cross/assets.log" 2>&1 ||
  { cat "$cross/assets.log"; echo "cross-check: making the assets with the imported generators failed"; exit 1; }
if ! diff -r "$host/assets" "$cross/velmo/assets" >"$cross/assets.diff" 2>&1; then
  head -20 "$cross/assets.diff"
  echo "cross-check: the cross build's assets differ from the desktop build's"
  exit 1
fi

# A cross build may instead take the desktop build's assets folder as it is.
cmake -S . -B build-cross-assets -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/cross-check.cmake" \
  -DVELMO_HOST_ASSETS="$PWD/$host/assets" >/dev/null
ninja -C build-cross-assets velmo_assets >/dev/null
# The iOS bundle: Info.plist filled in, portrait only, the assets copied in.
# The host's packages stand in for the iOS libraries (ios/deps on a Mac).
sdk=build-cross-ios-sdk/iPhoneOS.sdk
mkdir -p "$sdk"
cmake -S . -B build-cross-ios -G Ninja -DCMAKE_SYSTEM_NAME=iOS -DCMAKE_OSX_SYSROOT="$PWD/$sdk" \
  -DCMAKE_C_COMPILER_WORKS=ON -DCMAKE_CXX_COMPILER_WORKS=ON \
  -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH \
  -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH -DCMAKE_LIBRARY_ARCHITECTURE="$(cc -dumpmachine)" \
  -DVELMO_HOST_ASSETS="$PWD/$host/assets" >build-cross-ios/configure.log 2>&1 ||
  { cat build-cross-ios/configure.log; echo "cross-check: the iOS configure failed"; exit 1; }
python3 - build-cross-ios/Velmo.app/Info.plist <<'PY'
import plistlib, sys
plist = plistlib.load(open(sys.argv[1], "rb"))
expect = {"CFBundleExecutable": "Velmo", "CFBundleIdentifier": "com.kesaro.velmo",
          "UISupportedInterfaceOrientations": ["UIInterfaceOrientationPortrait"],
          "UISupportedInterfaceOrientations~ipad": ["UIInterfaceOrientationPortrait"]}
wrong = {k: plist.get(k) for k, v in expect.items() if plist.get(k) != v}
if wrong or plist["NSAppTransportSecurity"].get("NSAllowsArbitraryLoads"):
    sys.exit(f"cross-check: the iOS Info.plist is not as expected: {wrong}")
PY
grep -q "copy_directory $PWD/$host/assets $PWD/build-cross-ios/Velmo.app/assets" build-cross-ios/build.ninja ||
  { echo "cross-check: the iOS bundle does not copy the assets in"; exit 1; }

bash tools/app-icons.sh --check

echo "cross-check: the cross configure imports the desktop generators and makes the same assets" \
     "($(find "$cross/velmo/assets" -type f | wc -l) files); the host-assets configure accepts $host/assets;" \
     "the iOS bundle configures; the app icons are current"
