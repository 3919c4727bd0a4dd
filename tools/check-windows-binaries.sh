#!/usr/bin/env bash
# Checks that the Windows deliverables stand on their own: every DLL they import is a Windows
# system DLL (one that Wine, too, provides as part of Windows), none of MinGW's runtime or of the
# image libraries, and each plug-in exports the entry points its hosts look for.
#
#   tools/check-windows-binaries.sh <VST3 bundle folder> <VST2 .dll> <standalone .exe>
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 <zuviChord2_vst3.vst3 folder> <zuviChord2_vst2.dll> <zuviChord2.exe>" >&2
    exit 2
fi

vst3_bundle="$1"
vst2_library="$2"
program="$3"
objdump=x86_64-w64-mingw32-objdump
system_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows

failed=0
fail() { echo "check-windows-binaries: $*" >&2; failed=1; }

imports() { "$objdump" -p "$1" | awk '/DLL Name:/ { print $3 }'; }
exports() { "$objdump" -p "$1" | awk '/^\[Ordinal\/Name Pointer\] Table/ { table = 1; next } table && NF == 0 { table = 0 } table { print $NF }'; }

check_imports() {
    local file="$1"
    local dll
    local found=0

    for dll in $(imports "$file"); do
        found=1
        case "${dll,,}" in
            libstdc++*|libgcc*|libwinpthread*|zlib*|libz*|libpng*|libjpeg*)
                fail "$(basename "$file") imports $dll, which a Windows machine does not have"
                continue ;;
        esac
        if [ ! -e "$system_dlls/${dll,,}" ]; then
            fail "$(basename "$file") imports $dll, which is not a Windows system DLL"
        fi
    done

    [ "$found" -eq 1 ] || fail "$(basename "$file"): no import table read (is it a Windows binary?)"
    echo "$(basename "$file") imports: $(imports "$file" | tr '\n' ' ')"
}

check_exports() {
    local file="$1"; shift
    local symbol
    local list
    list="$(exports "$file")"

    for symbol in "$@"; do
        grep -qx "$symbol" <<< "$list" || fail "$(basename "$file") does not export $symbol"
    done
    echo "$(basename "$file") exports: $(tr '\n' ' ' <<< "$list")"
}

vst3_library="$vst3_bundle/Contents/x86_64-win/$(basename "$vst3_bundle")"

for file in "$vst3_library" "$vst2_library" "$program"; do
    if [ ! -f "$file" ]; then
        fail "missing: $file"
    fi
done
[ "$failed" -eq 0 ] || exit 1

check_imports "$vst3_library"
check_imports "$vst2_library"
check_imports "$program"

check_exports "$vst3_library" GetPluginFactory InitDll ExitDll
check_exports "$vst2_library" VSTPluginMain

exit "$failed"
