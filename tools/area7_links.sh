#!/usr/bin/env bash
# Finds the whole-game chain's area-7 links by play, from the slot the area-6 link leaves:
#
#   bash tools/area7_links.sh BUILD FOLDER [CORES]
#
# FOLDER/data/save_1.dat (and data/options.dat, if any) is the area-7 slot, as
# tools/whole_game_chain.sh leaves it after the area-6 link; BUILD holds zentrovar_headless,
# side_route_bot and data/content.pak. CORES (default 0-3) is given to taskset for the bots.
#
# 1. The approach, from the area's start past the checkpoint (the view past x 8070, where the game
#    saves the slot) to the lift: the kept keys of tests/levels/area7_approach.input are tried
#    first; when they lose a life from this slot, side_route_bot finds the way again with the
#    command that made them (about twenty minutes on six cores), which may lose every life but one. Written as FOLDER/area7.input.
#    Kept when FOLDER/area7.input is already there (a later run of this tool goes on from it).
# 2. The approach is played to 200 updates past its last key; the slot it leaves is the
#    checkpoint's. The tool prints "area7.input UPDATES", the line for links.txt.
# 3. From the checkpoint: the lift ride and the whole last fight, keys only, to the escape ship's
#    request for the ending: side_route_bot --boss end --deaths 0 (about twenty minutes on four
#    cores). Written as FOLDER/last_boss.input; its run to LAST_BOSS_UPDATES ends on the game-end
#    screen.
#
# Each input gets a header naming the exact command that made it. The folder keeps the slots:
# FOLDER/area7_slot/ (the start) and FOLDER/checkpoint_slot/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
folder=$(mkdir -p "$2" && cd "$2" && pwd)
cores=${3:-0-3}
kept_approach_updates=12300
last_boss_updates=42000
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
run=()
[ -n "${DISPLAY:-}" ] || run=(xvfb-run -a)
cd "$folder"
mkdir -p data
ln -sf "$build/data/content.pak" data/content.pak
# The area-7 slot is taken from data/ on the first run and kept in area7_slot/ for later ones.
if [ ! -f area7_slot/save_1.dat ]; then
    [ -f data/save_1.dat ] || { echo "no data/save_1.dat in $folder"; exit 2; }
    mkdir -p area7_slot
    cp data/save_1.dat area7_slot/
    [ -f data/options.dat ] && cp data/options.dat area7_slot/
fi
restore() {  # restore DIR: the slot and options of DIR back in data/
    rm -f data/save_1.dat data/options.dat
    cp "$1/save_1.dat" data/
    [ -f "$1/options.dat" ] && cp "$1/options.dat" data/ || true
}
# "yes" when the state lines of $1 reach the lift (progress 6) and player 1 never loses a life.
reaches_lift_unhurt() {
    python3 - "$1" <<'PY'
import json, sys
lives, lift, lost = None, False, False
for line in open(sys.argv[1]):
    if not line.startswith('{"update"'):
        continue
    d = json.loads(line)
    players = d.get("players") or []
    if players:
        now = players[0]["lives"]
        lost = lost or (lives is not None and now < lives)
        lives = now
    lift = lift or (d.get("area_progress") or 0) >= 6
print("yes" if lift and not lost else "no")
PY
}

