#!/usr/bin/env bash
# The installed launcher, with a stand-in for the program that reports where it was started:
# it runs the program in $XDG_DATA_HOME/terrain-demo (by default ~/.local/share/terrain-demo),
# copies the installed craft.bmp there only when the folder has none, and passes the arguments on;
# a failure goes to standard error, and to the desktop's notification tool only when the desktop
# entry started it (--from-desktop).
# Usage: launcher_test.sh <build dir> <version>
set -euo pipefail
build=$(realpath "$1")
version=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
launcher=$prefix/bin/terrain-demo-launch
installed_craft=$prefix/share/terrain-demo/craft.bmp
[ -x "$launcher" ] || { echo "FAIL: no launcher in bin/" >&2; exit 1; }
[ -f "$installed_craft" ] || { echo "FAIL: no craft.bmp in share/terrain-demo/" >&2; exit 1; }
# The stand-in program: prints its working folder and its arguments.
cat >"$prefix/bin/terrain-demo" <<'STUB'
#!/bin/sh
echo "cwd=$(pwd)"
echo "args=$*"
STUB

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs the launcher from an unrelated folder; prints the stand-in's report.
launch() { # home xdg_data_home|-unset- launcher [args...]
    local home=$1 xdg=$2 exe=$3
    shift 3
    mkdir -p "$home" "$work/elsewhere"
    if [ "$xdg" = -unset- ]; then
        (cd "$work/elsewhere" && env -u XDG_DATA_HOME HOME="$home" "$exe" "$@")
    else
        (cd "$work/elsewhere" && env XDG_DATA_HOME="$xdg" HOME="$home" "$exe" "$@")
    fi
}

# name | XDG_DATA_HOME | expected working folder, relative to the test folder
cases=(
    "unset|-unset-|home1/.local/share/terrain-demo"
    "empty||home2/.local/share/terrain-demo"
    "absolute|$work/data|data/terrain-demo"
    "relative|some/data|home4/.local/share/terrain-demo"
)
n=0
for c in "${cases[@]}"; do
    IFS='|' read -r name xdg expected <<<"$c"
    n=$((n + 1))
    out=$(launch "$work/home$n" "$xdg" "$launcher" -x "two words") || fail "$name: launcher failed"
    [ "$out" = "cwd=$work/$expected"$'\n'"args=-x two words" ] || fail "$name: got '$out'"
    cmp -s "$installed_craft" "$work/$expected/craft.bmp" || fail "$name: craft.bmp not copied"
    [ -z "$(ls -A "$work/elsewhere")" ] || fail "$name: wrote into the folder it was started from"
done

# A user's own sprite is kept, and so is anything else in the folder.
home=$work/home-own
mkdir -p "$home/.local/share/terrain-demo"
echo "my own sprite" >"$home/.local/share/terrain-demo/craft.bmp"
echo "earlier run" >"$home/.local/share/terrain-demo/1.txt"
launch "$home" -unset- "$launcher" >/dev/null || fail "own sprite: launcher failed"
[ "$(cat "$home/.local/share/terrain-demo/craft.bmp")" = "my own sprite" ] ||
    fail "own sprite: replaced by the installed one"
[ "$(cat "$home/.local/share/terrain-demo/1.txt")" = "earlier run" ] || fail "own sprite: 1.txt touched"

# Started through a link elsewhere (a user's ~/bin), it still finds the program and the sprite.
mkdir -p "$work/linkdir"
ln -s "$launcher" "$work/linkdir/terrain-demo-launch"
out=$(launch "$work/home-link" -unset- "$work/linkdir/terrain-demo-launch") || fail "link: launcher failed"
[ "$out" = "cwd=$work/home-link/.local/share/terrain-demo"$'\n'"args=" ] || fail "link: got '$out'"

# A stand-in for the desktop's notification tool, which records what it was asked to show.
mkdir -p "$work/tools"
export NOTIFIED=$work/notified
cat >"$work/tools/notify-send" <<'STUB'
#!/bin/sh
echo "$*" >>"$NOTIFIED"
STUB
chmod +x "$work/tools/notify-send"
# With a display, standard error no terminal and the tool on the PATH: started by the desktop
# entry (its --from-desktop first), or by a script (no --from-desktop).
desktop_launch() { # home [launcher's arguments...]
    local home=$1
    shift
    (cd "$work/elsewhere" && env -u XDG_DATA_HOME HOME="$home" DISPLAY=:99 \
        PATH="$work/tools:$PATH" "$launcher" "$@" 2>"$work/stderr")
}

# The desktop entry starts the launcher with --from-desktop, which is not passed on.
entry_exec=$(sed -n 's/^Exec=//p' "$prefix/share/applications/terrain-demo.desktop")
[ "$entry_exec" = "terrain-demo-launch --from-desktop" ] || fail "desktop entry: Exec=$entry_exec"
out=$(desktop_launch "$work/home-entry" --from-desktop -x "two words") || fail "--from-desktop: launcher failed"
[ "$out" = "cwd=$work/home-entry/.local/share/terrain-demo"$'\n'"args=-x two words" ] ||
    fail "--from-desktop: got '$out'"

