#!/usr/bin/env bash
# Packs the build as a Debian package, unpacks it into a scratch root and starts the program the
# way a desktop would: the installed desktop entry's command, from an unrelated folder, for a
# user with a fresh home. The window must appear, carry the entry's window class, and the
# diagnostic files must land in that user's data folder.
# Usage: deb_test.sh <build dir>
set -euo pipefail
self=$(realpath "${BASH_SOURCE[0]}")

fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "${1:-}" = --under-x ]; then
    unset QT_QPA_PLATFORM
    env -u XDG_DATA_HOME HOME="$DEB_HOME" PATH="$DEB_ROOT/usr/bin:$PATH" sh -c "exec $DEB_EXEC" &
    pid=$!
    trap 'kill $pid 2>/dev/null && wait $pid 2>/dev/null || true' EXIT
    wid=$(timeout 60 xdotool search --sync --name "Демонстрационная программа привязки на местности" |
        head -n 1) || fail "main window did not appear"
    class=$(xprop -id "$wid" WM_CLASS)
    [[ "$class" == *"\"$DEB_WM_CLASS\""* ]] || fail "window class $class, desktop entry wants $DEB_WM_CLASS"
    data=$DEB_HOME/.local/share/terrain-demo
    [ "$(stat -c %s "$data/1.txt")" = 118104 ] || fail "1.txt in the data folder has the wrong size"
    [ -f "$data/2.txt" ] && [ ! -s "$data/2.txt" ] || fail "2.txt missing from the data folder or not empty"
    cmp -s "$data/craft.bmp" "$DEB_ROOT/usr/share/terrain-demo/craft.bmp" || fail "craft.bmp not copied"
    [ -z "$(ls -A .)" ] || fail "files written into the folder it was started from: $(ls -A .)"
    kill -0 $pid 2>/dev/null || fail "the program ended"
    exit 0
fi

build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >/dev/null
debs=("$work"/pkg/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made ${debs[*]}"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = terrain-demo ] || fail "package name $(dpkg-deb -f "$deb" Package)"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 qt6-qpa-plugins; do
    [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] || fail "Depends lacks $lib: $depends"
done
# terrain-maps reads elevation models through GDAL, whatever its library's version is called.
[[ ", $depends," =~ ,\ libgdal[0-9]+[\ ,] ]] || fail "Depends lacks GDAL's library: $depends"

root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/terrain-demo usr/bin/terrain-demo-launch usr/bin/terrain-maps \
    usr/share/man/man1/terrain-maps.1.gz usr/share/terrain-demo/craft.bmp \
    usr/share/applications/terrain-demo.desktop usr/share/icons/hicolor/64x64/apps/terrain-demo.png \
    usr/share/doc/terrain-demo/README.md; do
    [ -f "$root/$f" ] || fail "$f not in the package"
done
[ -x "$root/usr/bin/terrain-demo-launch" ] || fail "the launcher is not executable"
entry=$root/usr/share/applications/terrain-demo.desktop
desktop-file-validate "$entry" || fail "desktop entry does not validate"
[ "$(identify -format %wx%h "$root/usr/share/icons/hicolor/64x64/apps/terrain-demo.png")" = 64x64 ] ||
    fail "icon is not 64 x 64"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ "$icon" = terrain-demo ] || fail "desktop entry names icon $icon"

export DEB_ROOT=$root
export DEB_HOME=$work/home
export DEB_EXEC=$(sed -n 's/^Exec=//p' "$entry")
export DEB_WM_CLASS=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$DEB_EXEC" ] && [ -n "$DEB_WM_CLASS" ] || fail "desktop entry lacks Exec or StartupWMClass"
mkdir -p "$DEB_HOME" "$work/elsewhere"
cd "$work/elsewhere"
xvfb-run -a -s "-screen 0 1024x768x24" bash "$self" --under-x
echo "package: $(basename "$deb"), Depends: $depends; installed launcher started the window OK"
