#!/usr/bin/env bash
# Writes a picture (PNG) of every screen of the program into a folder, so that anyone
# can look at them all at once: each screen opened on a meet of realistic data in a
# main window on a 1280x1024 screen (under Xvfb), as the every-screen check opens it,
# and once more maximised where its window can be.
#
#   bash scripts/screenshots.sh [folder]     (default: screenshots/ in the checkout)
#
# The check's own verdict is printed at the end; the pictures are written either way.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="${1:-$root/screenshots}"

MIORA_TARGET=test_shell bash "$root/scripts/build.sh"
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)

status=0
MIORA_SCREENSHOTS="$out" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s '-screen 0 1280x1024x24' \
  "$root/build/bin/test_shell" --gtest_filter='Screens/EveryScreenFitsTest.*' --gtest_brief=1 || status=$?

echo "$(ls "$out"/*.png | wc -l) pictures in $out"
if [ "$status" -ne 0 ]; then
  echo "The every-screen check found faults (see above)."
fi
exit "$status"
