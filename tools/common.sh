# Shared by the build, run and test scripts: where things live and how a stage is timed.

ZUVI_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZUVI_BUILD="${ZUVI_BUILD:-$ZUVI_ROOT/build}"
ZUVI_BUILD_TSAN="${ZUVI_BUILD_TSAN:-$ZUVI_ROOT/build-tsan}"
ZUVI_BUILD_ASAN="${ZUVI_BUILD_ASAN:-$ZUVI_ROOT/build-asan}"
ZUVI_JOBS="${ZUVI_JOBS:-$(nproc)}"

# The Windows (MinGW-w64, x86_64) build, and the image libraries built for it from Debian's
# source packages, kept between runs outside the checkout.
ZUVI_BUILD_WINDOWS="${ZUVI_BUILD_WINDOWS:-$ZUVI_ROOT/build-windows}"
ZUVI_WINDOWS_DEPS="${ZUVI_WINDOWS_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/zuviChord2/mingw-w64-x86_64}"

# Times that end up in what is built and packaged come from the last commit: the compilers'
# __DATE__ and __TIME__ (which JUCE's Time::getCompilationDate compiles in), the times of the
# packages' files. Builds and packages of one commit are then the same bytes wherever they are
# made, and ccache can keep the file that uses __TIME__, which it otherwise compiles every time.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH="$(git -C "$ZUVI_ROOT" log -1 --format=%ct 2>/dev/null || true)"
    if [ -n "$SOURCE_DATE_EPOCH" ]; then export SOURCE_DATE_EPOCH; fi
fi

# Sibling checkouts (CI's fresh clone, work trees) share ccache's entries: paths below the parent
# folder are hashed relative to the build folder.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$ZUVI_ROOT")}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

# stage <name> <command...>: runs the command and prints how long it took.
stage() {
    local name="$1"; shift
    local start=$SECONDS
    echo "==> $name"
    "$@"
    echo "==> $name: $((SECONDS - start)) s"
}

generator_args() {
    if command -v ninja >/dev/null 2>&1; then echo "-G Ninja"; fi
}

configure_main() {
    if [ ! -f "$ZUVI_BUILD/CMakeCache.txt" ]; then
        # shellcheck disable=SC2046
        cmake -S "$ZUVI_ROOT" -B "$ZUVI_BUILD" $(generator_args) -DCMAKE_BUILD_TYPE=Release
    fi
}

build_main() {
    configure_main
    cmake --build "$ZUVI_BUILD" -j "$ZUVI_JOBS"
}

build_tsan() {
    if [ ! -f "$ZUVI_BUILD_TSAN/CMakeCache.txt" ]; then
        # shellcheck disable=SC2046
        cmake -S "$ZUVI_ROOT" -B "$ZUVI_BUILD_TSAN" $(generator_args) \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUVI_TSAN_ONLY=ON
    fi
    cmake --build "$ZUVI_BUILD_TSAN" -j "$ZUVI_JOBS"
}

# The Windows deliverables (and their tests, run under Wine), cross-compiled with MinGW-w64.
# Debian's JUCE is found through its CMake package folder, which the cross toolchain does not
# search on its own; its juceaide helper is the machine's own, so nothing more is needed.
configure_windows() {
    if [ ! -f "$ZUVI_BUILD_WINDOWS/CMakeCache.txt" ]; then
        local juce_dir
        juce_dir="$(dirname "$(find /usr/lib -path '*cmake/JUCE-*/JUCEConfig.cmake' -print -quit)")"
        # shellcheck disable=SC2046
        cmake -S "$ZUVI_ROOT" -B "$ZUVI_BUILD_WINDOWS" $(generator_args) -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$ZUVI_ROOT/cmake/toolchains/mingw-w64-x86_64.cmake" \
            -DJUCE_DIR="$juce_dir" -DZUVI_WINDOWS_DEPS="$ZUVI_WINDOWS_DEPS" \
            -DZUVI_BUILD_BENCH=OFF
    fi
}

build_windows() {
    "$ZUVI_ROOT/tools/build-windows-deps.sh"
    configure_windows
    cmake --build "$ZUVI_BUILD_WINDOWS" -j "$ZUVI_JOBS"
}

# Debug, so that JUCE's leak detector is live next to AddressSanitizer and LeakSanitizer.
build_asan() {
    if [ ! -f "$ZUVI_BUILD_ASAN/CMakeCache.txt" ]; then
        # shellcheck disable=SC2046
        cmake -S "$ZUVI_ROOT" -B "$ZUVI_BUILD_ASAN" $(generator_args) \
            -DCMAKE_BUILD_TYPE=Debug -DZUVI_ASAN_ONLY=ON
    fi
    cmake --build "$ZUVI_BUILD_ASAN" -j "$ZUVI_JOBS"
}

# run_tests <build folder>: every ctest entry of the build, in parallel, under a virtual display
# (the tests that need it hold the "display" resource lock and run one at a time).
run_tests() {
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        ctest --test-dir "$1" --output-on-failure --timeout 900 -j "$ZUVI_JOBS"
}

vst3_bundle() { echo "$ZUVI_BUILD/zuviChord2_vst3_artefacts/Release/VST3/zuviChord2_vst3.vst3"; }
vst2_library() { echo "$ZUVI_BUILD/zuviChord2_vst2_artefacts/Release/VST/zuviChord2_vst2.so"; }
lv2_bundle() { echo "$ZUVI_BUILD/zuviChord2_lv2_artefacts/Release/LV2/zuviChord2_lv2.lv2"; }
standalone_program() { echo "$ZUVI_BUILD/zuviChord2_app_artefacts/Release/Standalone/zuviChord2"; }

windows_vst3_bundle() { echo "$ZUVI_BUILD_WINDOWS/zuviChord2_vst3_artefacts/Release/VST3/zuviChord2_vst3.vst3"; }
windows_vst2_library() { echo "$ZUVI_BUILD_WINDOWS/zuviChord2_vst2_artefacts/Release/VST/zuviChord2_vst2.dll"; }
windows_program() { echo "$ZUVI_BUILD_WINDOWS/zuviChord2_app_artefacts/Release/Standalone/zuviChord2.exe"; }
