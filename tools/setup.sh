#!/usr/bin/env bash
# Installs the Debian 12 packages, builds, and then either starts the program (run) or
# runs every test (test). Safe to repeat: nothing is installed or rebuilt twice.
set -euo pipefail

mode=${1:-run}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KV_BUILD_DIR:-$top/build}
jobs=$(nproc)

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite libqt5opengl5-dev
  qtscript5-dev qttools5-dev qttools5-dev-tools qttranslations5-l10n qt5-assistant libqwt-qt5-dev
  rapidjson-dev libcjson-dev libbenchmark-dev python3-segyio python3-numpy
  xvfb xauth x11-apps imagemagick sqlite3 libgl1-mesa-dri
  fonts-dejavu-core fonts-wqy-microhei
)

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build_tree() {  # build_tree <dir> [cmake options...]
  local dir=$1; shift
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
  fi
  cmake --build "$dir" -j"$jobs"
}

run_program() {
  local program=$build/bin/quillon
  if [ ! -x "$program" ]; then
    echo "The build did not make $program." >&2
    return 1
  fi
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No display. Start the program under a virtual X server with:"
    echo "  xvfb-run -a -s '-screen 0 1920x1080x24' $program"
    return 0
  fi
  exec "$program"
}

run_tests() {
  test_home=$(mktemp -d)
  trap 'rm -rf "$test_home"' EXIT
  # OpenGL needs an X server; widget tests without GL run on the offscreen platform. The
  # benchmarks' smoke runs (label "bench") are among the tests, under the same server.
  (cd "$build" && HOME=$test_home xvfb-run -a -s "-screen 0 1920x1080x24" \
     ctest --output-on-failure -j"$jobs")
  # The file-format code again, under AddressSanitizer and UBSan.
  build_tree "$build-asan" -DKV_SANITIZE=ON -DKV_BUILD_BENCH=OFF
  (cd "$build-asan" && HOME=$test_home ctest --output-on-failure -j"$jobs" -L sanitize)
}

install_packages
build_tree "$build"
case "$mode" in
  run)  run_program ;;
  test) run_tests ;;
  *)    echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac
