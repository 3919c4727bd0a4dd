#!/usr/bin/env bash
# Makes the packages (tools/package.sh) and checks them as a musician's machine would use them:
#
#   - packaging again gives the same bytes; every time inside is SOURCE_DATE_EPOCH; SHA256SUMS
#     matches; no path of this checkout is left in any file;
#   - the Debian package: lintian (no error, no warning; its notes are explained in README.md), its
#     fields and contents, its desktop entry; unpacked into a scratch root, lv2ls, Ardour's
#     scanners and our test host find and play the plug-ins where it put them;
#   - the tarball: install.sh into a scratch home puts every form where hosts look, and
#     --uninstall leaves the home as it was;
#   - the Windows installer, under Wine in a prefix of its own (build-windows/wine-prefix-installer):
#     /S puts each file where it belongs and registers the uninstaller; the Windows test host
#     loads the installed VST3 and plays a chord; a second installation replaces the first in
#     place; the VST2 folder follows HKLM\SOFTWARE\VST\VSTPluginsPath; the registered silent
#     uninstaller leaves none of the installed files and no entry, and keeps the musician's files.
#
# Runs itself under xvfb-run when there is no display (the test hosts open windows).
set -uo pipefail
source "$(dirname "$0")/common.sh"

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

dist="${ZUVI_DIST:-$ZUVI_ROOT/dist}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
section() { echo "--- $*"; }

# --- making them, twice -----------------------------------------------------------------------

"$ZUVI_ROOT/tools/package.sh" || exit 1
ZUVI_DIST="$work/again" "$ZUVI_ROOT/tools/package.sh" >/dev/null || exit 1

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$ZUVI_BUILD/CMakeCache.txt")"
epoch="$SOURCE_DATE_EPOCH"    # the last commit's time, from tools/common.sh
setup="$dist/zuviChord2-$version-windows-x64-setup.exe"
zip="$dist/zuviChord2-$version-windows-x64.zip"
deb="$dist/zuvichord2_${version}_amd64.deb"
tarball="$dist/zuviChord2-$version-linux-x86_64.tar.gz"

section "reproducibility and checksums"
for file in "$setup" "$zip" "$deb" "$tarball" "$dist/SHA256SUMS"; do
    if [ ! -s "$file" ]; then
        fail "package.sh did not write $file"
    elif ! cmp -s "$file" "$work/again/$(basename "$file")"; then
        fail "$(basename "$file") differs when packaged again from the same builds"
    fi
done
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the packages"
[ "$(wc -l < "$dist/SHA256SUMS")" -eq 4 ] || fail "SHA256SUMS should list exactly the four packages"

# Every member's time is the last commit's (zip keeps even seconds).
python3 - "$epoch" "$tarball" "$zip" <(dpkg-deb --fsys-tarfile "$deb") <<'EOF' ||
import calendar, sys, tarfile, zipfile
epoch, tarball, zip_path, deb_data = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
wrong = []
for path, mode in ((tarball, "r:gz"), (deb_data, "r|")):
    with tarfile.open(path, mode) as archive:
        for member in archive:
            if member.mtime != epoch:
                wrong.append(f"{path}: {member.name} has the time {member.mtime}")
            if member.uid or member.gid:
                wrong.append(f"{path}: {member.name} is owned by {member.uid}:{member.gid}")
with zipfile.ZipFile(zip_path) as archive:
    wrong += [f"zip: {i.filename} has the time {i.date_time}" for i in archive.infolist()
              if calendar.timegm(i.date_time + (0, 0, 0)) != epoch - epoch % 2]
if wrong:
    print("\n".join(wrong[:10]), file=sys.stderr)
sys.exit(1 if wrong else 0)
EOF
    fail "an entry of an archive has another time than SOURCE_DATE_EPOCH, or another owner than root"

# --- unpacking --------------------------------------------------------------------------------

root="$work/deb-root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb could not unpack the package"
mkdir -p "$work/tar" "$work/zip"
tar -xzf "$tarball" -C "$work/tar" || fail "tar could not unpack the tarball"
python3 -m zipfile -e "$zip" "$work/zip" || fail "the zip could not be unpacked"
tar_root="$work/tar/zuviChord2-$version-linux-x86_64"
zip_root="$work/zip/zuviChord2-$version-windows-x64"

