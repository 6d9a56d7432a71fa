# Sourced by ./check, ./run and ./bench, from the top of the tree.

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
