#!/usr/bin/env bash
# Builds everything and runs every test: the format check, unit tests, the test host on the built
# plug-ins, Ardour's plug-in scanners, the Windows build and its tests under Wine, the packages
# for musicians (made, installed, loaded and removed again: tools/check-packages.sh), the unit tests
# again under AddressSanitizer with JUCE's leak detector, and the ThreadSanitizer build. Every
# unit-test case is its own ctest entry; ctest runs them in parallel, and those that need the X
# display one at a time.
#
# Every stage runs, whatever happened to the ones before, unless it needs a stage that did not
# pass (the tests of a build that failed): that one is skipped and says why. Each stage prints
# its result and time; at the end a summary lists them all and names the stages that failed, and
# the command then exits with status 1.
set -euo pipefail
source "$(dirname "$0")/common.sh"

total_start=$SECONDS
stage_names=()
declare -A stage_results stage_seconds

# test_stage <name> <needed stages, separated by ";", or ""> <command...>
#
# Runs the command in a subshell of its own with `set -euo pipefail`, so that any failing command
# fails the stage and ends it, and records the result. Call it only as a command of its own (not
# after `if`, `&&`, `||` or `!`): there bash would ignore `set -e` inside the stage.
test_stage() {
    local name="$1" needs="$2"
    shift 2
    local start=$SECONDS need needed=() missing=() status
    stage_names+=("$name")

    if [ -n "$needs" ]; then
        IFS=';' read -r -a needed <<< "$needs"
        for need in "${needed[@]}"; do
            [ "${stage_results[$need]:-}" = passed ] || missing+=("$need")
        done
    fi

    if [ ${#missing[@]} -gt 0 ]; then
        stage_results[$name]="skipped: needs ${missing[0]}"
        for need in "${missing[@]:1}"; do stage_results[$name]+=", $need"; done
        stage_seconds[$name]=-
        echo "==> $name: ${stage_results[$name]}"
        return 0
    fi

    echo "==> $name"
    set +e
    (
        set -euo pipefail
        "$@"
    )
    status=$?
    set -e

    stage_seconds[$name]=$((SECONDS - start))
    if [ "$status" -eq 0 ]; then
        stage_results[$name]=passed
    else
        stage_results[$name]="failed (exit $status)"
    fi
    echo "==> $name: ${stage_results[$name]} in ${stage_seconds[$name]} s"
}

test_stage "install packages" "" "$ZUVI_ROOT/tools/install-deps.sh"
test_stage "format check" "" "$ZUVI_ROOT/tools/check-format.sh"
test_stage "build" "" build_main
test_stage "tests" "build" run_tests "$ZUVI_BUILD"
test_stage "windows build" "" build_windows
test_stage "windows tests" "windows build" run_tests "$ZUVI_BUILD_WINDOWS"
test_stage "packages" "build;windows build" "$ZUVI_ROOT/tools/check-packages.sh"
test_stage "address sanitizer build" "" build_asan
test_stage "address sanitizer tests" "address sanitizer build" run_tests "$ZUVI_BUILD_ASAN"
test_stage "thread sanitizer build" "" build_tsan
test_stage "thread sanitizer tests" "thread sanitizer build" run_tests "$ZUVI_BUILD_TSAN"

total=$((SECONDS - total_start))
echo
echo "==> stages, in $total s:"
failed=()
for name in "${stage_names[@]}"; do
    result="${stage_results[$name]}"
    printf '    %-26s %-36s %5s s\n' "$name" "$result" "${stage_seconds[$name]}"
    if [[ "$result" == failed* ]]; then failed+=("$name"); fi
done

if [ ${#failed[@]} -gt 0 ]; then
    list="${failed[0]}"
    for name in "${failed[@]:1}"; do list+=", $name"; done
    echo "==> failed: $list"
    exit 1
fi
echo "==> all tests passed in $total s"
