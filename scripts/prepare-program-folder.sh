#!/usr/bin/env bash
# Prepares the program folder beside the built executable: ReviVor5.ini whose
# [Path] Database names a ready DataBase/ folder, with the tree menu shown. An
# existing ini is kept.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
home="${MIORA_HOME:-$root/build/bin}"
mkdir -p "$home/DataBase" "$home/Log"
# A program folder elsewhere (MIORA_HOME) gets the generated templates and DBCheck.ini.
if [ "$(cd "$home" && pwd)" != "$root/build/bin" ]; then
  for f in ReviVor5.xxx OldReviVor5.xxx DBCheck.ini; do
    cp "$root/build/bin/$f" "$home/$f.tmp" && mv "$home/$f.tmp" "$home/$f"
  done
fi
if [ ! -f "$home/ReviVor5.ini" ]; then
  printf '[Path]\r\nDatabase=%s\r\n[SYSTEM]\r\nMENU=True\r\n' "$home/DataBase" > "$home/ReviVor5.ini"
fi