# 1. The approach (kept from an earlier run of this tool in FOLDER, when FOLDER/area7.input is there).
approach_route="30,52 5399,138 5705,291 5765,353 5544,476 5469,540 5715,663 5765,725 5544,848 5469,912 \
5715,1035 5765,1097 5544,1220 5469,1284 5609,1354 5700,1500 6000,1540 8000,1520 8400,1515"
find_approach() {
    "${run[@]}" "$build/zentrovar_headless" --no-render --input "$root/tests/levels/area7_approach.input" \
        --updates "$kept_approach_updates" --state-every 100 >approach_kept.out 2>/dev/null
    # The bot may lose every life but one on the way (the last fight needs only one, and a death after
    # the checkpoint is not in its slot).
    start_lives=$(od -An -td4 -v area7_slot/save_1.dat | tr -s ' \n' ' ' | cut -d' ' -f15)
    approach_deaths=$(( start_lives > 1 ? start_lives - 1 : 0 ))
    if [ "$(reaches_lift_unhurt approach_kept.out)" = yes ]; then
        approach_made="the kept keys of tests/levels/area7_approach.input (made by side_route_bot from
# tests/levels/data/area7_easy_1p_save_1.dat), which lose no life from this slot either"
        grep -v '^#' "$root/tests/levels/area7_approach.input" >approach.keys
    else
        restore area7_slot
        bot_start=$(date +%s)
        "${run[@]}" taskset -c "$cores" "$build/side_route_bot" approach_bot.input --goal 6 --updates 16000 \
            --deaths "$approach_deaths" --route "$approach_route" >approach_bot.out 2>approach_bot.err
        echo "approach found in $(( $(date +%s) - bot_start )) s"
        approach_made="those of side_route_bot area7.input --goal 6 --updates 16000 --deaths $approach_deaths
# --route \"$approach_route\"
# (from a folder holding the pack and this slot as data/save_1.dat)"
        cp approach_bot.input approach.keys
    fi
    {
        echo "# Area 7 on easy, one player, from the slot the whole-game chain's area-6 link leaves (the"
        echo "# status panel of area 7): from the area's start past the checkpoint, where the game saves the slot"
        echo "# the next link loads (the view past x 8070), to the lift. 60 updates a second. Keys: 13 Enter,"
        echo "# 37 Left, 38 Up, 39 Right, 40 Down, 68 D (fire), 83 S (jump). The keys are $approach_made."
        cat approach.keys
    } >area7.input
}
restore area7_slot
[ -f area7.input ] || find_approach

# 2. The checkpoint's slot: the approach played to 200 updates past its last key (the bot lets go
# of the keys once the lift starts), in 50s.
last_key=$(grep -v '^#' area7.input | tail -1 | cut -d' ' -f1)
approach_updates=$(( (last_key + 200 + 49) / 50 * 50 ))
restore area7_slot
"${run[@]}" "$build/zentrovar_headless" --no-render --input area7.input --updates "$approach_updates" >/dev/null 2>&1
checkpoint_word=$(od -An -td4 -v data/save_1.dat | tr -s ' \n' ' ' | cut -d' ' -f6)
[ "$checkpoint_word" = 1 ] || { echo "area7.input did not reach the checkpoint in $approach_updates updates"; exit 1; }
echo "area7.input $approach_updates"
mkdir -p checkpoint_slot
cp data/save_1.dat checkpoint_slot/
[ -f data/options.dat ] && cp data/options.dat checkpoint_slot/

# 3. The lift and the last fight.
bot_start=$(date +%s)
"${run[@]}" taskset -c "$cores" "$build/side_route_bot" fight.input --boss end --deaths 0 --updates "$last_boss_updates" \
    --after 60 >fight.out 2>fight.err
echo "last fight found in $(( $(date +%s) - bot_start )) s"
{
    echo "# The lift and the last fight to the end of the game, on easy, one player, from the checkpoint's"
    echo "# slot the whole-game chain's area-7 link leaves; the title preselects the load entry. 60 updates"
    echo "# a second. Keys: 13 Enter, 37 Left, 38 Up, 39 Right, 40 Down, 68 D (fire), 83 S (jump). Made by"
    echo "#   side_route_bot last_boss.input --boss end --deaths 0 --updates $last_boss_updates --after 60"
    echo "# from a folder holding the pack and this slot as data/save_1.dat: keys only, no life lost."
    cat fight.input
} >last_boss.input
restore checkpoint_slot
"${run[@]}" "$build/zentrovar_headless" --no-render --input last_boss.input --updates "$last_boss_updates" \
    --state "$last_boss_updates" >last_boss_end.out 2>/dev/null
grep '^{"update"' last_boss_end.out | tail -1 | python3 -c 'import json,sys; d=json.loads(sys.stdin.read()); print("after", d["update"], "updates: game state", d["game_state"], "best difficulty", d["best_difficulty"])'
echo "last_boss.input $last_boss_updates"
