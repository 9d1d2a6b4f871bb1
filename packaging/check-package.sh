#!/usr/bin/env bash
# Builds the Debian package from a finished build folder, unpacks it into a
# scratch root (dpkg-deb -x, no root rights needed) and checks it as a player
# would get it: the files where a desktop looks for them, the launcher entry
# and metainfo valid, every option in the manual page, the package's
# dependencies, and the installed game run headless from the scratch root
# against its installed resources (title, one classic shot, exit 0), saving
# into $XDG_DATA_HOME; --resources still overrides.
#
#   packaging/check-package.sh BUILD_FOLDER
set -euo pipefail
# shellcheck source=packaging/package-checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/package-checks.sh"

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_FOLDER" >&2
    exit 2
fi
build="$(cd "$1" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
require_tools "(tools/setup-debian.sh installs it)" \
    cpack dpkg-deb dpkg-shlibdeps file desktop-file-validate appstreamcli groff

build_deb "$build" "$scratch"
root="$scratch/root"
dpkg-deb -x "$deb" "$root"

echo "== files"
expect_file() { [ -s "$root/$1" ] || fail "missing $1"; }
expect_file usr/bin/tessarine
expect_file usr/share/applications/org.tessarine.tessarine.desktop
expect_file usr/share/metainfo/org.tessarine.tessarine.metainfo.xml
expect_file usr/share/man/man6/tessarine.6.gz
for size in 16 22 24 32 48 64 128 256 512; do
    icon="usr/share/icons/hicolor/${size}x${size}/apps/tessarine.png"
    expect_file "$icon"
    # PNG width and height, big-endian at bytes 16..23.
    if [ -s "$root/$icon" ]; then
        dims="$(od -An -tu1 -j16 -N8 "$root/$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')"
        [ "$dims" = "${size}x${size}" ] || fail "$icon is $dims"
    fi
done
# The nine resource folders whole: the same files as the build's.
for folder in bubbleres gamelevels gameeffect sound map bubbleotherres bks gameres datas; do
    if [ ! -d "$root/usr/share/tessarine/$folder" ]; then
        fail "missing resource folder $folder"
    elif ! diff -rq "$build/resources/$folder" "$root/usr/share/tessarine/$folder" >/dev/null; then
        fail "resource folder $folder differs from the build's"
    fi
done

echo "== validators"
desktop-file-validate "$root/usr/share/applications/org.tessarine.tessarine.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.tessarine.tessarine.metainfo.xml" \
    || fail "appstreamcli validate"

echo "== manual page"
manual="$scratch/tessarine.6"
gzip -dc "$root/usr/share/man/man6/tessarine.6.gz" >"$manual"
warnings="$(groff -man -ww -z "$manual" 2>&1)" || fail "groff cannot read the manual page"
[ -z "$warnings" ] || fail "manual page warnings: $warnings"
for option in $("$root/usr/bin/tessarine" --help | grep -o -- '--[a-z]*' | sort -u); do
    grep -qF -- "\\-\\-${option#--}" "$manual" || fail "manual page does not list $option"
done

echo "== dependencies"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "   $depends"
for package in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0 \
    libjsoncpp25 libtinyxml2-9 zlib1g fonts-dejavu-core; do
    # A package name alone or followed by a version, in a comma list.
    grep -qE "(^|, )${package}( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done

echo "== installed run"
# An empty working folder and a fresh home: nothing of the build tree is in
# reach, and progress must land in $XDG_DATA_HOME.
mkdir -p "$scratch/cwd" "$scratch/home" "$scratch/xdg"
write_run_script "$scratch/run.script"
if ! (cd "$scratch/cwd" && env -i PATH=/usr/bin:/bin HOME="$scratch/home" XDG_DATA_HOME="$scratch/xdg" \
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
    "$root/usr/bin/tessarine" --headless --seed 7 --script "$scratch/run.script" >"$scratch/run.log" 2>"$scratch/run.err"); then
    fail "the installed game did not run to the end"
    tail -n 20 "$scratch/run.err" >&2
fi
check_run_stderr "$scratch/run.err"
[ -s "$scratch/cwd/classic.png" ] || fail "no screenshot of the classic game"
[ -s "$scratch/xdg/tessarine/tessarine.sqlite" ] || fail "no progress saved in \$XDG_DATA_HOME/tessarine"
[ ! -e "$scratch/home/.local/share/tessarine" ] || fail "progress went to ~/.local/share despite XDG_DATA_HOME"
# --resources still wins over the installed folders: pointed at an empty
# folder, the game finds nothing.
mkdir -p "$scratch/empty"
(cd "$scratch/cwd" && env -i PATH=/usr/bin:/bin HOME="$scratch/home" XDG_DATA_HOME="$scratch/xdg" \
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
    "$root/usr/bin/tessarine" --headless --frames 5 --resources "$scratch/empty" >/dev/null 2>"$scratch/override.err") || true
grep -q "not found" "$scratch/override.err" || fail "--resources did not replace the installed resources"

finish "package checked"
