#!/usr/bin/env bash
# Finds the whole-game chain's two area-6 links again from a new area-6 slot: the route from the
# area's slot to its checkpoint (link 6) and the way from the checkpoint's slot through the boss to
# area 7's slot (link 7), both by the guarded area6_route_bot (see docs/headless.md).
#
#   bash tools/area6_chain_links.sh BUILD START OUT
#
# BUILD holds area6_route_bot, zentrovar_headless and data/content.pak; START holds the slot and
# options the link before leaves (save_1.dat and options.dat, e.g. a chain folder's after_5/); OUT
# is made when missing and gets area6_route.input and area6_boss.input (the bot's keys, without
# the header comment a kept input carries), the slots and options each leaves (after_route/,
# after_boss/) and each run's stderr. The last lines printed are the links.txt lines: each input
# with the updates to run it (60 past the slot's writing). Stops at the first run that fails
# or whose slot is not the one it should write.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
start=$(cd "$2" && pwd)
mkdir -p "$3"
out=$(cd "$3" && pwd)
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
run=()
[ -n "${DISPLAY:-}" ] || run=(xvfb-run -a)

# A folder holding the pack and a slot and options.
folder() {
    rm -rf "$out/$1"
    mkdir -p "$out/$1/data"
    ln -s "$build/data/content.pak" "$out/$1/data/content.pak"
    cp "$2/save_1.dat" "$2/options.dat" "$out/$1/data/"
}
# The slot's area and area-6 checkpoint words.
slot_words() { od -An -td4 -v "$1" | tr -s ' \n' ' ' | awk '{print $4, $6}'; }
# The update reached, from the bot's summary.
reached() { sed -n 's/.*"update":\([0-9]*\).*/\1/p' "$1" | tail -1; }

# Link 6: the route to the checkpoint, which saves the slot.
folder bot_route "$start"
(cd "$out/bot_route" && "${run[@]}" "$build/area6_route_bot" "$root/tools/area6_route.plan" "$out/area6_route.input" \
    --updates 26000 --goal 9 --after 60 --margin 4 --horizon 30 --engage 160 --limit 400 \
    --guard 10 --guard-ahead 120 --jobs "${JOBS:-3}" >"$out/route.json" 2>"$out/route.err")
route_updates=$(reached "$out/route.json")
folder after_route "$start"
(cd "$out/after_route" && "${run[@]}" "$build/zentrovar_headless" --no-render --updates "$route_updates" \
    --input "$out/area6_route.input" >/dev/null 2>&1)
[ "$(slot_words "$out/after_route/data/save_1.dat")" = "6 1" ] || { echo "link 6 ends short of the checkpoint"; exit 1; }

# Link 7: from the checkpoint's slot through the boss to area 7's.
folder bot_boss "$out/after_route/data"
(cd "$out/bot_boss" && "${run[@]}" "$build/area6_route_bot" "$root/tools/area6_from_checkpoint.plan" \
    "$out/area6_boss.input" --updates 20000 --after 1200 --margin 4 --horizon 40 --guard 10 --guard-ahead 120 \
    --jobs "${JOBS:-4}" >"$out/boss.json" 2>"$out/boss.err")
folder after_boss "$out/after_route/data"
# Area 7's status panel writes the slot: the first state line in area 7, and 60 updates on.
(cd "$out/after_boss" && "${run[@]}" "$build/zentrovar_headless" --no-render --updates "$(reached "$out/boss.json")" \
    --input "$out/area6_boss.input" --state-every 10 >states.jsonl 2>/dev/null)
panel=$(grep -m1 '"area":7' "$out/after_boss/states.jsonl" | sed 's/{"update":\([0-9]*\).*/\1/' || true)
[ -n "$panel" ] || { echo "link 7 never reaches area 7"; exit 1; }
boss_updates=$((panel + 60))
folder after_boss "$out/after_route/data"
(cd "$out/after_boss" && "${run[@]}" "$build/zentrovar_headless" --no-render --updates "$boss_updates" \
    --input "$out/area6_boss.input" >/dev/null 2>&1)
[ "$(slot_words "$out/after_boss/data/save_1.dat" | cut -d' ' -f1)" = 7 ] || { echo "link 7 writes no area-7 slot"; exit 1; }
for f in route boss; do grep -E '^(death|guard)' "$out/$f.err" | sed "s/^/$f: /" || true; done
echo "tests/whole_game/area6_route.input $route_updates"
echo "tests/whole_game/area6_boss.input $boss_updates"
