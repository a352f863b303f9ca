#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the game as a player would get it and starts it from an empty folder:
# - installs build/ into a temporary prefix (DESTDIR, prefix /usr) and checks the installed
#   tree: executable, data, desktop entry (desktop-file-validate), AppStream metainfo
#   (appstreamcli validate --pedantic), icons, manual page (rendered by man without a warning),
#   licences;
# - starts the installed game from an empty temporary folder on a private Xvfb display, sees
#   its title screen with its name and version, quits it with Escape and expects status 0 and no
#   exception, with the end-to-end tests' own steps (build/quarantide_title_and_quit);
# - builds the Debian package from debian/ (scripts/package.sh), checks its name, fields,
#   dependencies and file list with dpkg-deb, runs lintian --pedantic on it (no tag but those
#   debian/quarantide.lintian-overrides gives a reason for), unpacks it elsewhere with dpkg -x
#   beside the font of fonts-lato, which it links to, and plays it the same way from there.
# Needs build/ configured with the tests (scripts/test.sh makes it); exits non-zero on the first
# failure.
set -euo pipefail
# shellcheck source=scripts/setup.sh
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$QUARANTIDE_ROOT"
ensure_packages lintian fonts-lato

# The game runs on a display of its own, so that no other window can be taken for its window.
if [ -z "${QUARANTIDE_INSTALL_DISPLAY:-}" ]; then
    export QUARANTIDE_INSTALL_DISPLAY=1
    on_private_display bash "$0" "$@"
    exit
fi
export ALSOFT_DRIVERS=null

# The identity CMakeLists.txt sets.
version=$(sed -n 's/^project(Quarantide VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
homepage=$(sed -n 's/^project(Quarantide .*HOMEPAGE_URL "\([^"]*\)".*/\1/p' CMakeLists.txt)
contact=$(sed -n 's/^set(QUARANTIDE_CONTACT "\(.*\)")$/\1/p' CMakeLists.txt)
if [ -z "$version" ] || [ -z "$homepage" ] || [ -z "$contact" ]; then
    echo "test-install: no version, homepage or contact in CMakeLists.txt" >&2
    exit 1
fi
# Where Debian's fonts-lato puts the font the package links to.
system_font=/usr/share/fonts/truetype/lato/Lato-Regular.ttf
arch=$(dpkg --print-architecture)
work=$(mktemp -d /tmp/quarantide-install-XXXXXX)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "test-install: $*" >&2
    exit 1
}

# Checks the installed tree under the prefix $1 (a DESTDIR install or an unpacked package); $2 is
# "copy" where the tree holds the game's own font and its bin/ link, "debian" for Debian's
# package, which links the font to fonts-lato's and keeps to games/.
check_tree() {
    local prefix=$1 kind=$2 data=$1/share/games/quarantide
    [ -x "$prefix/games/quarantide" ] || fail "no executable games/quarantide under $prefix"
    if [ "$kind" = copy ]; then
        [ "$(readlink "$prefix/bin/quarantide")" = "../games/quarantide" ] || fail "bin/quarantide is no link to the game"
    else
        [ ! -e "$prefix/bin/quarantide" ] || fail "Debian's package installs bin/quarantide beside games/"
        local font=$data/assets/fonts/sansation.ttf
        [ -L "$font" ] || fail "$font is no link to fonts-lato's font"
        [ "$(realpath -m "$font")" = "$(realpath -m "$prefix/..$system_font")" ] ||
            fail "$font links to $(readlink "$font"), not to $system_font"
    fi
    local file tree=(assets TileMap.txt)
    if [ -d maps ]; then
        tree+=(maps)
    fi
    while IFS= read -r file; do
        case "$file" in
        assets/fonts/LICENSE-*)
            if [ "$kind" = copy ]; then
                [ -f "$prefix/share/doc/quarantide/${file##*/}" ] || fail "licence $file not installed"
            else
                [ ! -e "$prefix/share/doc/quarantide/${file##*/}" ] || fail "licence $file installed without its font"
            fi
            ;;
        *) cmp -s "$file" "$data/$file" || fail "$file missing or different in $data" ;;
        esac
    done < <(find "${tree[@]}" -type f | sort)
    cmp -s debian/copyright "$prefix/share/doc/quarantide/copyright" || fail "no copyright file, or another one"

    local desktop=$prefix/share/applications/quarantide.desktop
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
    grep -qx 'Exec=quarantide' "$desktop" || fail "the desktop entry does not start quarantide"
    grep -qx 'Icon=quarantide' "$desktop" || fail "the desktop entry names no quarantide icon"

    local metainfo=$prefix/share/metainfo/io.github.quarantide.Quarantide.metainfo.xml
    [ -f "$metainfo" ] || fail "no AppStream metainfo $metainfo"
    appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli rejects $metainfo"
    grep -q "<release version=\"$version\" date=\"[0-9-]*\">" "$metainfo" ||
        fail "the metainfo's newest release is not version $version"
    grep -qF "<url type=\"homepage\">$homepage</url>" "$metainfo" || fail "the metainfo's homepage is not $homepage"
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
    grep -qF "$contact" <<<"$text" || fail "the manual page does not name $contact"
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
check_tree "$work/destdir/usr" copy
[ "$("$work/destdir/usr/bin/quarantide" --version)" = "quarantide $version" ] ||
    fail "the installed game's --version does not say quarantide $version"
