#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in their own build folder and runs each for a bounded
# time over its seed corpus, side by side: every text reader of the program has one. Exits
# non-zero when a target crashes or a sanitizer reports an error.
#   FUZZ_SECONDS   processor time per target (default 8: under twenty seconds for all on
#                  eight cores, as the test command runs them; set it higher for a longer
#                  search)
#   FUZZ_TARGETS   the targets to run (default all, e.g. "settings session")
#   VELMAR_FUZZ_BUILD_DIR  build folder (default build-fuzz beside this folder)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VELMAR_FUZZ_BUILD_DIR:-$here/build-fuzz}
seconds=${FUZZ_SECONDS:-8}
san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

# -O1 with line tables, as fuzzing builds are usually made: the sanitizers' reports name
# every frame's file and line, and the build takes about a fifth less than -O2 -g.
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMAR_BUILD_TESTS=OFF -DVELMAR_BUILD_BENCH=OFF -DVELMAR_BUILD_FUZZ=ON \
  -DCMAKE_C_FLAGS="$san -fsanitize=fuzzer-no-link" \
  -DCMAKE_CXX_FLAGS="$san -fsanitize=fuzzer-no-link" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG"
read -r -a targets <<< "${FUZZ_TARGETS:-formula datetext settings session recent cp874 atlasrows atlassearch freestyle formulaset transfer tablesource dialtext thaimap settingscheck droppayload userformula pendingnote}"
cmake --build "$build" -j "$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}")

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A crashing input is kept in the build folder to reproduce it.
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
# Inputs as long as the files each reader meets (a transfer file is a database).
max_len() {
  case "$1" in
    transfer) echo 16384 ;;
    formula|datetext|dialtext) echo 256 ;;
    *) echo 4096 ;;
  esac
}
# The targets are single-threaded: they all run side by side, for as long as gives each
# its FUZZ_SECONDS of a core (the targets times the seconds, over the cores), so that
# no core waits for the last few; their logs are printed in the targets' order.
cores=$(nproc)
wall=$(( (seconds * ${#targets[@]} + cores - 1) / cores ))
[ "$wall" -lt "$seconds" ] && wall=$seconds
run_target() {
  local target=$1
  cp -r "$here/fuzz/corpus/$target" "$work/$target"
  # A fresh corpus folder keeps the checked-in seeds unchanged; -timeout catches hangs.
  "$build/fuzz/fuzz_$target" "$work/$target" -max_total_time="$wall" -timeout=10 \
    -max_len="$(max_len "$target")" -print_final_stats=1 -artifact_prefix="$artifacts/$target-" \
    > "$work/$target.log" 2>&1
}
declare -A pids
for target in "${targets[@]}"; do
  run_target "$target" &
  pids[$target]=$!
done
failed=()
for target in "${targets[@]}"; do
  if ! wait "${pids[$target]}"; then failed+=("$target"); fi
  echo "=== fuzz_$target"
  cat "$work/$target.log"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
