#!/bin/sh
# Installs zuviChord2 for the current user, from the folder this script is in:
#
#   ./install.sh               copies the plug-ins and the program into your own folders
#   ./install.sh --uninstall   removes them again
#
# What goes where (nothing needs root):
#   zuviChord2_vst3.vst3  -> ~/.vst3            (VST3 hosts look there)
#   zuviChord2_vst2.so    -> ~/.vst             (VST2 hosts look there)
#   zuviChord2_lv2.lv2    -> ~/.lv2             (LV2 hosts look there)
#   zuviChord2            -> ~/.local/bin       (the standalone program)
#   a menu entry and its icon in ~/.local/share/applications and ~/.local/share/icons
#
# --uninstall removes exactly these, and leaves your settings and the chords you exported
# (~/.config/zuvi) alone.
set -eu

here="$(cd "$(dirname "$0")" && pwd)"
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"

vst3_folder="$HOME/.vst3"
vst2_folder="$HOME/.vst"
lv2_folder="$HOME/.lv2"
bin_folder="$HOME/.local/bin"
applications_folder="$data_home/applications"
icons_folder="$data_home/icons/hicolor/scalable/apps"

vst3="$vst3_folder/zuviChord2_vst3.vst3"
vst2="$vst2_folder/zuviChord2_vst2.so"
lv2="$lv2_folder/zuviChord2_lv2.lv2"
program="$bin_folder/zuviChord2"
desktop_entry="$applications_folder/zuvichord2.desktop"
icon="$icons_folder/zuvichord2.svg"

usage() {
    echo "usage: $0 [--uninstall]" >&2
    exit 2
}

# Removes a folder, and the folders above it up to the home folder, as long as they are empty:
# the folders that installing made and nothing else uses.
remove_empty_folders() {
    folder="$1"
    while [ "$folder" != "$HOME" ] && [ "${folder#"$HOME"/}" != "$folder" ] && rmdir "$folder" 2>/dev/null; do
        folder="$(dirname "$folder")"
    done
}

uninstall() {
    rm -rf "$vst3" "$lv2"
    rm -f "$vst2" "$program" "$desktop_entry" "$icon"
    for folder in "$vst3_folder" "$vst2_folder" "$lv2_folder" "$bin_folder" "$applications_folder" "$icons_folder"; do
        remove_empty_folders "$folder"
    done
    echo "zuviChord2 removed (your settings and exported chords in ~/.config/zuvi are kept)."
}

install() {
    for part in zuviChord2_vst3.vst3 zuviChord2_vst2.so zuviChord2_lv2.lv2 zuviChord2 zuvichord2.svg; do
        [ -e "$here/$part" ] || { echo "$0: $part is missing next to this script" >&2; exit 1; }
    done

    mkdir -p "$vst3_folder" "$vst2_folder" "$lv2_folder" "$bin_folder" "$applications_folder" "$icons_folder"

    # A bundle is replaced whole, so that no file of an older version stays inside it.
    rm -rf "$vst3" "$lv2"
    cp -R "$here/zuviChord2_vst3.vst3" "$vst3"
    cp -R "$here/zuviChord2_lv2.lv2" "$lv2"
    cp "$here/zuviChord2_vst2.so" "$vst2"
    cp "$here/zuviChord2" "$program"
    chmod 755 "$program"
    cp "$here/zuvichord2.svg" "$icon"

    cat > "$desktop_entry" <<EOF
[Desktop Entry]
Type=Application
Name=zuviChord2
GenericName=Chord Instrument
Comment=Pick chords with the mouse and play them to a synth over MIDI
Exec="$program"
Icon=zuvichord2
Terminal=false
Categories=AudioVideo;Audio;Midi;
Keywords=chord;MIDI;music;harmony;
EOF

    echo "zuviChord2 installed:"
    echo "  VST3:       $vst3"
    echo "  VST2:       $vst2"
    echo "  LV2:        $lv2"
    echo "  standalone: $program"
    echo "In a host, load \"zuviChord2\" (by zuvi) as an instrument and route its MIDI output to a synth."
    echo "To remove it: $0 --uninstall"
}

case "${1:-}" in
    "") [ $# -eq 0 ] || usage; install ;;
    --uninstall) [ $# -eq 1 ] || usage; uninstall ;;
    *) usage ;;
esac