play_installed "$work/destdir/usr/bin/quarantide"

echo "== Debian package"
bash scripts/package.sh >"$work/package.log" 2>&1 || {
    tail -n 40 "$work/package.log" >&2
    fail "scripts/package.sh could not build the package"
}
grep -n -i -E 'warning:|cmake warning' "$work/package.log" && fail "the package's build warns"
package=build-package/quarantide_${version}_${arch}.deb
[ -f "$package" ] || fail "no package $package (found: $(ls build-package))"
field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = quarantide ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "package version $(field Version), not $version"
[ "$(field Architecture)" = "$arch" ] || fail "package architecture $(field Architecture)"
[ "$(field Section)" = games ] || fail "package section $(field Section)"
[ "$(field Maintainer)" = "$contact" ] || fail "package maintainer $(field Maintainer), not $contact"
[ "$(field Homepage)" = "$homepage" ] || fail "package homepage $(field Homepage), not $homepage"

# Every shared library the game needs comes from a package it depends on; no development package.
depends=$(field Depends)
echo "Depends: $depends"
grep -q -- '-dev\b' <<<"$depends" && fail "the package depends on a development package"
depends_names=" $(sed -e 's/([^)]*)//g' -e 's/[,|]/ /g' <<<"$depends" | tr -s ' ') "
dpkg-deb -x "$package" "$work/unpacked"
while read -r soname; do
    owners=$(dpkg -S "*/$soname" 2>/dev/null | cut -d: -f1 | tr ',' ' ' | tr -s ' ')
    [ -n "$owners" ] || fail "no Debian package holds $soname"
    found=""
    for owner in $owners; do
        [[ "$depends_names" == *" $owner "* ]] && found=$owner
    done
    [ -n "$found" ] || fail "$soname comes from $owners, which the package does not depend on"
done < <(readelf -d "$work/unpacked/usr/games/quarantide" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for runtime in libsfml-graphics2.5 libsfml-window2.5 libsfml-audio2.5 libsfml-system2.5 libc6 libstdc++6 fonts-lato; do
    [[ "$depends_names" == *" $runtime "* ]] || fail "the package does not depend on $runtime"
done
dpkg -L fonts-lato | grep -qx "$system_font" || fail "fonts-lato holds no $system_font"

dpkg-deb -c "$package" | awk '{print $6}' >"$work/contents"
for path in ./usr/games/quarantide ./usr/share/games/quarantide/TileMap.txt \
    ./usr/share/games/quarantide/assets/textures/zombie.png ./usr/share/games/quarantide/assets/fonts/sansation.ttf \
    ./usr/share/applications/quarantide.desktop ./usr/share/metainfo/io.github.quarantide.Quarantide.metainfo.xml \
    ./usr/share/man/man6/quarantide.6.gz ./usr/share/doc/quarantide/copyright ./usr/share/doc/quarantide/changelog.gz \
    ./usr/share/icons/hicolor/48x48/apps/quarantide.png; do
    grep -qx -- "$path" "$work/contents" || fail "the package lacks $path"
done
grep -v -e '^\./usr/' -e '^\./$' "$work/contents" && fail "the package installs outside /usr"

# Debian's checks of the package, the pedantic ones and the information tags included: every tag
# left is overridden in debian/quarantide.lintian-overrides, with its reason.
lintian --pedantic --display-info --display-experimental --fail-on error,warning,info,pedantic \
    "build-package/quarantide_${version}_${arch}.changes" >"$work/lintian" 2>&1 || {
    cat "$work/lintian" >&2
    fail "lintian reports on the package"
}
grep -E '^[EWIPX]: ' "$work/lintian" && fail "lintian reports on the package"

# The unpacked package lies in a folder of its own, beside the font that fonts-lato would bring:
# the game finds its data from there.
mkdir -p "$work/unpacked$(dirname "$system_font")"
cp "$system_font" "$work/unpacked$system_font"
check_tree "$work/unpacked/usr" debian
play_installed "$work/unpacked/usr/games/quarantide"
echo "test-install: all checks passed"
