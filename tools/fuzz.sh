#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for the given seconds each and prints,
# per target, the executions and the coverage reached; fails on a finding.
#
#   tools/fuzz.sh BUILD-DIR SECONDS [TARGET...]
#
# Each target starts from its checked-in seeds (tests/fuzz/seeds/<name>, the
# CSV reader also from tests/files/fixtures) and from what earlier runs found,
# kept in BUILD-DIR/fuzz/corpus/<name>; a finding is written to
# BUILD-DIR/fuzz/findings/<name>-*. BUILD-DIR/fuzz/executions keeps the
# executions of every run, so that the total over runs can be told.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
seconds=${2:?seconds per target}
shift 2
root=$PWD
work=$build/fuzz
mkdir -p "$work/corpus" "$work/findings" "$work/logs"
ledger=$work/executions
touch "$ledger"

if [ "$#" -eq 0 ]; then
  mapfile -t targets < <(find "$build/tests/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -executable \
    ! -name fuzz_seed_writer -printf '%f\n' | sed 's/^fuzz_//' | sort)
else
  targets=("$@")
fi
if [ "${#targets[@]}" -eq 0 ]; then
  echo "no fuzz targets in $build/tests/fuzz" >&2
  exit 2
fi

# A smaller quarantine of freed blocks (64 MB still holds far more than one
# input frees, so a use after free is still caught), no filling of new
# blocks (it only makes uninitialised reads repeatable) and short stacks kept
# for each block: the sanitizer keeps every distinct stack for good, and over
# millions of varied inputs the full ones alone outgrew the memory limit.
# Together about half again as many executions a second. A finding run again
# by itself (`fuzz_<name> <finding>`) reports the full stacks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=64:max_malloc_fill_size=0:malloc_context_size=5}

failed=()
printf '%-12s %14s %14s %10s %8s %8s\n' target executions "over all runs" coverage features corpus
for name in "${targets[@]}"; do
  exe=$build/tests/fuzz/fuzz_$name
  corpus=$work/corpus/$name
  mkdir -p "$corpus"
  seeds=("$root/tests/fuzz/seeds/$name")
  [ "$name" = csv_file ] && seeds+=("$root/tests/files/fixtures")
  dict=()
  [ -f "$root/tests/fuzz/$name.dict" ] && dict=(-dict="$root/tests/fuzz/$name.dict")
  log=$work/logs/$name.log
  rc=0
  # One process: a finding ends the run with it. Reading the seeds counts
  # against the time, so a short run still mutates.
  # The application's settings file is under a kilobyte; longer ones only
  # slow the run down.
  maxlen=8192
  [ "$name" = settings ] && maxlen=2048
  "$exe" "$corpus" "${seeds[@]}" "${dict[@]}" -max_total_time="$seconds" -max_len="$maxlen" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/findings/$name-" >"$log" 2>&1 || rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  runs=${runs:-0}
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(echo "$last" | sed -n 's/.* cov: \([0-9]*\).*/\1/p')
  ft=$(echo "$last" | sed -n 's/.* ft: \([0-9]*\).*/\1/p')
  corp=$(echo "$last" | sed -n 's/.* corp: \([0-9]*\).*/\1/p')
  echo "$name $runs" >>"$ledger"
  total=$(awk -v n="$name" '$1 == n { s += $2 } END { print s + 0 }' "$ledger")
  printf '%-12s %14s %14s %10s %8s %8s\n' "$name" "$runs" "$total" "${cov:--}" "${ft:--}" "${corp:--}"
  if [ "$rc" -ne 0 ]; then
    failed+=("$name")
    echo "  finding (exit $rc); the run's output: $log" >&2
    grep -E 'ERROR|runtime error|broken:|SUMMARY|Test unit written' "$log" | head -8 | sed 's/^/  /' >&2
  fi
done
if [ "${#failed[@]}" -ne 0 ]; then
  echo "fuzz findings in: ${failed[*]} (inputs in $work/findings)" >&2
  exit 1
fi
