#!/usr/bin/env bash
# Configures (once) and builds the program and the tests into build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

# ccache keeps its cache outside the clone, so a fresh clone on this machine builds fast.
export CCACHE_DIR="${CCACHE_DIR:-/var/cache/miora-ccache}"
mkdir -p "$CCACHE_DIR"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# A Qt header added since the last build can escape the moc step of an existing
# build folder; one retry with fresh moc bookkeeping mends that.
if ! cmake --build "$build" -j"$(nproc)"; then
  echo "Build failed; retrying once with the moc step refreshed."
  rm -f "$build"/*_autogen/timestamp "$build"/tests/*_autogen/timestamp
  cmake --build "$build" -j"$(nproc)"
fi
