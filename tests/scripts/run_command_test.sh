#!/usr/bin/env bash
# The run command's own steps, each in a throw-away copy of the scripts:
#  1. without a display it says so and fails, before installing or building anything;
#  2. the program folder is prepared outside the build tree, the files the build writes
#     are copied in when they change, and the meets and settings of the old program
#     folder build/bin move there once, without replacing anything.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

mkdir -p "$work/clone/scripts" "$work/clone/build/bin"
cp "$src/scripts/run.sh" "$src/scripts/prepare-program-folder.sh" "$work/clone/scripts/"
# Stand-ins that would show if the run command went on without a display.
printf '#!/bin/sh\necho installing >> "%s/steps"\n' "$work" > "$work/clone/scripts/install-deps.sh"
printf '#!/bin/sh\necho building >> "%s/steps"\n' "$work" > "$work/clone/scripts/build.sh"

# 1. No display.
if out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash "$work/clone/scripts/run.sh" 2>&1); then
  fail "the run command succeeded without a display"
fi
grep -q "No display found" <<<"$out" || fail "no word about the display: $out"
grep -q "xvfb-run" <<<"$out" || fail "no way to get a display: $out"
[ ! -e "$work/steps" ] || fail "it installed or built before telling: $(cat "$work/steps")"

# 2. The program folder.
bin="$work/clone/build/bin"
for f in ReviVor5.xxx OldReviVor5.xxx DBCheck.ini Help.pdf miora test_shell; do echo "$f v1" > "$bin/$f"; done
mkdir -p "$bin/DataBase" "$bin/Log"
printf '[Path]\r\nDatabase=%s\r\n[ONLINE]\r\nPORT=5\r\n' "$bin/DataBase" > "$bin/ReviVor5.ini"
echo meet1 > "$bin/DataBase/Riri01.mdb"
echo meet2 > "$bin/DataBase/Riri02.mdb"
echo log > "$bin/Log/20260801.txt"
echo slot > "$bin/05_FileName.txt"
home="$work/home"
export XDG_DATA_HOME="$home/data"
prog="$XDG_DATA_HOME/miora"

out=$(HOME="$home" bash "$work/clone/scripts/prepare-program-folder.sh" 2>&1)
grep -q "Moving the meets and settings from $bin" <<<"$out" || fail "no word of the move: $out"
grep -q "Program folder: $prog; meets: $prog/DataBase" <<<"$out" || fail "no word of where: $out"
[ "$(cat "$prog/DataBase/Riri01.mdb")" = meet1 ] && [ "$(cat "$prog/DataBase/Riri02.mdb")" = meet2 ] ||
  fail "the meets did not move"
[ -f "$prog/Log/20260801.txt" ] && [ -f "$prog/05_FileName.txt" ] || fail "the log or the slot file did not move"
[ ! -e "$bin/DataBase" ] && [ ! -e "$bin/ReviVor5.ini" ] || fail "the old folder still holds the meets"
[ -f "$bin/miora" ] && [ -f "$bin/test_shell" ] && [ -f "$bin/Help.pdf" ] || fail "build output was moved"
grep -aq "^Database=$prog/DataBase"$'\r'"\$" "$prog/ReviVor5.ini" || fail "the ini names another folder: $(cat "$prog/ReviVor5.ini")"
grep -aq "^PORT=5" "$prog/ReviVor5.ini" || fail "the settings were not kept"
for f in ReviVor5.xxx OldReviVor5.xxx DBCheck.ini Help.pdf; do
  [ "$(cat "$prog/$f")" = "$f v1" ] || fail "$f not copied"
done

# Again with nothing changed: nothing moves, nothing is copied.
touch -d '2001-01-01' "$prog/Help.pdf"
HOME="$home" bash "$work/clone/scripts/prepare-program-folder.sh" >/dev/null
[ "$(stat -c %Y "$prog/Help.pdf")" = "$(date -d 2001-01-01 +%s)" ] || fail "an unchanged file was copied again"
# A file the build wrote anew is copied in.
echo "Help.pdf v2" > "$bin/Help.pdf"
HOME="$home" bash "$work/clone/scripts/prepare-program-folder.sh" >/dev/null
[ "$(cat "$prog/Help.pdf")" = "Help.pdf v2" ] || fail "a changed file was not copied"

# An old folder whose meet number is taken in the new one: nothing is replaced.
rm "$prog/ReviVor5.ini"
mkdir -p "$bin/DataBase"
printf '[Path]\r\nDatabase=%s\r\n' "$bin/DataBase" > "$bin/ReviVor5.ini"
echo other > "$bin/DataBase/Riri01.mdb"
echo meet3 > "$bin/DataBase/Riri03.mdb"
out=$(HOME="$home" bash "$work/clone/scripts/prepare-program-folder.sh" 2>&1)
[ "$(cat "$prog/DataBase/Riri01.mdb")" = meet1 ] || fail "a meet was replaced"
[ "$(cat "$bin/DataBase/Riri01.mdb")" = other ] || fail "the meet that could not move is gone"
[ "$(cat "$prog/DataBase/Riri03.mdb")" = meet3 ] || fail "a free meet number did not move"
grep -q "kept in $bin/DataBase.*Riri01.mdb" <<<"$out" || fail "no word of what stayed: $out"

# A fresh machine: no old folder, the ini is made with the database folder beside it.
rm -rf "$home" "$bin/DataBase" "$bin/ReviVor5.ini"
HOME="$home" bash "$work/clone/scripts/prepare-program-folder.sh" >/dev/null
[ -d "$prog/DataBase" ] && [ -d "$prog/Log" ] || fail "no database or log folder"
[ "$(cat "$prog/ReviVor5.ini")" = $'[Path]\r\nDatabase='"$prog"$'/DataBase\r\n[SYSTEM]\r\nMENU=True\r' ] ||
  fail "ini: $(cat -A "$prog/ReviVor5.ini")"
echo "run command: all checks passed"
