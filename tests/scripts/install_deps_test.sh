#!/usr/bin/env bash
# The install step on a bare desktop machine: everything missing, no PDF viewer.
# It installs what the build and the desktop need and fetches the package lists
# once, not once per install.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# Stand-ins for the package tools: nothing is installed, apt-get only logs.
mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\necho "$*" >> "%s/apt"\n' "$work" > "$work/bin/apt-get"
printf '#!/bin/sh\nexit 0\n' > "$work/bin/xdg-mime"
chmod +x "$work/bin/"*

PATH="$work/bin:$PATH" bash "$src/scripts/install-deps.sh" --desktop > "$work/out" 2>&1 ||
  fail "the install step failed: $(cat "$work/out")"

updates=$(grep -c '^update' "$work/apt" || true)
[ "$updates" = 1 ] || fail "apt-get update ran $updates times: $(cat "$work/apt")"
grep -q '^install .*qt6-translations-l10n' "$work/apt" || fail "Qt's translations not installed: $(cat "$work/apt")"
grep -q '^install .*xdg-utils' "$work/apt" || fail "xdg-utils not installed: $(cat "$work/apt")"
grep -q '^install .*mupdf' "$work/apt" || fail "no PDF viewer installed: $(cat "$work/apt")"
echo "install step: OK"
