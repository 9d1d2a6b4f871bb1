# shellcheck shell=bash
# Sourced by the benchmarks that run the game in a window. `xvfb_need TOOL...`
# stops the script with what to install when Xvfb or xdotool is missing;
# `xvfb_start DIR` starts Xvfb on a display picked at random (its log in DIR), sets `xvfb` to
# its process id for the caller's clean-up, and exports DISPLAY and a silent
# sound driver for the game.
xvfb_start() {
    local display=":$((500 + RANDOM % 400))"
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$1/xvfb.log" 2>&1 &
    # shellcheck disable=SC2034  # read by the scripts that source this
    xvfb=$!
    sleep 1
    export DISPLAY="$display" SDL_AUDIODRIVER=dummy
}

xvfb_need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null ||
            { echo "$tool is missing: apt-get install $(echo "$*" | tr '[:upper:]' '[:lower:]')" >&2; exit 2; }
    done
}
