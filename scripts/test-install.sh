#!/usr/bin/env bash
# Installs the game as a player would get it and starts it from an empty folder:
# - installs build/ into a temporary prefix (DESTDIR, prefix /usr) and checks the installed
#   tree: executable, data, desktop entry (desktop-file-validate), AppStream metainfo
#   (appstreamcli validate), icons, manual page (rendered by man without a warning), licences;
# - starts the installed game from an empty temporary folder on a private Xvfb display, sees
#   its title screen with its name and version, quits it with Escape and expects status 0 and no
#   exception, with the end-to-end tests' own steps (build/quarantide_title_and_quit);
# - builds the Debian package with CPack, checks its name, fields, dependencies and file list
#   with dpkg-deb, unpacks it elsewhere with dpkg -x and plays it the same way from there.
# Needs build/ configured with the tests (scripts/test.sh makes it); exits non-zero on the first
# failure.
set -euo pipefail
# shellcheck source=scripts/setup.sh
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$QUARANTIDE_ROOT"

# The game runs on a display of its own, so that no other window can be taken for its window.
if [ -z "${QUARANTIDE_INSTALL_DISPLAY:-}" ]; then
    export QUARANTIDE_INSTALL_DISPLAY=1
    on_private_display bash "$0" "$@"
    exit
fi
export ALSOFT_DRIVERS=null

version=$(sed -n 's/^project(Quarantide VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
work=$(mktemp -d /tmp/quarantide-install-XXXXXX)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "test-install: $*" >&2
    exit 1
}

