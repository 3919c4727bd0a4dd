#!/usr/bin/env bash
# Builds the 64-bit Windows deliverables on this Debian machine, cross-compiled with MinGW-w64:
# the VST3 bundle, the VST2 library and the standalone program, statically linked so that they
# need nothing else on the Windows machine. Prints where they landed.
set -euo pipefail
source "$(dirname "$0")/common.sh"

stage "install packages" "$ZUVI_ROOT/tools/install-deps.sh"
stage "windows build" build_windows

echo
echo "Windows deliverables (x86_64):"
echo "  VST3:       $(windows_vst3_bundle)"
echo "  VST2:       $(windows_vst2_library)"
echo "  standalone: $(windows_program)"
