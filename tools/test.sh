#!/usr/bin/env bash
# Builds everything and runs every test: the format check, unit tests, the test host on the built
# plug-ins, Ardour's plug-in scanners, the Windows build and its tests under Wine, the packages
# for musicians (made, installed, loaded and removed again: tools/check-packages.sh), the unit tests
# again under AddressSanitizer with JUCE's leak detector, and the ThreadSanitizer build. Every
# unit-test case is its own ctest entry; ctest runs them in parallel, and those that need the X
# display one at a time.
set -euo pipefail
source "$(dirname "$0")/common.sh"

total_start=$SECONDS
stage "install packages" "$ZUVI_ROOT/tools/install-deps.sh"
stage "format check" "$ZUVI_ROOT/tools/check-format.sh"
stage "build" build_main
stage "tests" run_tests "$ZUVI_BUILD"
stage "windows build" build_windows
stage "windows tests" run_tests "$ZUVI_BUILD_WINDOWS"
stage "packages" "$ZUVI_ROOT/tools/check-packages.sh"
stage "address sanitizer build" build_asan
stage "address sanitizer tests" run_tests "$ZUVI_BUILD_ASAN"
stage "thread sanitizer build" build_tsan
stage "thread sanitizer tests" run_tests "$ZUVI_BUILD_TSAN"
echo "==> all tests passed in $((SECONDS - total_start)) s"
