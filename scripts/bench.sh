#!/usr/bin/env bash
# Builds and runs the benchmark: one line per road with the program's median and the
# direct baseline's, judged by the road's kind (a felt road by its ceiling, a whole-meet
# job by its ratio and its growth; README, Speed). Exits non-zero when a road misses.
# Arguments go to the benchmark program (road names to run, --rounds N, --list).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
log=$(mktemp)
if ! MIORA_TARGET=miora_bench bash "$root/scripts/build.sh" >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
exec "$root/build/bin/miora_bench" "$@"
