#!/usr/bin/env bash
# Builds both plug-ins and installs them for the current user:
# the VST3 bundle into ~/.vst3 and the VST2 library into ~/.vst.
set -euo pipefail
source "$(dirname "$0")/common.sh"

stage "install packages" "$ZUVI_ROOT/tools/install-deps.sh"
stage "build" build_main

mkdir -p "$HOME/.vst3" "$HOME/.vst"
rm -rf "$HOME/.vst3/zuviChord2_vst3.vst3"
cp -R "$(vst3_bundle)" "$HOME/.vst3/"
cp "$(vst2_library)" "$HOME/.vst/"

echo
echo "Installed:"
echo "  VST3: $HOME/.vst3/zuviChord2_vst3.vst3"
echo "  VST2: $HOME/.vst/zuviChord2_vst2.so"
echo "Load \"zuviChord2\" (by zuvi) as an instrument in your host and route its MIDI output to a synth."
