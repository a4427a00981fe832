#!/usr/bin/env bash
# Prepares the program folder MIORA_HOME (by default ${XDG_DATA_HOME:-~/.local/share}/miora),
# which lives outside the build tree, so that deleting build/ loses no meet:
#   - the files the build writes (ReviVor5.xxx, OldReviVor5.xxx, DBCheck.ini, Help.pdf)
#     are copied in when they changed;
#   - ReviVor5.ini is created, with [Path] Database naming the DataBase/ folder beside it
#     and the tree menu shown; an existing ini is kept;
#   - once, the meets and settings of the program folder the run command used before
#     (build/bin, inside the build tree) are moved in; nothing already there is replaced.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/bin"
home="${MIORA_HOME:-${XDG_DATA_HOME:-${HOME:?HOME is not set}/.local/share}/miora}"
mkdir -p "$home"
home=$(cd "$home" && pwd)

# What the build writes into build/bin and writes again after a clean build.
is_build_output() {
  case "$1" in
    miora | miora_bench | kill_save | test_* | ReviVor5.xxx | OldReviVor5.xxx | DBCheck.ini | Help.pdf) return 0 ;;
    *) return 1 ;;
  esac
}

# The [Path] Database value of an ini (CP932) in the terminal's characters.
database_of() {
  grep -a '^Database=' "$1" 2>/dev/null | head -n 1 | cut -d= -f2- | tr -d '\r' | iconv -f CP932 -t UTF-8 || true
}

kept=0
# Moves every entry of folder $1 into folder $2; an entry whose name $2 already holds is
# left where it is (folders are merged the same way). Prints what stayed behind.
move_into() {
  local from="$1" to="$2" entry name
  mkdir -p "$to"
  for entry in "$from"/* "$from"/.[!.]*; do
    [ -e "$entry" ] || [ -L "$entry" ] || continue
    name=$(basename "$entry")
    if [ ! -e "$to/$name" ] && [ ! -L "$to/$name" ]; then
      mv "$entry" "$to/$name"
    elif [ -d "$entry" ] && [ ! -L "$entry" ] && [ -d "$to/$name" ]; then
      move_into "$entry" "$to/$name"
      rmdir "$entry" 2>/dev/null || true
    else
      echo "  kept in $from (a file of that name is already in $to): $name" >&2
      kept=$((kept + 1))
    fi
  done
}

# A copy of the program started from build/bin may have a meet open there.
program_running_from_bin() {
  local exe
  for exe in /proc/[0-9]*/exe; do
    [ "$(readlink "$exe" 2>/dev/null)" = "$bin/miora" ] && return 0
  done
  return 1
}

if [ "$home" != "$bin" ] && [ ! -e "$home/ReviVor5.ini" ] && [ -f "$bin/ReviVor5.ini" ]; then
  if program_running_from_bin; then
    echo "The program is running from $bin and may have a meet open there." >&2
    echo "Quit it, then start the run command again: its meets and settings move to $home." >&2
    exit 1
  fi
  echo "Moving the meets and settings from $bin (inside the build tree) to $home ..."
  for entry in "$bin"/* "$bin"/.[!.]*; do
    [ -e "$entry" ] || [ -L "$entry" ] || continue
    name=$(basename "$entry")
    is_build_output "$name" && continue
    if [ -d "$entry" ] && [ ! -L "$entry" ]; then
      move_into "$entry" "$home/$name"
      rmdir "$entry" 2>/dev/null || true
    elif [ ! -e "$home/$name" ]; then
      mv "$entry" "$home/$name"
    else
      echo "  kept in $bin (a file of that name is already in $home): $name" >&2
      kept=$((kept + 1))
    fi
  done
  # A database folder that was build/bin/DataBase is now the one beside the ini.
  old_db=$(printf '%s' "$bin/DataBase" | LC_ALL=C sed 's/[][\.*^$/]/\\&/g')
  new_db=$(printf '%s' "$home/DataBase" | iconv -f UTF-8 -t CP932 | LC_ALL=C sed 's/[\/&]/\\&/g')
  LC_ALL=C sed -i "s/^\(Database=\)$old_db\/\{0,1\}\(\r\{0,1\}\)\$/\1$new_db\2/" "$home/ReviVor5.ini"
  echo "Moved. The program folder is now $home."
  if [ "$kept" -gt 0 ]; then
    echo "Nothing was replaced: what is listed above stayed in $bin; compare it by hand before deleting build/." >&2
  fi
fi

mkdir -p "$home/DataBase" "$home/Log"
if [ "$home" != "$bin" ]; then
  for f in ReviVor5.xxx OldReviVor5.xxx DBCheck.ini Help.pdf; do
    if ! cmp -s "$bin/$f" "$home/$f"; then
      cp "$bin/$f" "$home/.$f.tmp" && mv "$home/.$f.tmp" "$home/$f"
    fi
  done
fi
if [ ! -f "$home/ReviVor5.ini" ]; then
  # The program reads its ini in CP932.
  printf '[Path]\r\nDatabase=%s\r\n[SYSTEM]\r\nMENU=True\r\n' "$home/DataBase" | iconv -f UTF-8 -t CP932 \
    > "$home/.ReviVor5.ini.tmp"
  mv "$home/.ReviVor5.ini.tmp" "$home/ReviVor5.ini"
fi
echo "Program folder: $home; meets: $(database_of "$home/ReviVor5.ini")"
