#!/usr/bin/env bash
# shellcheck disable=SC2016  # dpkg-query formats are literal ${Field} names
# Installs the Debian package into a freshly bootstrapped Debian 12 (minbase)
# and runs it there, as a player on a clean machine would get it: apt-get
# resolves the package's declared dependencies from the mirror, the installed
# game starts headless as an ordinary user (title, one classic shot, exit 0,
# progress under ~/.local/share), and `man tessarine` and `dpkg -L tessarine`
# show the manual page and the files in their places.
#
# Needs root (debootstrap, chroot, mounts) and the network (a Debian mirror);
# takes a few minutes. Not run by CTest or CI.
#
#   sudo packaging/check-clean-debian.sh BUILD_FOLDER [MIRROR]
set -euo pipefail
# shellcheck source=packaging/package-checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/package-checks.sh"

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 BUILD_FOLDER [MIRROR]" >&2
    exit 2
fi
build="$(cd "$1" && pwd)"
mirror="${2:-http://deb.debian.org/debian}"
[ "$(id -u)" -eq 0 ] || { echo "FAIL: needs root (debootstrap, chroot, mount)" >&2; exit 1; }
require_tools "" cpack debootstrap chroot mount umount dpkg-deb

started=$SECONDS
scratch="$(mktemp -d /tmp/clean-debian.XXXXXX)"
root="$scratch/root"
mounted=()
cleanup() {
    local index
    for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
        umount "${mounted[index]}" 2>/dev/null || umount -l "${mounted[index]}" || true
    done
    # Never delete through a mount that is still there (/dev is the host's).
    if grep -qF " $root/" /proc/mounts; then
        echo "FAIL: $root still has mounts, left in place" >&2
    else
        rm -rf --one-file-system "$scratch"
    fi
}
trap cleanup EXIT
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

build_deb "$build" "$scratch"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "   Depends: $depends"

echo "== clean Debian 12 from $mirror"
bootstrap_start=$SECONDS
if ! debootstrap --variant=minbase bookworm "$root" "$mirror" >"$scratch/debootstrap.log" 2>&1; then
    tail -n 20 "$scratch/debootstrap.log" >&2
    echo "FAIL: debootstrap could not build the root" >&2
    exit 1
fi
echo "   bootstrapped in $((SECONDS - bootstrap_start)) s"
mount -t proc proc "$root/proc"
mounted+=("$root/proc")
mount --bind /dev "$root/dev"
mounted+=("$root/dev")
cp /etc/resolv.conf "$root/etc/resolv.conf"

echo "== apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root dpkg-query -W -f '${Package}\n' | sort >"$scratch/before"
install_start=$SECONDS
if ! in_root apt-get update >"$scratch/apt.log" 2>&1 \
    || ! in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        "/tmp/$(basename "$deb")" >>"$scratch/apt.log" 2>&1; then
    tail -n 20 "$scratch/apt.log" >&2
    echo "FAIL: apt-get could not install the package" >&2
    exit 1
fi
in_root dpkg-query -W -f '${Package}\n' | sort >"$scratch/after"
pulled="$(comm -13 "$scratch/before" "$scratch/after" | grep -vx tessarine || true)"
echo "   installed in $((SECONDS - install_start)) s, $(wc -w <<<"$pulled") packages pulled besides tessarine:"
fmt -w 100 <<<"$pulled" | sed 's/^/     /'
status="$(in_root dpkg-query -W -f '${Status}' tessarine)"
[ "$status" = "install ok installed" ] || fail "tessarine is '$status'"
# Each declared dependency (first of an alternative, version dropped) is now installed.
for package in $(tr ',' '\n' <<<"$depends" | sed 's/|.*//; s/(.*)//; s/ //g'); do
    grep -qx "$package" "$scratch/after" || fail "declared dependency $package was not installed"
done

echo "== libraries"
missing="$(in_root ldd /usr/bin/tessarine | grep "not found" || true)"
[ -z "$missing" ] || fail "libraries not found: $missing"
# The font is opened by path, not linked: it must come with its package.
[ -s "$root/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" ] || fail "the DejaVu Sans Bold font is missing"

echo "== dpkg -L tessarine"
in_root dpkg -L tessarine >"$scratch/files"
echo "   $(wc -l <"$scratch/files") paths"
for path in /usr/bin/tessarine /usr/share/applications/org.tessarine.tessarine.desktop \
    /usr/share/metainfo/org.tessarine.tessarine.metainfo.xml /usr/share/man/man6/tessarine.6.gz \
    /usr/share/icons/hicolor/256x256/apps/tessarine.png /usr/share/tessarine/gamelevels; do
    grep -qx "$path" "$scratch/files" || fail "dpkg -L does not list $path"
done
outside="$(grep -vE '^/(\.|usr|usr/.*)$' "$scratch/files" || true)"
[ -z "$outside" ] || fail "files outside /usr: $outside"
[ -x "$root/usr/bin/tessarine" ] || fail "/usr/bin/tessarine is not executable"

echo "== man tessarine"
# The manual viewer is not part of minbase; installing it is not the game's business.
if in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends man-db >>"$scratch/apt.log" 2>&1; then
    manual="$(in_root env MANWIDTH=80 MANPAGER=cat man tessarine 2>"$scratch/man.err" || true)"
    head -n 3 <<<"$manual" | sed 's/^/   /'
    grep -q "^NAME" <<<"$manual" || fail "man tessarine shows no NAME section"
    grep -q -- "--headless" <<<"$manual" || fail "man tessarine does not list --headless"
    [ ! -s "$scratch/man.err" ] || fail "man tessarine warns: $(head -n 3 "$scratch/man.err")"
else
    fail "could not install man-db to read the manual page"
fi

echo "== installed run as a player"
in_root useradd --create-home --shell /bin/sh player
write_run_script "$root/tmp/run.script"
chmod 644 "$root/tmp/run.script"
if chroot --userspec=player:player "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/home/player \
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
    /bin/sh -c 'cd /home/player && exec tessarine --headless --seed 7 --script /tmp/run.script' \
    >"$scratch/run.log" 2>"$scratch/run.err"; then
    echo "   exit 0"
else
    fail "the installed game did not run to the end"
    tail -n 20 "$scratch/run.err" >&2
fi
check_run_stderr "$scratch/run.err"
if [ -s "$root/home/player/classic.png" ]; then
    # Kept beside the build for a look; the root itself is removed.
    cp "$root/home/player/classic.png" "$build/clean-debian-classic.png"
    echo "   screenshot: $build/clean-debian-classic.png"
else
    fail "no screenshot of the classic game"
fi
echo "   $(wc -l <"$scratch/run.err") line(s) on stderr"
[ -s "$root/home/player/.local/share/tessarine/tessarine.sqlite" ] || fail "no progress saved in ~/.local/share/tessarine"

echo "== $((SECONDS - started)) s in all"
finish "clean Debian 12 checked"
