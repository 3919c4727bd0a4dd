#!/usr/bin/env bash
# Builds zuviChord2, installs it for the current user and opens it:
# the VST3 bundle goes into ~/.vst3, the VST2 library into ~/.vst, the LV2 bundle into ~/.lv2
# and the standalone program into ~/.local/bin; then the standalone program starts when a
# display is available.
set -euo pipefail
source "$(dirname "$0")/common.sh"

stage "install packages" "$ZUVI_ROOT/tools/install-deps.sh"
stage "build" build_main

mkdir -p "$HOME/.vst3" "$HOME/.vst" "$HOME/.lv2" "$HOME/.local/bin"
rm -rf "$HOME/.vst3/zuviChord2_vst3.vst3" "$HOME/.lv2/zuviChord2_lv2.lv2"
cp -R "$(vst3_bundle)" "$HOME/.vst3/"
cp "$(vst2_library)" "$HOME/.vst/"
cp -R "$(lv2_bundle)" "$HOME/.lv2/"
cp "$(standalone_program)" "$HOME/.local/bin/zuviChord2"

echo
echo "Installed:"
echo "  VST3:       $HOME/.vst3/zuviChord2_vst3.vst3"
echo "  VST2:       $HOME/.vst/zuviChord2_vst2.so"
echo "  LV2:        $HOME/.lv2/zuviChord2_lv2.lv2"
echo "  standalone: $HOME/.local/bin/zuviChord2"
echo "In a host, load \"zuviChord2\" (by zuvi) as an instrument and route its MIDI output to a synth."
echo "On its own, choose the MIDI output under Options > Audio/MIDI Settings."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo
    echo "No display is available (neither DISPLAY nor WAYLAND_DISPLAY is set): not opening zuviChord2."
    exit 0
fi

echo
echo "Opening zuviChord2 ..."
exec "$HOME/.local/bin/zuviChord2"
