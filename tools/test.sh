#!/usr/bin/env bash
# Builds everything and runs every test: unit tests, the test host on both built plug-ins,
# Ardour's plug-in scanners, the unit tests again under AddressSanitizer with JUCE's leak detector,
# and the ThreadSanitizer build of the MIDI queue.
set -euo pipefail
source "$(dirname "$0")/common.sh"

total_start=$SECONDS
stage "install packages" "$ZUVI_ROOT/tools/install-deps.sh"
stage "build" build_main
stage "tests" xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$ZUVI_BUILD" --output-on-failure --timeout 900
stage "address sanitizer build" build_asan
stage "address sanitizer tests" xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$ZUVI_BUILD_ASAN" --output-on-failure --timeout 900
stage "thread sanitizer build" build_tsan
stage "thread sanitizer tests" ctest --test-dir "$ZUVI_BUILD_TSAN" --output-on-failure --timeout 900
echo "==> all tests passed in $((SECONDS - total_start)) s"
