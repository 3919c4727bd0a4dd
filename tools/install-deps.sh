#!/usr/bin/env bash
# Installs, with apt-get, every Debian package that building and testing zuviChord2 needs and
# that is not installed yet. Safe to run again: it does nothing when all are present.
set -euo pipefail

packages=(
    # toolchain
    build-essential cmake ninja-build pkg-config ccache git
    # framework (pulls the -dev packages JUCE needs)
    juce-modules-source juce-tools
    # tests and benchmarks
    libgtest-dev libbenchmark-dev
    # display, real mouse events and screenshots for tests on real windows
    xvfb xauth xdotool imagemagick libx11-dev
    # independent checks of written files
    python3 python3-mido libxml2-utils
    # fonts and font subsetting
    python3-fonttools fonts-noto-cjk fonts-noto-cjk-extra fonts-mplus
    # independent plug-in host (Ardour's plug-in scanners and its headless Lua session)
    ardour
    # independent LV2 readers: lv2ls and lv2info (lilv), a Turtle parser (serdi), and LV2's core
    # bundles, which define the plug-in classes (Instrument, ...) that lilv reports
    lilv-utils serdi lv2-dev
    # the Windows build: MinGW-w64 with the posix thread model (std::thread), MinGW's zlib, the
    # tools that fetch and unpack Debian's source packages of libpng and libjpeg-turbo, and Wine
    # to run the Windows tests
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    libz-mingw-w64-dev dpkg-dev wine64
    # packages for musicians: the Windows installer (NSIS), the Debian package's checks (lintian,
    # desktop-file-validate, file) and the Windows zip
    nsis lintian desktop-file-utils file zip
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-deps: all packages present"
    exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q || echo "install-deps: apt-get update failed; trying the package lists at hand"
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
