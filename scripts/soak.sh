#!/usr/bin/env bash
# One soak run of the bot: scripts/soak.sh BUILD SECONDS (BUILD is release or asan). Prints the
# run's report (the "soak:" table), errors and sanitizer lines, and exits with the game's status
# (0 passed; 2 a check failed; anything else a crash). The folder is kept when the run fails.
set -uo pipefail
build=$1 seconds=$2
exe="$(dirname "$0")/../build/$build/steel-patrol"
dir=$(mktemp -d)
start=$(date +%s)
"$exe" --headless --seed 1 --persistent-dir "$dir" --autoplay --autoplay-goal soak \
  --seconds "$seconds" --dump-state "$dir/soak.json" >"$dir/soak.log" 2>&1
status=$?
grep -a '^\(soak\|\[info\] soak\|\[error\]\|==\)\|runtime error' "$dir/soak.log"
echo "== $build soak of $seconds s: exit $status, $(($(date +%s) - start)) s wall, $(nproc) cores," \
  "load $(cut -d' ' -f1-3 /proc/loadavg)"
if [ "$status" -eq 0 ]; then rm -rf "$dir"; else echo "== kept $dir"; fi
exit "$status"
