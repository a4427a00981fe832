#!/usr/bin/env bash
# Installs what is missing, builds the program, prepares its program folder outside the
# build tree and starts the program there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# A window needs a display. An explicitly chosen Qt platform runs as asked.
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
No display found: neither DISPLAY nor WAYLAND_DISPLAY is set, so the program's windows
could not be shown. Start it
  - from a terminal of your desktop session, or
  - over ssh with a forwarded display:  ssh -X host, then bash scripts/run.sh
  - on a virtual display:  xvfb-run -s '-screen 0 1280x1024x24' bash scripts/run.sh
    (Debian package xvfb)
To run it without any window on purpose, set QT_QPA_PLATFORM=offscreen.
MSG
  exit 1
fi

bash "$root/scripts/install-deps.sh" --desktop
# Only what the program needs: the program and what the build writes beside it (the
# templates, DBCheck.ini, Help.pdf). The test command builds the tests and the benchmark.
MIORA_TARGET=miora bash "$root/scripts/build.sh"

export MIORA_HOME="${MIORA_HOME:-${XDG_DATA_HOME:-${HOME:?HOME is not set}/.local/share}/miora}"
bash "$root/scripts/prepare-program-folder.sh"
exec "$root/build/bin/miora"