section "no build paths"
leaks="$(grep -rlaF "$ZUVI_ROOT" "$root" "$work/tar" "$work/zip")"
[ -z "$leaks" ] || fail "files name the checkout's path $ZUVI_ROOT: $leaks"

# --- Debian package ---------------------------------------------------------------------------

section "lintian"
# Exits non-zero on any error or warning, and when it cannot read the package at all.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" 2>&1 | sed 's/^/[lintian] /'
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian reports errors or warnings"

section "package fields and contents"
field() { dpkg-deb -f "$deb" "$1"; }
for expected in "Package=zuvichord2" "Version=$version" "Architecture=amd64" "Section=sound"; do
    actual="$(field "${expected%%=*}")"
    [ "$actual" = "${expected#*=}" ] || fail "control field ${expected%%=*} is \"$actual\", expected \"${expected#*=}\""
done
for library in libc6 libstdc++6 libfreetype6 libasound2; do
    field Depends | grep -qw "$library" || fail "Depends lacks $library: $(field Depends)"
done
{ dpkg-deb -I "$deb" control; cat "$root/usr/share/doc/zuvichord2/copyright"; zcat "$root/usr/share/doc/zuvichord2/changelog.gz"; } |
    grep -E '@[A-Z_]+@' && fail "a placeholder was left in the control file, the copyright file or the changelog"

expected_files=(
    /usr/bin/zuviChord2
    /usr/lib/vst3/zuviChord2_vst3.vst3/Contents/x86_64-linux/zuviChord2_vst3.so
    /usr/lib/vst/zuviChord2_vst2.so
    /usr/lib/lv2/zuviChord2_lv2.lv2/manifest.ttl
    /usr/lib/lv2/zuviChord2_lv2.lv2/dsp.ttl
    /usr/lib/lv2/zuviChord2_lv2.lv2/zuviChord2_lv2.so
    /usr/share/applications/zuvichord2.desktop
    /usr/share/icons/hicolor/scalable/apps/zuvichord2.svg
    /usr/share/man/man1/zuviChord2.1.gz
    /usr/share/doc/zuvichord2/copyright
    /usr/share/doc/zuvichord2/changelog.gz
)
for file in "${expected_files[@]}"; do
    [ -f "$root$file" ] || fail "the package lacks $file"
done
[ -x "$root/usr/bin/zuviChord2" ] || fail "/usr/bin/zuviChord2 is not executable"
dpkg-deb -c "$deb" | awk '$2 != "root/root" { print "not owned by root: " $NF; bad = 1 } END { exit bad }' ||
    fail "entries of the package are not owned by root"
outside="$(dpkg-deb -c "$deb" | awk '{ print $NF }' | grep -vE '^\./(usr/((lib|share)/)?)?$|^\./usr/(bin|lib/(vst3|vst|lv2)|share/(applications|icons|man|doc))(/|$)')"
[ -z "$outside" ] || fail "the package puts files elsewhere: $outside"
for form in zuviChord2 zuviChord2_vst2.so zuviChord2_vst3.vst3/Contents/x86_64-linux/zuviChord2_vst3.so \
            zuviChord2_lv2.lv2/zuviChord2_lv2.so; do
    file -b "$tar_root/$form" | grep -q 'ELF 64-bit.*x86-64.*stripped' || fail "$form is not a stripped x86-64 binary"
done
desktop-file-validate "$root/usr/share/applications/zuvichord2.desktop" || fail "desktop-file-validate rejects the desktop entry"
xmllint --noout "$root/usr/share/icons/hicolor/scalable/apps/zuvichord2.svg" || fail "the icon is not well-formed SVG"
for licence in "License: GPL-3" "License: OFL-1.1" "SIL OPEN FONT LICENSE Version 1.1" "Files: resources/fonts/MPLUS1-*"; do
    grep -qF "$licence" "$root/usr/share/doc/zuvichord2/copyright" || fail "copyright lacks \"$licence\""
done
zcat "$root/usr/share/doc/zuvichord2/changelog.gz" | head -1 | grep -qF "zuvichord2 ($version)" ||
    fail "the changelog's first entry is not version $version"

