# shellcheck shell=bash
# The start both screenshot scripts share, sourced with their arguments:
# checks for the one argument OUTPUT_FOLDER, sets `repo`, `build` (the
# repository's build folder) and `out` (the output folder, made when
# missing, as an absolute path), then builds the game and its resources.

if [ $# -ne 1 ]; then
    echo "usage: $0 OUTPUT_FOLDER" >&2
    exit 2
fi
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$repo/build"
mkdir -p "$1"
# shellcheck disable=SC2034  # read by the scripts that source this
out="$(cd "$1" && pwd)"

cmake -S "$repo" -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target tessarine content >/dev/null
