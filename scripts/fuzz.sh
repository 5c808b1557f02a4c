#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, address and undefined-behaviour sanitizers), replays
# the seed corpora and tests/fuzz-regressions/ through every target, then fuzzes each target for
# FUZZ_SECONDS (default 600), all targets at once. With FUZZ_RUNS=N each target instead runs N
# inputs from a fixed seed: the same commit fuzzes the same inputs every time, so a check that
# gates a commit does not pass or fail by luck (CI). A crash input is kept under
# build/fuzz/artifacts/<target>/; minimise it (see docs/testing.md) and commit it to
# tests/fuzz-regressions/<target>/. Prints executions per second and coverage per target.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-600}
runs=${FUZZ_RUNS:-0}
targets=(plist nrbf json zip picture city level mission life script settings)
declare -A max_len=([plist]=16384 [nrbf]=256 [json]=4096 [zip]=16384 [picture]=16384
                    [city]=65536 [level]=8192 [mission]=8192 [life]=2048 [script]=8192
                    [settings]=2048)
declare -A dict=([plist]=plist [nrbf]="" [json]=json [zip]=zip [picture]=picture [city]=json
                 [level]=json [mission]=json [life]=json [script]=json [settings]="")
# Single allocations past this fail the run: the picture cap's RGBA size at 16 bits a channel.
declare -A malloc_mb=([plist]=512 [nrbf]=512 [json]=512 [zip]=512 [picture]=130 [city]=512
                      [level]=512 [mission]=512 [life]=512 [script]=512 [settings]=512)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}" >/dev/null
bin=build/fuzz/fuzz
work=build/fuzz/work
rm -rf "$work" build/fuzz/artifacts
mkdir -p "$work"

options() {
  local t=$1
  local o=(-max_len="${max_len[$t]}" -malloc_limit_mb="${malloc_mb[$t]}" -rss_limit_mb=2048
           -artifact_prefix="build/fuzz/artifacts/$t/" -print_final_stats=1)
  [ -n "${dict[$t]}" ] && o+=(-dict="fuzz/dict/${dict[$t]}.dict")
  echo "${o[@]}"
}

status=0
# 1. Every committed input, once.
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/artifacts/$t" "$work/$t"
  inputs=("fuzz/corpus/$t")
  [ -d "tests/fuzz-regressions/$t" ] && inputs+=("tests/fuzz-regressions/$t")
  # shellcheck disable=SC2046
  if ! "$bin/fuzz_$t" $(options "$t") -runs=0 "${inputs[@]}" >"$work/$t.replay.log" 2>&1; then
    echo "fuzz_$t: a committed input fails; see $work/$t.replay.log"
    status=1
  fi
done
[ "$status" -eq 0 ] || exit "$status"

# 2. Fuzz every target at once, each from its seeds.
[ "$seconds" -gt 0 ] || [ "$runs" -gt 0 ] || exit 0
if [ "$runs" -gt 0 ]; then
  budget=(-runs="$runs" -seed=1)
  span="$runs inputs, seed 1"
else
  budget=(-max_total_time="$seconds")
  span="$seconds s"
fi
pids=()
for t in "${targets[@]}"; do
  cp -r "fuzz/corpus/$t/." "$work/$t/"
  # shellcheck disable=SC2046
  "$bin/fuzz_$t" $(options "$t") "${budget[@]}" -timeout=10 "$work/$t" \
    >"$work/$t.log" 2>&1 &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if ! wait "${pids[$i]}"; then
    echo "fuzz_$t: FAILED, input kept in build/fuzz/artifacts/$t/ (log $work/$t.log)"
    status=1
  fi
  done_runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$t.log" | grep -o '[0-9]*$' || true)
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$work/$t.log" | grep -o '[0-9]*$' || true)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$work/$t.log" | tail -1 || true)
  corpus=$(find "$work/$t" -type f | wc -l)
  echo "fuzz_$t: ${span}, ${done_runs:-?} runs, ${speed:-?} exec/s, ${cov:-cov ?}, corpus $corpus"
done
exit "$status"