# The tarball carries the very same binaries, so the host checks below stand for both.
for pair in zuviChord2=/usr/bin/zuviChord2 zuviChord2_vst2.so=/usr/lib/vst/zuviChord2_vst2.so \
            zuviChord2_vst3.vst3=/usr/lib/vst3/zuviChord2_vst3.vst3 zuviChord2_lv2.lv2=/usr/lib/lv2/zuviChord2_lv2.lv2; do
    diff -r "$tar_root/${pair%%=*}" "$root${pair#*=}" >/dev/null || fail "the tarball's ${pair%%=*} differs from the package's"
done

section "hosts find the unpacked package's plug-ins"
lv2_folder="$root/usr/lib/lv2"
LV2_PATH="$lv2_folder" lv2ls | grep -qxF "urn:zuvi:zuviChord2" || fail "lv2ls does not list urn:zuvi:zuviChord2 in $lv2_folder"
"$ZUVI_ROOT/tools/check-lv2-bundle.sh" "$lv2_folder/zuviChord2_lv2.lv2" "urn:zuvi:zuviChord2" >/dev/null ||
    fail "check-lv2-bundle.sh rejects the package's LV2 bundle"
"$ZUVI_ROOT/tools/check-ardour-scan.sh" "$root/usr/lib/vst3/zuviChord2_vst3.vst3" "$root/usr/lib/vst/zuviChord2_vst2.so" \
    2> "$work/ardour.log" || { cat "$work/ardour.log" >&2; fail "Ardour's scanners do not list the package's VST3 and VST2"; }

# The host's identity, bus, state and editor checks, and one chord played with real mouse events.
readonly host_tests="HostedPluginTest.*:EndToEnd.AChordButtonPlaysItsChordIntoTheHostsMidiOutput"
host_home="$work/host-home"
mkdir -p "$host_home"
for plugin in "$root/usr/lib/vst3/zuviChord2_vst3.vst3" "$root/usr/lib/vst/zuviChord2_vst2.so" "$lv2_folder/zuviChord2_lv2.lv2"; do
    HOME="$host_home" ZUVI_SCREENSHOT_DIR="$work/screenshots" \
        "$ZUVI_BUILD/tests/host/zuvi_test_host" --plugin "$plugin" --gtest_color=no --gtest_brief=1 \
        --gtest_filter="$host_tests" || fail "the test host fails on $plugin"
done

# --- tarball ----------------------------------------------------------------------------------

section "tarball: install.sh and --uninstall"
home="$work/home"
mkdir -p "$home/.vst3/Other.vst3" "$home/.config/zuvi/zuviChord2" "$home/.local/bin"
touch "$home/.vst3/Other.vst3/other" "$home/.config/zuvi/zuviChord2/CMaj.mid" "$home/.local/bin/other-program"
listing() { (cd "$home" && find . | sort); }
before="$(listing)"

installed_by_tarball=(
    .vst3/zuviChord2_vst3.vst3/Contents/x86_64-linux/zuviChord2_vst3.so
    .vst/zuviChord2_vst2.so
    .lv2/zuviChord2_lv2.lv2/manifest.ttl
    .lv2/zuviChord2_lv2.lv2/zuviChord2_lv2.so
    .local/bin/zuviChord2
    .local/share/applications/zuvichord2.desktop
    .local/share/icons/hicolor/scalable/apps/zuvichord2.svg
)
for run in first again; do
    env -u XDG_DATA_HOME HOME="$home" "$tar_root/install.sh" >/dev/null || fail "install.sh ($run) failed"
    for file in "${installed_by_tarball[@]}"; do
        [ -f "$home/$file" ] || fail "install.sh ($run) did not install ~/$file"
    done
done
cmp -s "$home/.vst/zuviChord2_vst2.so" "$tar_root/zuviChord2_vst2.so" || fail "install.sh copied another VST2 than the tarball's"
[ -x "$home/.local/bin/zuviChord2" ] || fail "~/.local/bin/zuviChord2 is not executable"
desktop-file-validate "$home/.local/share/applications/zuvichord2.desktop" || fail "desktop-file-validate rejects the installed desktop entry"
LV2_PATH="$home/.lv2" lv2ls | grep -qxF "urn:zuvi:zuviChord2" || fail "lv2ls does not find the LV2 installed in ~/.lv2"

