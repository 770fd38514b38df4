#!/usr/bin/env bash
# Plays the whole-game chain (tests/whole_game/links.txt) in one folder, link after link, as a player
# who saves and comes back: each link starts from the slot and options.dat the one before it left.
#
#   bash tools/whole_game_chain.sh BUILD FOLDER [FIRST [LAST]]
#
# BUILD holds zentrovar_headless and data/content.pak; FOLDER is made when missing and gets a
# data/ folder with a link to the pack. Links are numbered from 1 in the file's order; FIRST..LAST
# (default all) are played, so a folder left after link 4 goes on with "5". After each link the
# slot's words are printed (area, difficulty, lives, score, weapon), and a copy of data/save_1.dat
# and data/options.dat is kept as FOLDER/after_N/. Stops at the first link whose run fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
folder=$2
first=${3:-1}
last=${4:-1000}
mkdir -p "$folder/data"
ln -sf "$build/data/content.pak" "$folder/data/content.pak"
cd "$folder"
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
run=()
[ -n "${DISPLAY:-}" ] || run=(xvfb-run -a)
n=0
while read -r input updates _; do
    case "$input" in ''|'#'*) continue ;; esac
    n=$((n + 1))
    [ "$n" -ge "$first" ] && [ "$n" -le "$last" ] || continue
    start=$(date +%s%N)
    "${run[@]}" "$build/zentrovar_headless" --no-render --updates "$updates" --input "$root/$input" \
        >"link_$n.out" 2>"link_$n.err" || { echo "link $n ($input) failed"; tail -3 "link_$n.err"; exit 1; }
    mkdir -p "after_$n"
    cp data/save_1.dat data/options.dat "after_$n/" 2>/dev/null || true
    words=($(od -An -td4 -v data/save_1.dat 2>/dev/null | tr -s ' \n' ' '))
    ms=$((($(date +%s%N) - start) / 1000000))
    printf 'link %d %s: %d ms; slot: area %s, difficulty %s, lives %s, score %s, weapon %s\n' "$n" "$input" "$ms" \
        "${words[3]:-?}" "${words[2]:-?}" "${words[13]:-?}" \
        "${words[14]:-?}" "${words[11]:-?}"
done <"$root/tests/whole_game/links.txt"
