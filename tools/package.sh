#!/usr/bin/env bash
# Makes the packages a musician installs, from the Linux and Windows builds (built first when
# missing or out of date), into dist/ (or $ZUVI_DIST):
#
#   zuviChord2-<version>-windows-x64-setup.exe   the Windows installer (NSIS)
#   zuviChord2-<version>-windows-x64.zip         the three Windows forms, where they go, the licences
#   zuvichord2_<version>_amd64.deb               the Debian package
#   zuviChord2-<version>-linux-x86_64.tar.gz     the four Linux forms, the licences and install.sh
#   SHA256SUMS                                   over the four
#
# The version is the CMake project's. Packaging the same builds again gives the same bytes: every
# time inside is SOURCE_DATE_EPOCH (by default the last commit's time), entries are sorted, and
# owners are root. packaging/ holds the sources of what is made here.
set -euo pipefail
source "$(dirname "$0")/common.sh"

dist="${ZUVI_DIST:-$ZUVI_ROOT/dist}"
packaging="$ZUVI_ROOT/packaging"

# tools/common.sh set SOURCE_DATE_EPOCH to the last commit's time, unless it was set already.
[ -n "${SOURCE_DATE_EPOCH:-}" ] || { echo "package: SOURCE_DATE_EPOCH is not set and git cannot tell" >&2; exit 1; }
export TZ=UTC LC_ALL=C.UTF-8
umask 022

# The Debian package's maintainer, also named in its changelog and copyright file.
maintainer="${ZUVI_MAINTAINER:-zuvi <zuvi@example.org>}"

stage "install packages" "$ZUVI_ROOT/tools/install-deps.sh"
stage "build" build_main
stage "windows build" build_windows

# project(zuviChord2 VERSION x.y.z) in CMakeLists.txt, as both builds configured it.
project_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}
version="$(project_version "$ZUVI_BUILD")"
windows_version="$(project_version "$ZUVI_BUILD_WINDOWS")"
if [ -z "$version" ] || [ "$version" != "$windows_version" ]; then
    echo "package: the builds disagree on the version (Linux \"$version\", Windows \"$windows_version\")" >&2
    exit 1
fi

setup_name="zuviChord2-$version-windows-x64-setup.exe"
zip_name="zuviChord2-$version-windows-x64.zip"
deb_name="zuvichord2_${version}_amd64.deb"
tarball_name="zuviChord2-$version-linux-x86_64.tar.gz"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# fill <template> <output>: the template with @VERSION@, @MAINTAINER@ and @DATE@ filled in.
fill() {
    sed -e "s/@VERSION@/$version/g" -e "s/@MAINTAINER@/$maintainer/g" \
        -e "s/@DATE@/$(date -R -d "@$SOURCE_DATE_EPOCH")/g" "$1" > "$2"
}

# Text files for Windows: CRLF line ends, so that any editor shows them right.
to_crlf() { sed 's/$/\r/' "$1" > "$2"; }