env -u XDG_DATA_HOME HOME="$home" "$tar_root/install.sh" --uninstall >/dev/null || fail "install.sh --uninstall failed"
after="$(listing)"
[ "$before" = "$after" ] || fail "install.sh --uninstall did not leave the home as it was: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]' | tr '\n' ' ')"

# --- Windows installer, under Wine ------------------------------------------------------------

section "Windows installer under Wine"
prefix="$ZUVI_BUILD_WINDOWS/wine-prefix-installer"
rm -rf "$prefix" "$prefix.lock"
wine() { bash "$ZUVI_ROOT/tools/wine-run.sh" --prefix "$prefix" "$@"; }
wineserver_wait() {
    local wineserver=/usr/lib/wine/wineserver64
    [ -x "$wineserver" ] || wineserver="$(command -v wineserver)"
    WINEPREFIX="$prefix" timeout 300 "$wineserver" --wait
}
c="$prefix/drive_c"
readonly uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\zuviChord2'

# registry_value <key> <name>: the value's data as reg.exe shows it, or nothing.
registry_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print }'
}

# installed_files <VST2 folder, Unix path>: what the installer puts on the disk.
installed_files() {
    echo "$c/Program Files/Common Files/VST3/zuviChord2_vst3.vst3/Contents/x86_64-win/zuviChord2_vst3.vst3"
    echo "$1/zuviChord2_vst2.dll"
    echo "$c/Program Files/zuvi/zuviChord2/zuviChord2.exe"
    echo "$c/Program Files/zuvi/zuviChord2/uninstall.exe"
    echo "$c/Program Files/zuvi/zuviChord2/LICENSE.txt"
    echo "$c/ProgramData/Microsoft/Windows/Start Menu/Programs/zuviChord2.lnk"
}

# check_installed <VST2 folder, Windows path> <VST2 folder, Unix path> <what>
check_installed() {
    local windows_vst2="$1" unix_vst2="$2" what="$3" file
    while IFS= read -r file; do
        [ -f "$file" ] || fail "$what: ${file#"$c"/} is not installed"
    done < <(installed_files "$unix_vst2")
    cmp -s "$unix_vst2/zuviChord2_vst2.dll" "$zip_root/zuviChord2_vst2.dll" || fail "$what: the installed VST2 is not the zip's"
    cmp -s "$c/Program Files/zuvi/zuviChord2/zuviChord2.exe" "$zip_root/zuviChord2.exe" || fail "$what: the installed program is not the zip's"
    cmp -s "$c/Program Files/Common Files/VST3/zuviChord2_vst3.vst3/Contents/x86_64-win/zuviChord2_vst3.vst3" \
        "$zip_root/zuviChord2_vst3.vst3/Contents/x86_64-win/zuviChord2_vst3.vst3" || fail "$what: the installed VST3 is not the zip's"

    local install_folder='C:\Program Files\zuvi\zuviChord2' expected name actual
    for expected in \
        "DisplayName=zuviChord2" \
        "Publisher=zuvi" \
        "DisplayVersion=$version" \
        "InstallLocation=$install_folder" \
        "UninstallString=\"$install_folder\\uninstall.exe\"" \
        "QuietUninstallString=\"$install_folder\\uninstall.exe\" /S" \
        "Vst2Folder=$windows_vst2"; do
        name="${expected%%=*}"
        actual="$(registry_value "$uninstall_key" "$name")"
        [ "$actual" = "${expected#*=}" ] || fail "$what: uninstall entry $name is \"$actual\", expected \"${expected#*=}\""
    done
    # At least what the three forms take, in KiB.
    local size minimum
    size="$(( $(registry_value "$uninstall_key" EstimatedSize) ))"
    minimum="$(du -skL "$zip_root/zuviChord2_vst3.vst3" "$zip_root/zuviChord2_vst2.dll" "$zip_root/zuviChord2.exe" | awk '{ s += $1 } END { print int(s * 0.9) }')"
    [ "$size" -ge "$minimum" ] || fail "$what: EstimatedSize is $size KiB, the forms take $minimum KiB or more"
}

