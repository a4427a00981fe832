#!/usr/bin/env bash
# Prepares the program folder beside the built executable: ReviVor5.ini whose
# [Path] Database names a ready DataBase/ folder. An existing ini is kept.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
home="${MIORA_HOME:-$root/build/bin}"
mkdir -p "$home/DataBase" "$home/Log"
if [ ! -f "$home/ReviVor5.ini" ]; then
  printf '[Path]\r\nDatabase=%s\r\n' "$home/DataBase" > "$home/ReviVor5.ini"
fi
