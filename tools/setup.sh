# Sourced by ./check, ./run, ./bench and the fuzz scripts of tools/, from the top of the tree.

# install_packages SECTION...: installs what this machine lacks of those sections of packages.txt.
install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: make sure that what packages.txt lists is installed." >&2
        return
    fi
    local section package missing=() sudo=()
    for section; do
        for package in $(sed -n "/^\[$section\]/,/^\$/{/^[a-z]/p}" packages.txt); do
            dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -x installed >/dev/null ||
                missing+=("$package")
        done
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}" >&2
    ((EUID == 0)) || sudo=(sudo)
    [[ ${missing[*]} != *:armhf* ]] || "${sudo[@]}" dpkg --add-architecture armhf
    "${sudo[@]}" apt-get update -qq >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]: configures and builds, and leaves the build directory in $build_dir.
build() {
    local preset=$1
    shift
    build_dir=build-$preset
    [[ $preset != default ]] || build_dir=build
    cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build "$build_dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" ${1:+--target "$@"} >&2
}

# fuzz NAME SECONDS [LIBFUZZER_ARGUMENT...]: fuzzes the target NAME of the fuzz build in $build_dir, starting from its
# saved cases. New inputs go to $build_dir/corpus/NAME, and each that finds a fault to $build_dir/findings/NAME-*.
fuzz() {
    mkdir -p "$build_dir/corpus/$1" "$build_dir/findings"
    "$build_dir/tests/fuzz/fuzz-$1" -max_total_time="$2" -timeout=10 -close_fd_mask=2 -print_final_stats=1 \
        -artifact_prefix="$build_dir/findings/$1-" "${@:3}" "$build_dir/corpus/$1" "tests/fuzz/cases/$1"
}
