#!/usr/bin/env bash
# Velmar set-up on Debian 12, as root:
#   bash tools/velmar.sh run    install what is missing, build, start the program
#   bash tools/velmar.sh test   install what is missing, build, run every test
#   bash tools/velmar.sh build  install what is missing and build
# The build goes to build/ beside this folder (VELMAR_BUILD_DIR to change it).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VELMAR_BUILD_DIR:-$here/build}
what=${1:-build}

packages=(
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl1-mesa-dev
  libswe-dev swe-basic-data swetest
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-fonttools fonts-thai-tlwg fonts-dejavu-core
  sqlite3 libsqlite3-dev xvfb xauth
  libtimezonemap-data tzdata
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "velmar: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

configure_and_build() {
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$build" -j "$(nproc)"
}

case "$what" in
  run)
    install_missing
    configure_and_build
    exec "$build/src/app/velmar"
    ;;
  test)
    install_missing
    configure_and_build
    # The fuzzers first (their output goes to a log), so that the test summary
    # is the last thing printed.
    if [ -x "$here/tools/fuzz.sh" ]; then
      if bash "$here/tools/fuzz.sh" > "$build/fuzz.log" 2>&1; then
        echo "velmar: fuzzing found nothing (log: $build/fuzz.log)"
      else
        tail -n 60 "$build/fuzz.log"
        echo "velmar: fuzzing failed (log: $build/fuzz.log)" >&2
        exit 1
      fi
    fi
    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 600
    ;;
  build)
    install_missing
    configure_and_build
    ;;
  *)
    echo "usage: bash tools/velmar.sh run|test|build" >&2
    exit 2
    ;;
esac
