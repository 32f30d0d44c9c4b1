#!/usr/bin/env bash
# Runs fuzz targets built in build-fuzz/ (VARNOKI_FUZZ=ON, clang++) for RUNS inputs each, starting
# from tests/fuzz/seeds/NAME and the corpus kept in build-fuzz/corpus/NAME. Stops at the first
# finding, which libFuzzer leaves as build-fuzz/crash-* (turn it into a test).
#   tests/fuzz/run.sh RUNS [TARGET...]      e.g. tests/fuzz/run.sh 10000000      (all targets)
# VARNOKI_FUZZ_BUILD=FOLDER runs the targets of another build instead, such as one configured with
# -DVARNOKI_FUZZ_ASAN=OFF for long runs on a small machine.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:?how many inputs per target}
shift
targets=("$@")
build=${VARNOKI_FUZZ_BUILD:-build-fuzz}
[ ${#targets[@]} -eq 0 ] && targets=(xml_reader record document program_image frame)
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target"
  log="$build/fuzz_$target.log"
  started=$(date +%s)
  if ! "$build/bin/fuzz_$target" -runs="$runs" -max_len=4096 -timeout=10 -artifact_prefix="$build/" \
       "$build/corpus/$target" "tests/fuzz/seeds/$target" 2>"$log"; then
    tail -40 "$log"
    exit 1
  fi
  echo "fuzz_$target: $(grep -E '^#[0-9]+' "$log" | tail -1 | cut -c1-100) ($(( $(date +%s) - started )) s)"
done