# An empty or relative HOME (and no XDG_DATA_HOME) is refused: said on standard error, shown
# on the desktop only when the desktop entry started it; nothing made at the root or in the
# folder it was started from.
had_root_data=no
[ -e /.local/share/terrain-demo ] && had_root_data=yes
for home in "" "relative/home"; do
    for started in desktop script; do
        rm -f "$NOTIFIED"
        args=()
        [ $started = script ] || args=(--from-desktop)
        if out=$(desktop_launch "$home" "${args[@]}"); then
            fail "HOME='$home', $started: launcher succeeded with '$out'"
        fi
        grep -q "HOME is \"$home\", not an absolute folder" "$work/stderr" ||
            fail "HOME='$home', $started: $(cat "$work/stderr")"
        if [ $started = desktop ]; then
            grep -q "HOME is \"$home\"" "$NOTIFIED" 2>/dev/null ||
                fail "HOME='$home': not shown on the desktop"
        elif [ -e "$NOTIFIED" ]; then
            fail "HOME='$home', started by a script: shown on the desktop: $(cat "$NOTIFIED")"
        fi
        [ -z "$(ls -A "$work/elsewhere")" ] || fail "HOME='$home': made $(ls -A "$work/elsewhere")"
    done
done
if [ $had_root_data = no ] && [ -e /.local/share/terrain-demo ]; then
    rm -rf /.local/share/terrain-demo
    fail "empty HOME: made /.local/share/terrain-demo"
fi

# Without the installed sprite the launcher stops with an error instead of starting the program.
rm "$installed_craft"
if out=$(launch "$work/home-nosprite" -unset- "$launcher" 2>/dev/null); then
    fail "missing installed sprite: launcher succeeded with '$out'"
fi
rm -f "$NOTIFIED"
if out=$(desktop_launch "$work/home-nosprite2" --from-desktop); then
    fail "missing installed sprite: launcher succeeded with '$out'"
fi
grep -q "cannot copy the sprite craft.bmp" "$NOTIFIED" 2>/dev/null ||
    fail "missing installed sprite: not shown on the desktop ($(cat "$work/stderr"))"

# --help and --version answer on standard output and touch nothing: no data folder is made and
# the program is not started.
for option in --help -h --version "--from-desktop --help" "--from-desktop --version"; do
    home=$work/home-option${option// /}
    mkdir -p "$home"
    # shellcheck disable=SC2086 # an option, or two words
    out=$(launch "$home" -unset- "$launcher" $option) || fail "$option: launcher failed"
    case $option in
    *--version) [ "$out" = "terrain-demo-launch $version" ] || fail "$option: got '$out'" ;;
    *) [[ "$out" == "Usage: terrain-demo-launch"* ]] || fail "$option: got '$out'" ;;
    esac
    [ -z "$(ls -A "$home")" ] || fail "$option: made $(ls -A "$home")"
done

# Shown by xmessage, which draws only ASCII: a message with typographic quotes reaches it in
# plain quotes, and a long one wrapped at 60 columns.
mkdir -p "$work/plain-tools"
for tool in dirname readlink mkdir cp iconv fold cat; do
    ln -s "$(command -v "$tool")" "$work/plain-tools/$tool"
done
cat >"$work/plain-tools/xmessage" <<'STUB'
#!/bin/sh
printf '%s\n' "$*" >>"$NOTIFIED"
STUB
chmod +x "$work/plain-tools/xmessage"
rm -f "$NOTIFIED"
long_home="a’s “home” $(printf 'word%.0s ' {1..30})"
(cd "$work/elsewhere" && env -u XDG_DATA_HOME HOME="$long_home" DISPLAY=:99 \
    PATH="$work/plain-tools" "$launcher" --from-desktop 2>/dev/null) && fail "xmessage: launcher succeeded"
shown=$(cat "$NOTIFIED" 2>/dev/null || true)
grep -q "HOME is \"a's \"home\" word word" <<<"$shown" || fail "xmessage: shown '$shown'"
LC_ALL=C grep -q '[^ -~]' <<<"$shown" && fail "xmessage: not plain ASCII: '$shown'"
[ "$(awk '{ if (length($0) > n) n = length($0) } END { print n }' <<<"$shown")" -le 60 ] ||
    fail "xmessage: a line over 60 columns: '$shown'"
[ "$(grep -c word <<<"$shown")" -ge 2 ] || fail "xmessage: not wrapped: '$shown'"

[ "$failures" = 0 ] || exit 1
echo "launcher: working folder, sprite copy, own sprite, link, --from-desktop, odd HOME (shown on the desktop only from the entry), missing sprite, --help and --version, xmessage's plain text OK"