# Checks the installed tree under the prefix $1 (a DESTDIR install or an unpacked package).
check_tree() {
    local prefix=$1 data=$1/share/games/quarantide
    [ -x "$prefix/games/quarantide" ] || fail "no executable games/quarantide under $prefix"
    [ "$(readlink "$prefix/bin/quarantide")" = "../games/quarantide" ] || fail "bin/quarantide is no link to the game"
    local file tree=(assets TileMap.txt)
    if [ -d maps ]; then
        tree+=(maps)
    fi
    while IFS= read -r file; do
        case "$file" in
        assets/fonts/LICENSE-*) [ -f "$prefix/share/doc/quarantide/${file##*/}" ] || fail "licence $file not installed" ;;
        *) cmp -s "$file" "$data/$file" || fail "$file missing or different in $data" ;;
        esac
    done < <(find "${tree[@]}" -type f | sort)
    [ -f "$prefix/share/doc/quarantide/copyright" ] || fail "no copyright file"

    local desktop=$prefix/share/applications/quarantide.desktop
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
    grep -qx 'Exec=quarantide' "$desktop" || fail "the desktop entry does not start quarantide"
    grep -qx 'Icon=quarantide' "$desktop" || fail "the desktop entry names no quarantide icon"

    local metainfo=$prefix/share/metainfo/io.github.quarantide.Quarantide.metainfo.xml
    [ -f "$metainfo" ] || fail "no AppStream metainfo $metainfo"
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
    grep -q "<release version=\"$version\" date=\"[0-9-]*\"/>" "$metainfo" ||
        fail "the metainfo's release is not version $version"
    grep -q '<launchable type="desktop-id">quarantide.desktop</launchable>' "$metainfo" ||
        fail "the metainfo does not launch the desktop entry"

    local sizes=0 icon size
    for icon in "$prefix"/share/icons/hicolor/*/apps/quarantide.png; do
        [ -f "$icon" ] || continue
        size=$(identify -format '%wx%h' "$icon")
        [[ "$icon" == */"$size"/apps/* ]] || fail "$icon is $size"
        sizes=$((sizes + 1))
    done
    [ "$sizes" -ge 3 ] || fail "only $sizes icon sizes installed"

    local page=$prefix/share/man/man6/quarantide.6.gz text
    [ -f "$page" ] || fail "no manual page $page"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$work/man-warnings") ||
        fail "man cannot render $page"
    if [ -s "$work/man-warnings" ]; then
        cat "$work/man-warnings" >&2
        fail "man warns about $page"
    fi
    local section
    for section in NAME SYNOPSIS DESCRIPTION "HOW TO PLAY" "MAP FORMAT" FILES "EXIT STATUS"; do
        grep -qx "$section" <<<"$text" || fail "the manual page has no $section section"
    done
    grep -q "Quarantide $version" <<<"$text" || fail "the manual page does not give version $version"
}

# Starts the game $1 from an empty folder, sees its title screen and quits it with Escape.
play_installed() {
    local game=$1 folder
    folder=$(mktemp -d "$work/empty-XXXXXX")
    build/quarantide_title_and_quit "$game" "$folder" || fail "$game did not show its title and quit cleanly"
    [ -z "$(ls -A "$folder")" ] || fail "the game wrote into its working folder"
}

echo "== Install into a temporary prefix"
cmake --build build -j2 --target quarantide quarantide_manpage quarantide_title_and_quit
DESTDIR="$work/destdir" cmake --install build --prefix /usr >/dev/null
check_tree "$work/destdir/usr"
[ "$("$work/destdir/usr/bin/quarantide" --version)" = "quarantide $version" ] ||
    fail "the installed game's --version does not say quarantide $version"
play_installed "$work/destdir/usr/bin/quarantide"

echo "== Debian package"
(cd build && cpack -G DEB -B "$work/package" >/dev/null)
package=$work/package/quarantide_${version}_${arch}.deb
[ -f "$package" ] || fail "no package $package (found: $(ls "$work/package"))"
field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = quarantide ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "package version $(field Version), not $version"
[ "$(field Architecture)" = "$arch" ] || fail "package architecture $(field Architecture)"
[ "$(field Section)" = games ] || fail "package section $(field Section)"

# Every shared library the game needs comes from a package it depends on; no development package.
depends=$(field Depends)
echo "Depends: $depends"
grep -q -- '-dev\b' <<<"$depends" && fail "the package depends on a development package"
depends_names=" $(sed -e 's/([^)]*)//g' -e 's/[,|]/ /g' <<<"$depends" | tr -s ' ') "
while read -r soname; do
    owners=$(dpkg -S "*/$soname" 2>/dev/null | cut -d: -f1 | tr ',' ' ' | tr -s ' ')
    [ -n "$owners" ] || fail "no Debian package holds $soname"
    found=""
    for owner in $owners; do
        [[ "$depends_names" == *" $owner "* ]] && found=$owner
    done
    [ -n "$found" ] || fail "$soname comes from $owners, which the package does not depend on"
done < <(readelf -d build/quarantide | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for runtime in libsfml-graphics2.5 libsfml-window2.5 libsfml-audio2.5 libsfml-system2.5 libc6 libstdc++6; do
    [[ "$depends_names" == *" $runtime "* ]] || fail "the package does not depend on $runtime"
done

dpkg-deb -c "$package" | awk '{print $6}' >"$work/contents"
for path in ./usr/games/quarantide ./usr/bin/quarantide ./usr/share/games/quarantide/TileMap.txt \
    ./usr/share/games/quarantide/assets/textures/zombie.png ./usr/share/applications/quarantide.desktop \
    ./usr/share/metainfo/io.github.quarantide.Quarantide.metainfo.xml \
    ./usr/share/man/man6/quarantide.6.gz ./usr/share/doc/quarantide/copyright \
    ./usr/share/doc/quarantide/LICENSE-sansation.txt ./usr/share/icons/hicolor/48x48/apps/quarantide.png; do
    grep -qx -- "$path" "$work/contents" || fail "the package lacks $path"
done
grep -v -e '^\./usr/' -e '^\./$' "$work/contents" && fail "the package installs outside /usr"

# The unpacked package lies in a folder of its own: the game finds its data from there.
dpkg -x "$package" "$work/unpacked"
check_tree "$work/unpacked/usr"
play_installed "$work/unpacked/usr/games/quarantide"
echo "test-install: all checks passed"
