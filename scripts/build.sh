#!/usr/bin/env bash
# Configures (once) and builds the program and the tests into build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

# ccache keeps its cache outside the clone, so a fresh clone on this machine builds fast.
export CCACHE_DIR="${CCACHE_DIR:-/var/cache/miora-ccache}"
mkdir -p "$CCACHE_DIR"
# Paths relative to the checkout, so that another clone or work tree hits the same cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR=1
# The program's files include Qt through a precompiled header; ccache caches them only so.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
jobs="${MIORA_JOBS:-$(nproc)}"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# A Qt header added since the last build can escape the moc step of an existing
# build folder; one retry with fresh moc bookkeeping mends that.
if ! cmake --build "$build" -j"$jobs" ${MIORA_TARGET:+--target "$MIORA_TARGET"}; then
  echo "Build failed; retrying once with the moc step refreshed."
  rm -f "$build"/*_autogen/timestamp "$build"/tests/*_autogen/timestamp
  cmake --build "$build" -j"$jobs" ${MIORA_TARGET:+--target "$MIORA_TARGET"}
fi
