#!/usr/bin/env bash
# Builds the image libraries that JUCE needs on Windows (libpng and libjpeg-turbo) as static
# MinGW-w64 libraries, from Debian's own source packages, and installs them into a folder that
# is kept between runs. Debian ships zlib for MinGW (libz-mingw-w64-dev) but neither of these.
#
#   tools/build-windows-deps.sh            prints nothing more than progress; the folder is
#                                          $ZUVI_WINDOWS_DEPS (see tools/common.sh)
#
# Source packages come from the machine's own apt sources: when they carry no deb-src entries,
# a copy of them with deb-src is added next to them (no address is written by this project).
set -euo pipefail
source "$(dirname "$0")/common.sh"

prefix="$ZUVI_WINDOWS_DEPS"
toolchain="$ZUVI_ROOT/cmake/toolchains/mingw-w64-x86_64.cmake"
packages=(libpng1.6 libjpeg-turbo)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

# The version of a source package that apt would fetch, or nothing when it knows none.
source_version() {
    apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2; exit }'
}

enable_source_packages() {
    if [ -n "$(source_version libpng1.6)" ]; then
        return
    fi

    echo "build-windows-deps: adding deb-src entries made from the machine's apt sources"
    local list=/etc/apt/sources.list.d/zuvi-deb-src
    local found=0

    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        [ "$file" = "$list.sources" ] && continue
        sed -E 's/^Types:.*/Types: deb-src/' "$file" | "${sudo_cmd[@]}" tee -a "$list.sources" >/dev/null
        echo | "${sudo_cmd[@]}" tee -a "$list.sources" >/dev/null
        found=1
    done

    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$file" ] || continue
        [ "$file" = "$list.list" ] && continue
        if grep -qE '^deb ' "$file"; then
            grep -E '^deb ' "$file" | sed -E 's/^deb /deb-src /' | "${sudo_cmd[@]}" tee -a "$list.list" >/dev/null
            found=1
        fi
    done

    if [ "$found" -eq 0 ]; then
        echo "build-windows-deps: the machine has no apt sources to take deb-src entries from" >&2
        exit 1
    fi

    "${sudo_cmd[@]}" apt-get update -q
}

# Fetches and unpacks a source package into a folder: the newest version that can be had (a
# mirror may list a version in one pocket before it serves its files).
fetch_source() {
    local package="$1" folder="$2"
    local version

    for version in $(apt-cache showsrc "$package" | awk '/^Version:/ { print $2 }' | sort -V -r -u); do
        if (cd "$folder" && apt-get source -q "$package=$version" >"$folder/apt-source.log" 2>&1); then
            echo "build-windows-deps: $package $version"
            return
        fi
    done

    cat "$folder/apt-source.log" >&2
    echo "build-windows-deps: could not fetch the source package $package" >&2
    exit 1
}

# What the cached build was made from: the package versions, this script and the toolchain.
build_key() {
    local key=""
    for p in "${packages[@]}"; do
        key+="$p=$(apt-cache showsrc "$p" | awk '/^Version:/ { print $2 }' | sort -V -r -u | tr '\n' ,) "
    done
    key+="$(cat "$0" "$toolchain" | sha256sum | cut -c1-16)"
    echo "$key"
}

build_libpng() {
    local source_dir="$1" build_dir="$2"
    cmake -S "$source_dir" -B "$build_dir" $(generator_args) -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
        -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include \
        -DSKIP_INSTALL_EXECUTABLES=ON -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
    cmake --build "$build_dir" -j "$ZUVI_JOBS"
    cmake --install "$build_dir"
}

build_libjpeg() {
    local source_dir="$1" build_dir="$2"
    cmake -S "$source_dir" -B "$build_dir" $(generator_args) -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
        -DWITH_JPEG8=OFF -DWITH_JAVA=OFF
    cmake --build "$build_dir" -j "$ZUVI_JOBS" --target jpeg-static
    # Only the library and its headers are wanted.
    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$build_dir/libjpeg.a" "$prefix/lib/libjpeg.a"
    cp "$build_dir/jconfig.h" "$source_dir/jerror.h" "$source_dir/jmorecfg.h" "$source_dir/jpeglib.h" \
       "$prefix/include/"
    # JUCE defines JPEG_INTERNALS before it includes jpeglib.h, which then reads jpegint.h.
    cp "$source_dir/jpegint.h" "$prefix/include/"
    # JUCE includes jpeglib.h inside a namespace of its own, after <windows.h>: the Windows
    # jconfig.h would skip its "boolean" typedef because rpcndr.h already made one (outside that
    # namespace). The typedef names the same type as rpcndr.h's, so it may always be made.
    sed -i -E 's|^#ifndef __RPCNDR_H__.*$|#if 1 /* boolean: always, see build-windows-deps.sh */|' \
        "$prefix/include/jconfig.h"
}

# quietly <log> <command...>: runs the command with its output in the log, shown only on failure.
quietly() {
    local log="$1"; shift
    if ! "$@" >"$log" 2>&1; then
        cat "$log" >&2
        echo "build-windows-deps: failed: $*" >&2
        exit 1
    fi
}

main() {
    enable_source_packages

    local key
    key="$(build_key)"

    if [ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$key" ]; then
        echo "build-windows-deps: up to date in $prefix"
        return
    fi

    # (global: the EXIT trap runs after main has returned)
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT

    rm -rf "$prefix"
    mkdir -p "$prefix"

    for p in "${packages[@]}"; do
        fetch_source "$p" "$work"
    done

    quietly "$work/png.log" build_libpng "$(find "$work" -maxdepth 1 -type d -name 'libpng1.6-*' | head -1)" "$work/build-png"
    quietly "$work/jpeg.log" build_libjpeg "$(find "$work" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -1)" "$work/build-jpeg"

    echo "$key" > "$prefix/.built"
    echo "build-windows-deps: built in $prefix"
}

main "$@"
