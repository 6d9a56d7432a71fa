#!/usr/bin/env bash
# Installs the build, moves the prefix, and uses it from there alone. Usage: run.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cmake --install "$2" --prefix "$work/staging" >/dev/null
mv staging prefix

# build_project NAME DIRECTORY
build_project() {
    cmake -S "$2" -B "$1" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" --log-level=WARNING
    cmake --build "$1" --parallel 4
}

build_project headers "$source_dir/tests/package/headers"
headers/headers

build_project viewer "$source_dir/examples/viewer"
HOME=$work XDG_CACHE_HOME=$work viewer/viewer --screenshot viewer.png

HOME=$work XDG_CACHE_HOME=$work QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software LC_ALL=C.UTF-8 \
    /usr/lib/qt6/bin/qml -I prefix/lib/qml "$source_dir/tests/map-quick/qml/StockHost.qml"
