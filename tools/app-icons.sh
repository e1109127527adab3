#!/usr/bin/env bash
# Draws the phone builds' app icon (artgen --icon) at every size the Android
# launcher folders and the iOS asset catalog take, into android/ and ios/.
# With --check: draws them into a scratch folder and fails when a kept icon
# differs (CI runs this through tools/cross-check.sh).
# Needs the desktop build's artgen (tools/build.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
artgen=build/tools/artgen/artgen
[ -x "$artgen" ] || cmake --build build --target artgen >/dev/null

icons=(
  android/app/src/main/res/mipmap-mdpi/ic_launcher.png:48
  android/app/src/main/res/mipmap-hdpi/ic_launcher.png:72
  android/app/src/main/res/mipmap-xhdpi/ic_launcher.png:96
  android/app/src/main/res/mipmap-xxhdpi/ic_launcher.png:144
  android/app/src/main/res/mipmap-xxxhdpi/ic_launcher.png:192
  ios/Assets.xcassets/AppIcon.appiconset/AppIcon-1024.png:1024
)
check=0
[ "${1:-}" = "--check" ] && check=1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for entry in "${icons[@]}"; do
  file=${entry%:*}
  size=${entry##*:}
  if [ $check -eq 1 ]; then
    "$artgen" --icon "$scratch/icon.png" "$size"
    if ! cmp -s "$scratch/icon.png" "$file"; then
      echo "app-icons: $file is not the icon artgen draws (run tools/app-icons.sh)"
      status=1
    fi
  else
    mkdir -p "$(dirname "$file")"
    "$artgen" --icon "$file" "$size"
  fi
done
exit $status