# uninstall <VST2 folder, Unix path> <what>: runs the registered silent uninstaller, as Windows
# would, and waits (bounded) for it: it copies itself to the temporary folder and returns at once.
uninstall() {
    local unix_vst2="$1" what="$2" quiet file
    quiet="$(registry_value "$uninstall_key" QuietUninstallString)"
    [ -n "$quiet" ] || { fail "$what: no QuietUninstallString to uninstall with"; return; }
    local program="${quiet%\" /S}"
    wine "${program#\"}" /S || fail "$what: the uninstaller failed to start"
    for _ in $(seq 1 300); do
        [ -e "$c/Program Files/zuvi/zuviChord2/uninstall.exe" ] || break
        sleep 1
    done
    wineserver_wait || fail "$what: Wine's programs did not end within 300 s"
    while IFS= read -r file; do
        [ ! -e "$file" ] || fail "$what: the uninstaller left ${file#"$c"/}"
    done < <(installed_files "$unix_vst2")
    [ ! -e "$c/Program Files/zuvi" ] || fail "$what: the uninstaller left C:\\Program Files\\zuvi"
    [ ! -e "$c/Program Files/Common Files/VST3/zuviChord2_vst3.vst3" ] || fail "$what: the uninstaller left the VST3 bundle folder"
    ! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "$what: the uninstall entry is still there"
    [ -f "$exported_chord" ] || fail "$what: the uninstaller removed an exported chord"
}

# The musician's own files, which no uninstaller may touch.
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion' >/dev/null 2>&1 || fail "Wine could not make its prefix in $prefix"
exported_chord="$c/ProgramData/zuvi/zuviChord2_vst3/CMaj.mid"
mkdir -p "$(dirname "$exported_chord")"
echo "MThd" > "$exported_chord"

echo "VST2 folder by default"
default_vst2="$c/Program Files/VSTPlugins"
wine "$setup" /S || fail "the installer failed (default VST2 folder)"
check_installed 'C:\Program Files\VSTPlugins' "$default_vst2" "default VST2 folder"

vst3_dll='C:\Program Files\Common Files\VST3\zuviChord2_vst3.vst3\Contents\x86_64-win\zuviChord2_vst3.vst3'
ZUVI_SCREENSHOT_DIR="$work/screenshots-windows" \
    wine "$ZUVI_BUILD_WINDOWS/tests/host/zuvi_test_host.exe" --plugin "$vst3_dll" \
    --gtest_color=no --gtest_brief=1 --gtest_filter="$host_tests" ||
    fail "the Windows test host fails on the installed VST3"

uninstall "$default_vst2" "default VST2 folder"
[ ! -e "$default_vst2" ] || fail "the uninstaller left the VST2 folder it made"

echo "VST2 folder from HKLM\\SOFTWARE\\VST\\VSTPluginsPath, installed twice"
hosts_vst2="$c/Program Files/Steinberg/VstPlugins"
mkdir -p "$hosts_vst2"
touch "$hosts_vst2/Other.dll"
wine reg add 'HKLM\SOFTWARE\VST' /v VSTPluginsPath /t REG_SZ /d 'C:\Program Files\Steinberg\VstPlugins\' /f >/dev/null ||
    fail "could not set VSTPluginsPath"
for run in first second; do
    wine "$setup" /S || fail "the installer failed ($run run, host's VST2 folder)"
    check_installed 'C:\Program Files\Steinberg\VstPlugins' "$hosts_vst2" "host's VST2 folder, $run run"
    [ ! -e "$default_vst2" ] || fail "host's VST2 folder, $run run: the installer made the default VST2 folder too"
done
[ "$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null | tr -d '\r' | grep -c 'zuviChord2$')" -eq 1 ] ||
    fail "installing twice left more than one uninstall entry"
uninstall "$hosts_vst2" "host's VST2 folder"
[ -f "$hosts_vst2/Other.dll" ] || fail "the uninstaller removed another plug-in of the host's VST2 folder"

wineserver_wait

if [ "$failures" -ne 0 ]; then
    echo "check-packages: $failures check(s) failed" >&2
    exit 1
fi
echo "check-packages: the packages of zuviChord2 $version install, load, play and leave cleanly"
