#!/usr/bin/env bash
# The dead-field check of the online frame packet: replays a list of runs with the host's fill
# watched (zentrovar_headless --host-fill) and prints the packet fields that never left their start
# value in any of them, each with its reason from a reasons file.
#
#   bash tools/dead_fields.sh [-j JOBS] [-r REASONS] BUILD LIST FOLDER
#
# BUILD holds zentrovar_headless and data/content.pak. LIST has one run a line, "INPUT UPDATES
# [SLOT]", paths from the repository's root ('#' starts a comment):
#   - with a SLOT file, the run starts in a fresh folder holding it as data/save_1.dat;
#   - with "new", in a fresh folder without a slot (a new game from the title);
#   - with none, in the folder the run before it left, after that run (slot and options carried on,
#     as the whole-game chain plays: tests/whole_game/links.txt is such a list).
# Runs that start fresh are played JOBS at a time (default 1); a chain of carried runs goes in order.
# REASONS (default tests/steam/dead_fields.txt) names the fields known to stay dead, "OFFSET REASON".
# FOLDER gets each run's folder and output (run_N*) and the sums, FOLDER/host_fill.txt: one line per
# field, "offset moved low high first label" (first: the run and update it first left 0).
# Exit 0 when every dead field has a reason; 1 when one has none or a run failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=1
reasons="$root/tests/steam/dead_fields.txt"
while getopts "j:r:" option; do
    case "$option" in
        j) jobs=$OPTARG ;;
        r) reasons=$(cd "$(dirname "$OPTARG")" && pwd)/$(basename "$OPTARG") ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
build=$(cd "$1" && pwd)
list=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
mkdir -p "$3"
out=$(cd "$3" && pwd)
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
run=()
[ -n "${DISPLAY:-}" ] || run=(xvfb-run -a)

# The runs, grouped into chains: a run with a slot (or "new") starts a chain, a run without one
# goes on in the chain before it.
chains=()
n=0
while read -r input updates slot _; do
    case "$input" in ''|'#'*) continue ;; esac
    n=$((n + 1))
    if [ -n "${slot:-}" ] || [ "${#chains[@]}" -eq 0 ]; then chains+=(""); fi
    chains[-1]+="$n $input $updates ${slot:--};"
done <"$list"

play_chain() {  # "N INPUT UPDATES SLOT;..." in order, in the folder of the chain's first run
    local folder="" n input updates slot start
    local IFS=';'
    for entry in $1; do
        IFS=' ' read -r n input updates slot <<<"$entry"
        if [ -z "$folder" ]; then
            folder="$out/run_$n"
            rm -rf "$folder"
            mkdir -p "$folder/data"
            ln -sf "$build/data/content.pak" "$folder/data/content.pak"
            if [ "$slot" != - ] && [ "$slot" != new ]; then cp "$root/$slot" "$folder/data/save_1.dat"; fi
        fi
        rm -f "$out/run_$n.fill"
        start=$(date +%s%N)
        if ! (cd "$folder" && "${run[@]}" "$build/zentrovar_headless" --no-render --updates "$updates" \
                  --input "$root/$input" --host-fill "$out/run_$n.fill" >"$out/run_$n.out" 2>"$out/run_$n.err"); then
            echo "run $n ($input) failed:"
            tail -3 "$out/run_$n.err"
            return 1
        fi
        echo "run $n $input: $((($(date +%s%N) - start) / 1000000)) ms"
    done
}
export -f play_chain
export out build root
export run_words="${run[*]:-}"

failed=0
pids=()
for chain in "${chains[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || failed=1; done
    play_chain "$chain" &
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || failed=1; done
[ "$failed" -eq 0 ] || { echo "a run failed"; exit 1; }

# The sums, in the list's order: a field moved where any run moved it, first where the first did.
fills=()
for ((i = 1; i <= n; ++i)); do fills+=("$out/run_$i.fill"); done
awk '
    /^#/ { next }
    {
        o = $1
        if (!(o in order)) { order[o] = ++count; offsets[count] = o; label[o] = $6; for (i = 7; i <= NF; ++i) label[o] = label[o] " " $i }
        if ($2 == 1) {
            if (!moved[o]) { moved[o] = 1; low[o] = $3; high[o] = $4; first[o] = $5 }
            else { if ($3 < low[o]) low[o] = $3; if ($4 > high[o]) high[o] = $4 }
        }
    }
    END {
        print "# offset moved low high first label"
        for (k = 1; k <= count; ++k) {
            o = offsets[k]
            if (moved[o]) print o, 1, low[o], high[o], first[o], label[o]
            else print o, 0, 0, 0, "-", label[o]
        }
    }' "${fills[@]}" >"$out/host_fill.txt"

# The dead fields, with their reasons.
awk -v reasons="$reasons" '
    BEGIN {
        while ((getline line < reasons) > 0) {
            if (line ~ /^#/ || line == "") continue
            split(line, words, " ")
            why[words[1]] = substr(line, length(words[1]) + 2)
        }
    }
    /^#/ { next }
    $2 == 0 {
        name = $6; for (i = 7; i <= NF; ++i) name = name " " $i
        if ($1 in why) print "  " $1 " " name ": " why[$1]
        else { print "  " $1 " " name ": NO REASON NAMED"; bad = 1 }
    }
    $2 == 1 && ($1 in why) { filled = filled "  " $1 " (first at " $5 ")\n" }
    END {
        if (filled != "") printf "named in the reasons but filled in these runs:\n%s", filled
        exit bad
    }' "$out/host_fill.txt" | { echo "fields that never left their start value:"; cat; }
exit "${PIPESTATUS[0]}"
