# shellcheck shell=bash
# The steps check-package.sh and check-clean-debian.sh share; sourced by both,
# not run on its own.

failures=0
# Counts a failed check and says which; the run goes on to the next check.
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# require_tools HINT TOOL...: stops at the first tool not on PATH; HINT (may
# be empty) follows the message.
require_tools() {
    local hint="$1" tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing${hint:+ $hint}" >&2; exit 1; }
    done
}

# build_deb BUILD SCRATCH: makes the package with cpack from the build's
# settings into SCRATCH/out and sets `deb` to its path; stops if there is none.
build_deb() {
    local build="$1" scratch="$2"
    echo "== package"
    if ! (cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1); then
        cat "$scratch/cpack.log" >&2
        exit 1
    fi
    deb="$(find "$scratch/out" -maxdepth 1 -name 'tessarine_*.deb' | head -n 1)"
    [ -n "$deb" ] || { echo "FAIL: cpack made no tessarine_*.deb" >&2; exit 1; }
    echo "   $(basename "$deb")"
}

# write_run_script FILE: the installed run's script: the title, into the
# classic game, one shot, a screenshot as classic.png.
write_run_script() {
    cat >"$1" <<'SCRIPT'
wait 3
expect-node btnclassic
tap-node btnclassic
wait 2
expect-node classiclayer
press 360 700
move 280 800
release 280 800
wait 2
expect-node classiclayer
shot classic.png
SCRIPT
}

# check_run_stderr FILE: a resource the installed game could not find or read
# says so on stderr.
check_run_stderr() {
    if grep -iE "not found|cannot" "$1" >&2; then fail "the installed game missed some of its files"; fi
}

# finish MESSAGE: exits 1 after any failed check, else prints MESSAGE.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "$1"
}
