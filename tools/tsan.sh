#!/usr/bin/env bash
# Builds the wheel's and the pictures' test programs with ThreadSanitizer in their
# own build folder and runs them offscreen: the picture draws ahead on a thread of
# its own (wheel/ui/renderahead.h), and these are the programs that drive it. Exits
# non-zero when a program fails or the sanitizer reports a race.
#   TSAN_TESTS   the test programs (default: the wheel's and the pictures')
#   TSAN_JOBS    build jobs (default 2)
#   VELMAR_TSAN_BUILD_DIR  build folder (default build-tsan beside this folder)
# Arguments go to every test program, e.g. --gtest_filter='PictureView*'.
# Not part of the CI run: the instrumented build and its runs take long.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VELMAR_TSAN_BUILD_DIR:-$here/build-tsan}
jobs=${TSAN_JOBS:-2}
read -r -a tests <<< "${TSAN_TESTS:-velmar_wheel_tests velmar_wheel_ui_tests velmar_pictures_tests velmar_pictures_ui_tests}"
san="-fsanitize=thread -fno-omit-frame-pointer"

cmake -S "$here" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMAR_BUILD_TESTS=ON -DVELMAR_BUILD_BENCH=OFF -DVELMAR_BUILD_FUZZ=OFF \
  -DCMAKE_C_FLAGS="$san" -DCMAKE_CXX_FLAGS="$san" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$build" -j "$jobs" --target "${tests[@]}"

# Qt's own libraries are not instrumented: only what they do to memory our code
# also touches is seen. The suppressions name Qt's and the font libraries' frames
# alone, never ours.
# A test that runs a program forks the test process; the child starts threads of its
# own before it runs the program, which the sanitizer refuses unless told.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions=$here/tools/tsan.supp ${TSAN_OPTIONS:-}"
export QT_QPA_PLATFORM=offscreen
status=0
for test in "${tests[@]}"; do
  echo "== $test"
  "$build/tests/$test" "$@" || status=1
done
exit $status