# Fixed modes (programs and folders 755, the rest 644) and times, so that nothing of this machine
# or this run reaches the archives.
normalise() {
    chmod -R u+rwX,go+rX,go-w "$1"
    find "$1" -type f ! -name '*.exe' ! -name 'zuviChord2' ! -name 'install.sh' -exec chmod 644 {} +
    find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# strip_linux <file>: as Debian strips what it packages (dh_strip).
strip_linux() { strip --remove-section=.comment --remove-section=.note --strip-unneeded "$1"; }
strip_windows() { x86_64-w64-mingw32-strip --strip-unneeded "$1"; }

# --- the Linux forms, stripped: the same files go into the Debian package and the tarball ----

linux="$work/linux"
mkdir -p "$linux"
cp -R "$(vst3_bundle)" "$(lv2_bundle)" "$linux/"
cp "$(vst2_library)" "$(standalone_program)" "$linux/"
while IFS= read -r -d '' file; do
    strip_linux "$file"
done < <(find "$linux" -type f \( -name '*.so' -o -name zuviChord2 \) -print0)

# --- the Windows forms ------------------------------------------------------------------------

windows="$work/windows"
mkdir -p "$windows"
cp -R "$(windows_vst3_bundle)" "$windows/"
cp "$(windows_vst2_library)" "$(windows_program)" "$windows/"
while IFS= read -r -d '' file; do
    strip_windows "$file"
done < <(find "$windows" -type f \( -name '*.dll' -o -name '*.exe' -o -path '*/x86_64-win/*' \) -print0)
to_crlf "$ZUVI_ROOT/LICENSE" "$windows/LICENSE.txt"
for font_licence in "$ZUVI_ROOT"/resources/fonts/LICENSE-*.txt; do
    to_crlf "$font_licence" "$windows/$(basename "$font_licence")"
done

# --- Windows installer ------------------------------------------------------------------------

installer="$work/installer"
cp -R "$windows" "$installer"
# The VST3 bundle's files for the installer, in a fixed order.
(
    cd "$installer"
    find zuviChord2_vst3.vst3 -type d | sort | while IFS= read -r folder; do
        files="$(find "$folder" -maxdepth 1 -type f | sort)"
        [ -n "$files" ] || continue
        printf 'SetOutPath "$COMMONFILES64\\VST3\\%s"\n' "${folder//\//\\}"
        printf '%s\n' "$files" | while IFS= read -r file; do
            printf 'File "${STAGE}/%s"\n' "$file"
        done
    done
) > "$installer/vst3-files.nsh"
normalise "$installer"
makensis -V2 -NOCD -DVERSION="$version" -DSTAGE="$installer" -DOUTFILE="$work/$setup_name" \
    "$packaging/windows/zuviChord2.nsi"

# --- Windows zip ------------------------------------------------------------------------------

zip_root="$work/zip/zuviChord2-$version-windows-x64"
mkdir -p "$zip_root"
cp -R "$windows"/. "$zip_root/"
fill "$packaging/windows/WHERE-TO-COPY.txt" "$work/where.txt"
to_crlf "$work/where.txt" "$zip_root/WHERE-TO-COPY.txt"
normalise "$work/zip"
python3 "$ZUVI_ROOT/tools/reproducible_zip.py" "$work/$zip_name" "$zip_root"

# --- Debian package ---------------------------------------------------------------------------

root="$work/deb"
doc="$root/usr/share/doc/zuvichord2"
mkdir -p "$root/usr/lib/vst3" "$root/usr/lib/vst" "$root/usr/lib/lv2" "$root/usr/bin" \
         "$root/usr/share/applications" "$root/usr/share/icons/hicolor/scalable/apps" \
         "$root/usr/share/man/man1" "$doc" "$root/DEBIAN"
cp -R "$linux/zuviChord2_vst3.vst3" "$root/usr/lib/vst3/"
cp "$linux/zuviChord2_vst2.so" "$root/usr/lib/vst/"
cp -R "$linux/zuviChord2_lv2.lv2" "$root/usr/lib/lv2/"
cp "$linux/zuviChord2" "$root/usr/bin/"
cp "$packaging/debian/zuvichord2.desktop" "$root/usr/share/applications/"
cp "$packaging/common/zuvichord2.svg" "$root/usr/share/icons/hicolor/scalable/apps/"
gzip -9n < "$packaging/debian/zuviChord2.1" > "$root/usr/share/man/man1/zuviChord2.1.gz"
fill "$packaging/debian/changelog.in" "$work/changelog"
gzip -9n < "$work/changelog" > "$doc/changelog.gz"

# The copyright file carries the fonts' licence (the OFL, which Debian does not ship) in full.
ofl_text="$(sed -n '/^SIL OPEN FONT LICENSE/,$p' "$ZUVI_ROOT/resources/fonts/LICENSE-NotoSansCJK.txt" |
            sed -e 's/^$/./' -e 's/^/ /')"
fill "$packaging/debian/copyright.in" "$work/copyright"
awk -v text="$ofl_text" '$0 == "@OFL_TEXT@" { print text; next } { print }' "$work/copyright" > "$doc/copyright"

# Depends, from the libraries the binaries link against.
mkdir -p "$work/shlibdeps/debian"
printf 'Source: zuvichord2\n\nPackage: zuvichord2\nArchitecture: amd64\n' > "$work/shlibdeps/debian/control"
mapfile -t binaries < <(find "$root/usr" -type f \( -name '*.so' -o -path '*/usr/bin/*' \) | sort)
depends="$(cd "$work/shlibdeps" && dpkg-shlibdeps -O "${binaries[@]}" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')"
[ -n "$depends" ] || { echo "package: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

normalise "$root"
# In KiB, as dpkg-gencontrol counts it: each file rounded up, one per folder.
installed_size="$(find "$root" -path "$root/DEBIAN" -prune -o -mindepth 1 -printf '%y %s\n' |
                  awk '$1 == "f" { total += int(($2 + 1023) / 1024); next } { total += 1 } END { print total }')"
fill "$packaging/debian/control.in" "$work/control"
sed -e "s/@INSTALLED_SIZE@/$installed_size/" -e "s/@DEPENDS@/$depends/" "$work/control" > "$root/DEBIAN/control"
(cd "$root" && find usr -type f | sort | xargs md5sum) > "$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
touch -d "@$SOURCE_DATE_EPOCH" "$root/DEBIAN" "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
dpkg-deb --root-owner-group -Zxz --build "$root" "$work/$deb_name" >/dev/null

# --- Linux tarball ----------------------------------------------------------------------------

tar_folder="zuviChord2-$version-linux-x86_64"
tar_root="$work/tar/$tar_folder"
mkdir -p "$tar_root"
cp -R "$linux"/. "$tar_root/"
cp "$ZUVI_ROOT/LICENSE" "$ZUVI_ROOT"/resources/fonts/LICENSE-*.txt "$packaging/common/zuvichord2.svg" "$tar_root/"
cp "$packaging/linux/install.sh" "$tar_root/"
normalise "$work/tar"
tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --format=gnu \
    -C "$work/tar" -cf - "$tar_folder" | gzip -9n > "$work/$tarball_name"

# --- dist/ ------------------------------------------------------------------------------------

mkdir -p "$dist"
packages=("$setup_name" "$zip_name" "$deb_name" "$tarball_name")
for name in "${packages[@]}"; do
    mv "$work/$name" "$dist/$name"
done
(cd "$dist" && sha256sum "${packages[@]}" > SHA256SUMS)

echo
echo "Packages of zuviChord2 $version in $dist:"
(cd "$dist" && ls -l "${packages[@]}" SHA256SUMS | awk '{ printf "  %10d  %s\n", $5, $NF }')
