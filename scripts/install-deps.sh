#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Quick when everything is already there: apt is only touched for what is missing.
#   --desktop  also what the program needs on a desktop: xdg-utils, which hands the
#              user's guide (Help.pdf) to the desktop's PDF viewer, and a PDF viewer
#              (mupdf) where the desktop has none.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-serialport-dev libgl-dev
  libsqlite3-dev libicu-dev liblhasa-dev lhasa
  libgtest-dev googletest
  fonts-ipafont fonts-ipaexfont
  fonts-noto-cjk fonts-symbola
  poppler-utils
  qt6-translations-l10n
)
desktop=0
if [ "${1:-}" = "--desktop" ]; then
  desktop=1
  PACKAGES+=(xdg-utils)
fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# The package lists are fetched once at most, however many installs follow.
updated=0
install() {
  echo "Installing: $*"
  export DEBIAN_FRONTEND=noninteractive
  if [ "$updated" = 0 ]; then
    apt-get update
    updated=1
  fi
  apt-get install -y --no-install-recommends "$@"
}

missing=()
for p in "${PACKAGES[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  install "${missing[@]}"
fi

if [ "$desktop" = 1 ] && [ -z "$(xdg-mime query default application/pdf 2>/dev/null || true)" ] && ! installed mupdf; then
  install mupdf
fi
