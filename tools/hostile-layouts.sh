#!/bin/sh
# Writes two layouts that ask for huge text pictures into folder $1, for
# measuring the text caps by hand (see docs/reliability.md):
#   one-text.json   one Text of 300 lines at font size 1024 (about 8 KB)
#   many-texts.json 80 Texts of 10 lines at font size 1024 (about 18 KB)
set -eu
out=${1:?usage: hostile-layouts.sh FOLDER}
mkdir -p "$out"

lines() {  # $1 lines of text $2, joined by \n
    i=0; sep=""
    while [ "$i" -lt "$1" ]; do printf '%s%s %d' "$sep" "$2" "$i"; sep='\n'; i=$((i + 1)); done
}

layout() {  # $1 number of Text widgets, $2 their text
    printf '{"designWidth": 720, "designHeight": 1280, "root": {"type": "Layout", "name": "root",'
    printf ' "width": 720, "height": 1280, "children": ['
    i=0; sep=""
    while [ "$i" -lt "$1" ]; do
        printf '%s{"type": "Text", "name": "t%d", "x": 10, "y": 10, "fontSize": 1024, "text": "%s"}' "$sep" "$i" "$2"
        sep=","; i=$((i + 1))
    done
    printf ']}}\n'
}

layout 1 "$(lines 300 'line of hostile text')" > "$out/one-text.json"
layout 80 "$(lines 10 WWWWWWWWWW)" > "$out/many-texts.json"
