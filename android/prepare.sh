#!/usr/bin/env bash
# Readies android/ for Gradle on a machine with the Android SDK and NDK:
#   android/prepare.sh SDL2_SRC SDL2_IMAGE_SRC SDL2_TTF_SRC SDL2_MIXER_SRC
# Each argument is an unpacked source release (README.md names them). Links
# them into app/jni/ (SDL, SDL_image, SDL_ttf, SDL_mixer), copies SDL's Java
# glue (android-project/app/src/main/java/org/libsdl/app) into app/src/main/java,
# and builds the desktop game's assets (tools/build.sh --game), which the app
# packs. Nothing it puts in place is kept in git (android/.gitignore).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wanted_sdl=2.32.10

if [ $# -ne 4 ]; then
  echo "usage: android/prepare.sh SDL2_SRC SDL2_IMAGE_SRC SDL2_TTF_SRC SDL2_MIXER_SRC" >&2
  exit 2
fi

sdl=$(cd "$1" && pwd)
header=$sdl/include/SDL_version.h
[ -f "$header" ] || { echo "prepare: $1 is not an SDL2 source tree (no include/SDL_version.h)" >&2; exit 1; }
version=$(awk '/#define SDL_(MAJOR_VERSION|MINOR_VERSION|PATCHLEVEL)/ {printf "%s%s", sep, $3; sep="."}' "$header")
if [ "$version" != "$wanted_sdl" ]; then
  echo "prepare: warning: SDL $version, not the $wanted_sdl this project is built and described with" >&2
fi
glue=$sdl/android-project/app/src/main/java/org/libsdl/app
[ -f "$glue/SDLActivity.java" ] || { echo "prepare: no Java glue in $glue" >&2; exit 1; }

link() {  # link SOURCE_TREE NAME
  local tree
  tree=$(cd "$1" && pwd)
  [ -f "$tree/CMakeLists.txt" ] || { echo "prepare: $1 has no CMakeLists.txt" >&2; exit 1; }
  ln -sfn "$tree" "$here/app/jni/$2"
}
link "$1" SDL
link "$2" SDL_image
link "$3" SDL_ttf
link "$4" SDL_mixer

rm -rf "$here/app/src/main/java/org/libsdl/app"
mkdir -p "$here/app/src/main/java/org/libsdl"
cp -R "$glue" "$here/app/src/main/java/org/libsdl/app"

bash "$here/../tools/build.sh" --game
echo "prepare: ready; build with: cd android && gradle wrapper && ./gradlew assembleDebug"
