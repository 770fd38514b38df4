#!/usr/bin/env python3
"""Writes tools/level_tables/layouts/area7.txt, the layout of area 7.

Area 7's terrain, its fixed rows and where each enemy stands are written out below as they go into
the layout. The scenery props (2,146 of them in over a hundred kinds) are dealt out here: every
kind keeps its count, and the buildable ones fill the upper part, the tower and lower part, and the
east end (the last of the lower part and the arena) with exactly the numbers the prop builders'
x ranges need. The output is the same on every run; run it again after an edit:

    python3 tools/level_tables/area7_layout.py
    build/tools/level_tables tools/level_tables/layouts/area7.txt src/data/level_tables_area7.cpp
"""

import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "layouts", "area7.txt")

lines = []


def out(text=""):
    lines.append(text)


def boxes(rows):
    for row in rows:
        if isinstance(row, str):
            out("# " + row)
        else:
            out("block " + " ".join(str(v) for v in row))


# ---------------------------------------------------------------------------------------------------
out("""# Area 7, the last side-scrolling area. The players start at (0 and 30, 85) on the upper part and
# run east at y 0..300 past three eye walls, the acid spitters under the ceiling and the first drop
# machine (x 5027) to the top of the tower at x 5399. The tower's ramps take them down to y 1400;
# they wade the flooded bottom east (the water's surface is the players' y 1613), climb out onto
# the islands, pass the eye wall at x 7092 and the second drop machine (x 7137), write the
# checkpoint at x 8070 and stop over the lift of the final arena (x 8326..8652).
#
# Standing on a box puts a player's y 33 above its top; a jump climbs at most about 60 pixels
# (56 is what the walk test allows), out of the water about 33.
#
# Written by tools/level_tables/area7_layout.py: edit that script and run it again.
area 7
""")

# ---- The first box table: the upper part up to x 2324 --------------------------------------------
out("# ---- The upper part's first stretch, x 0..2324, built at the start (not at the checkpoint)")
out("boxes 32")
boxes([
    "the ceiling over the start, the floor the players start on and the floor after the first drop",
    (0, 0, 238, 27, 0),
    (0, 118, 279, 130, 0),
    (279, 196, 579, 50, 0),
    "the floor under the first eye wall (x 1253): its top is the line that buries the lower vents",
    (858, 210, 442, 60, 0),
    "a step up, then the floor under the spitters at x 1413..1583 (their acid lands at 130)",
    (1300, 172, 50, 98, 0),
    (1350, 132, 326, 140, 0),
    "after the second eye wall (x 1707): the floor under the spitters at x 2004 and 2087",
    (1882, 170, 262, 100, 0),
    "the last floor before the climbing ledges, under the 2-pixel ledge at y 137",
    (2144, 200, 180, 90, 0),
    "crates to jump",
    (560, 170, 40, 26, 0),
    (1000, 180, 36, 30, 0),
    (1625, 104, 30, 28, 0),
    (1930, 142, 34, 28, 0),
    "the ceiling; over the eye walls its bottom is the line that buries the upper vents",
    (238, -20, 320, 38, 0),
    (558, -20, 300, 30, 0),
    (858, -20, 322, 35, 0),
    (1180, -20, 140, 45, 0),
    (1320, -20, 320, 20, 0),
    (1640, -20, 130, 21, 0),
    (1770, -20, 230, 18, 0),
    (2000, -20, 143, 10, 0),
    (2157, -20, 167, 30, 0),
    "blocks hanging from the ceiling",
    (700, -20, 60, 70, 0),
    (1080, -20, 50, 75, 0),
    "the ground under the floors",
    (0, 248, 279, 42, 0),
    (279, 246, 579, 24, 0),
    (858, 270, 442, 20, 0),
    (1350, 272, 326, 18, 0),
    (1882, 270, 262, 20, 0),
    (1676, 272, 206, 18, 0),
    "the ceiling stub, the floor under the second eye wall, and the 2-pixel ledge",
    (2143, 0, 14, 32, 0),
    (1676, 132, 206, 140, 0),
    (2144, 137, 139, 2, 1),
])
out()

# ---- The second box table: the rest of the upper part --------------------------------------------
out("# ---- The rest of the upper part, x 3003..5892: the first section (camera x above 2000)")
out("boxes 29 2")
boxes([
    "the ceiling over the top of the tower",
    (5617, 0, 127, 45, 0),
    (5765, 0, 127, 45, 0),
    (5469, 0, 127, 45, 0),
    "the pit under the long ledge",
    (3003, 290, 531, 15, 0),
    "the floor under the third eye wall (x 3617), level with the ledge",
    (3534, 210, 166, 80, 0),
    "the floor under the spitters at x 4251 and 4346 (their acid lands at 204)",
    (3700, 206, 700, 84, 0),
    "the soldiers' floor: from their post at x 4541 to the machine's intake at x 5081..5116",
    (4400, 160, 760, 130, 0),
    "the floor to the top of the tower's first ramp (x 5399, top 171)",
    (5160, 171, 239, 119, 0),
    "the ceiling; over the third eye wall its bottom buries the upper vents",
    (3003, -20, 390, 40, 0),
    (3393, -18, 130, 30, 0),
    (3523, -20, 177, 45, 0),
    (3700, -20, 500, 30, 0),
    (4200, -20, 300, 28, 0),
    "(no ceiling over the post at x 4541: its soldiers drop in from above the view)",
    (4580, -20, 320, 20, 0),
    (4900, -20, 200, 15, 0),
    (5100, -20, 369, 12, 0),
    "crates to jump and blocks hanging from the ceiling",
    (3800, 176, 40, 30, 0),
    (4100, 170, 36, 36, 0),
    (3150, 20, 40, 30, 0),
    (3900, 10, 50, 50, 0),
    (4800, 0, 60, 40, 0),
    "a platform over the soldiers' floor",
    (4700, 100, 80, 4, 1),
    "the ground under the floors",
    (3534, 290, 166, 15, 0),
    (3700, 290, 700, 15, 0),
    (4400, 290, 760, 15, 0),
    (5160, 290, 239, 15, 0),
    "the three ledges: the bridge over the pit, one over the spitters' floor, one by the machine",
    (3003, 210, 531, 4, 1),
    (3914, 153, 83, 4, 1),
    (4989, 54, 27, 4, 1),
])
out()
out("# The three climbing ledges between the two tables (x 2339..2948), platforms of kind 1")
out("slopes up 3")
out("slope 125 2339 221 2 4 1")
out("slope 125 2507 221 2 4 1")
out("slope 65 2818 196 2 4 1")
out()

# ---- The tower ---------------------------------------------------------------------------------------
out("""# ---- The tower (second section: camera x above 5050). Its ramps go down one pixel every two,
# alternately east and west; the small steps join each ramp's foot to the floor of kind 2 below it.
boxes 15 3
block 5418 324 289 10 2
block 5426 696 289 10 2
block 5542 510 300 10 2
block 5707 325 2 9 0
block 5709 326 2 8 0
block 5711 327 2 7 0
block 5713 328 2 6 0
block 5534 514 2 6 0
block 5536 513 2 7 0
block 5538 512 2 8 0
block 5540 511 2 9 0
block 5717 697 2 9 0
block 5719 698 2 8 0
block 5721 699 2 7 0
block 5723 700 2 6 0
# the second ramp, built by the script as a rising run
slope record
slope 124 5544 509 2 10 0
slopes down 2
slope 154 5399 171 2 10 0
slope 124 5469 573 2 10 0

# ---- The tower's lower half (third section: camera y above 490): its floors, then its steps as in
# the upper half
boxes 20 4
block 5426 1068 289 10 2
block 5426 1388 187 10 2
block 5542 882 300 10 2
block 5542 1254 300 10 2
block 5534 886 2 6 0
block 5536 885 2 7 0
block 5538 884 2 8 0
block 5540 883 2 9 0
block 5717 1069 2 9 0
block 5719 1070 2 8 0
block 5721 1071 2 7 0
block 5723 1072 2 6 0
block 5534 1258 2 6 0
block 5536 1257 2 7 0
block 5538 1256 2 8 0
block 5540 1255 2 9 0
block 5613 1389 2 9 0
block 5615 1390 2 8 0
block 5617 1391 2 7 0
block 5619 1392 2 6 0
slopes up 2 2
slope 124 5544 881 2 10 0
slope 124 5544 1253 2 10 0
slopes down 2 2
slope 124 5469 945 2 10 0
slope 71 5469 1317 2 10 0
""")

# ---- The fifth box table: the flooded bottom and the arena ------------------------------------------
out("# ---- The flooded bottom and the final arena, x 5967..8652 (fourth section: camera y above")
out("# 1300; at the checkpoint from the sixth frame). The water's surface lies at the players' y 1613:")
out("# a wader climbs out only onto a step at most about 33 higher, and from there onto the islands.")
out("boxes 35 5")
boxes([
    "the box the pit's respawn stands on (7927, 1541) and the first two steps out of the water",
    (7918, 1574, 38, 70, 0),
    (5967, 1621, 20, 23, 0),
    (6467, 1621, 20, 23, 0),
    "the islands",
    (5995, 1570, 400, 74, 0),
    (6490, 1568, 205, 76, 0),
    "the floor under the spitters at x 6859..7011 (their acid lands at 1548)",
    (6695, 1551, 375, 93, 0),
    "the dip under the eye wall at x 7092: its top buries the lower vents",
    (7070, 1615, 45, 29, 0),
    (7115, 1565, 60, 79, 0),
    "the soldiers' floor: from their post at x 7259 west to the machine's intake at x 7190..7225",
    (7175, 1520, 300, 124, 0),
    (7475, 1545, 443, 99, 0),
    "past the pit: the floor of the checkpoint's restart (8190 and 8220, 1515) up to the lift",
    (7990, 1548, 387, 96, 0),
    "the ceiling; over the eye wall its bottom buries the upper vents, over the spitters they hang",
    (7060, 1300, 60, 110, 0),
    (6780, 1300, 280, 89, 0),
    (5967, 1330, 428, 40, 0),
    (7120, 1280, 130, 60, 0),
    (7250, 1300, 110, 50, 0),
    (6395, 1340, 95, 30, 0),
    (6490, 1320, 290, 45, 0),
    (7360, 1300, 600, 40, 0),
    "platforms: to the top of the falling ramp at x 7362, over the water, over the islands",
    (7300, 1400, 62, 4, 1),
    (6720, 1500, 60, 4, 1),
    (6410, 1590, 40, 4, 1),
    (7600, 1490, 80, 4, 1),
    (7800, 1495, 60, 4, 1),
    "a crate on the last floor",
    (8100, 1520, 30, 28, 0),
    "the lift floor (kind 1 at y 1620) and the shaft's walls, which stand above it only west of",
    "x 8377 and east of 8599; the west wall ends above the players' way in. Under the floor the shaft",
    "is open: the emerging spitters rise there, the players' shots reach them, and a player who drops",
    "through the floor falls to his death long before the shaft's bottom",
    (8377, 1620, 222, 15, 1),
    (8326, -1700, 51, 1550, 0),
    (8326, -150, 51, 1550, 0),
    (8326, 1400, 51, 100, 0),
    (8600, -1700, 52, 2000, 0),
    (8600, 300, 52, 1741, 0),
    (8377, 1900, 223, 141, 0),
    "the top of the shaft",
    (8620, -1712, 27, 17, 0),
    (8356, -1722, 20, 20, 0),
    (8600, -1722, 20, 20, 0),
])
out("# the falling ramp at x 7362..7472 over the soldiers' floor")
out("slopes down 2 3")
out("slope 42 7362 1400 2 18 0")
out("slope 14 7444 1441 2 6 0")
out()

# ---- Props ------------------------------------------------------------------------------------------------

COUNTS = {
    1: 66, 2: 15, 3: 14, 4: 30, 5: 37, 6: 21, 7: 24, 8: 10, 9: 30, 10: 10, 11: 14, 12: 4, 13: 9, 14: 3,
    15: 2, 16: 89, 17: 32, 18: 11, 19: 11, 20: 57, 21: 5, 22: 15, 23: 16, 24: 52, 25: 20, 26: 59, 27: 21,
    28: 4, 29: 4, 30: 14, 31: 1, 32: 2, 33: 3, 34: 7, 35: 99, 36: 57, 37: 63, 38: 1, 39: 1, 40: 7, 41: 1,
    42: 9, 43: 7, 44: 9, 45: 21, 46: 27, 47: 17, 48: 17, 49: 18, 50: 16, 51: 2, 52: 2, 53: 2, 54: 2,
    55: 5, 56: 7, 57: 4, 59: 50, 60: 12, 61: 10, 62: 24, 63: 2, 64: 13, 65: 26, 66: 62, 67: 19, 68: 26,
    69: 6, 70: 6, 71: 18, 72: 92, 73: 7, 74: 7, 75: 34, 76: 6, 77: 6, 78: 8, 79: 8, 80: 128, 81: 12,
    82: 13, 83: 15, 84: 10, 85: 4, 86: 5, 87: 63, 88: 69, 89: 120, 90: 70, 91: 16, 92: 14, 93: 10,
    94: 7, 95: 1, 96: 2, 97: 1, 98: 7, 99: 1, 101: 1, 102: 6, 103: 1, 104: 1, 106: 21,
}
assert sum(COUNTS.values()) == 2146
NEVER_BUILT = {16, 21, 32, 35}

# Zones of the buildable props: the upper part (x < 5400), the tower and the flooded bottom
# (5400..7500) and the east end (x > 7500), with the counts the prop builders' ranges need.
ZONES = {"upper": (14, 5399, 0, 290), "middle": (5400, 7500, 170, 1741), "east": (7501, 8678, 0, 1741)}
TARGET = {"upper": 613, "middle": 372, "east": 966}
# The arena's walls reach far up: these kinds stand above the level, (count above, count below y 0).
WALLS = {80: (100, 28), 36: (40, 17), 37: (50, 13), 78: (8, 0), 79: (8, 0), 81: (12, 0), 82: (13, 0)}
WALL_BAND = (8330, 8678, -4200, -1)

# Within a zone the kinds take turns between its two stretches: the tower's shaft and the flooded
# bottom; the bottom's east end and the arena.
BANDS = {"middle": [(5400, 5850, 170, 1400), (5851, 7500, 1300, 1741)],
         "east": [(7501, 8325, 1300, 1741), (8326, 8678, 160, 1741)]}


def band_of(zone, kind):
    if zone in BANDS:
        return BANDS[zone][kind % 2]
    return ZONES[zone]


placed = {z: 0 for z in ZONES}
runs = []  # (kind, zone or band, count)


def run_line(kind, x0, x1, y0, y1, n, first=None, last=None):
    """One run of n props of the kind inside [x0, x1], y from [y0, y1]."""
    if n == 1:
        x = first if first is not None else (last if last is not None else x0 + (kind * 37) % max(1, x1 - x0))
        return "run %d %d %d 1 %d %d" % (kind, x, x, y0, y1)
    spacing = max(1, (x1 - x0) // n)
    if first is not None:
        start = first
    elif last is not None:
        start = last - (n - 1) * spacing
    else:
        start = x0 + (kind * 37) % max(1, (x1 - x0) - (n - 1) * spacing + 1)
    end = start + (n - 1) * spacing
    assert x0 <= start and end <= x1, (kind, start, end)
    return "run %d %d %d %d %d %d" % (kind, start, end, spacing, y0, y1)


prop_lines = []
# The table begins with the row of kind 1 along the first floor, 53 apart at y 209.
prop_lines.append("# the row of kind 1 along the upper part's floors")
prop_lines.append("run 1 1164 %d 53 209 209" % (1164 + 53 * 65))
placed["upper"] += 66

# The arena's walls, above the level and below it.
prop_lines.append("# the arena's walls, reaching far above the level")
for kind, (above, below) in sorted(WALLS.items()):
    x0, x1, y0, y1 = WALL_BAND
    prop_lines.append(run_line(kind, x0, x1, y0, y1, above, last=8678 if kind == 80 else None))
    placed["east"] += above
    if below:
        prop_lines.append(run_line(kind, 8330, 8678, 160, 1635, below))
        placed["east"] += below
prop_lines.append("# the arena's scenery at its top, which moves with the arena (kind 101 is never drawn)")
prop_lines.append("prop 8328 -4305 99")
prop_lines.append("prop 8328 -4305 101")
prop_lines.append("# what the lift's stomp takes away")
prop_lines.append("prop 8488 1600 38")
placed["east"] += 3
prop_lines.append("# the row of kind 20 by the second eye wall, drawn behind the players there")
prop_lines.append("run 20 7053 7265 53 1500 1500")
prop_lines.append("# the prop over the hidden extra life, which the tower build takes away")
prop_lines.append("prop 6996 1412 34")
placed["middle"] += 6

# Everything else, kind by kind; the kind-106 clusters go last.
remaining = dict(COUNTS)
remaining[1] = 0
for kind in WALLS:
    remaining[kind] = 0
remaining[99] = remaining[101] = remaining[38] = 0
remaining[20] -= 5
remaining[34] -= 1
remaining[106] -= 2

# The scenery that is never built: the upper part's, some of it above the level's top edge.
prop_lines.append("# scenery that no build pass takes")
prop_lines.append(run_line(35, 14, 5399, -40, -5, 13, first=14))
prop_lines.append(run_line(35, 14, 5399, 0, 290, 86))
prop_lines.append(run_line(16, 5400, 8678, 170, 1741, 89))
prop_lines.append(run_line(21, 14, 5399, 0, 290, 5))
prop_lines.append(run_line(32, 5400, 8678, 170, 1741, 2))
for k in NEVER_BUILT:
    remaining[k] = 0

# Deal the buildable kinds to the zones: largest first, each to the zone with the most still to fill,
# split where a kind is larger than what a zone lacks.
prop_lines.append("# the scenery of the upper part, the tower and the flooded bottom, and the east end")
last_kinds = []
order = sorted((k for k in remaining if remaining[k] > 0 and k != 106), key=lambda k: (-remaining[k], k))
upper_106 = remaining[106]
placed["upper"] += upper_106 + 2
for kind in order:
    n = remaining[kind]
    while n > 0:
        zone = max(ZONES, key=lambda z: (TARGET[z] - placed[z], z))
        take = min(n, TARGET[zone] - placed[zone])
        assert take > 0, (kind, zone)
        x0, x1, y0, y1 = band_of(zone, kind)
        extra = {}
        if zone == "middle" and placed[zone] == 6:
            y0 = y1 = 1741  # the lowest prop, under the water
            take = 1
        prop_lines.append(run_line(kind, x0, x1, y0, y1, take, **extra))
        placed[zone] += take
        n -= take
assert placed == TARGET, placed
prop_lines.append("# the kind-106 clusters come last")
prop_lines.append(run_line(106, 3000, 4500, 0, 120, upper_106))
prop_lines.append("prop 4548 1 106")
prop_lines.append("prop 4947 88 106")

out("# ---- Props: the upper part's scenery, the tower's and the bottom's, and the arena's walls")
out("props 2146")
for line in prop_lines:
    out(line)
out()

# ---- Spawns ---------------------------------------------------------------------------------------------
# Kind 72, the small mutants: (x, y, state); their frame timers grow with x from 1,490,682 to 1,905,724.
MUTANTS = [(821, 176, -1), (1000, 140, -1), (1150, 190, -1), (1480, 112, -1), (1620, 80, -1), (1950, 150, -1),
           (2200, 180, -1), (2376, 160, 0), (2530, 110, 0), (2751, 80, 0), (2900, 150, -1), (3100, 190, -1),
           (3300, 190, -1), (3450, -52, -1), (3800, 150, -1), (4000, 186, -1), (4300, 186, -1), (4600, 140, -1),
           (4822, 140, -1)]
first_timer, last_timer = 1490682, 1905724
mutant_lines = []
for i, (x, y, state) in enumerate(MUTANTS):
    timer = first_timer + (last_timer - first_timer) * (x - 821) // (4822 - 821)
    if 0 < i < len(MUTANTS) - 1:
        timer += (x * 7919) % 3001 - 1500  # roughly with x, never equal
    mutant_lines.append("spawn %d %d 72 %d %d" % (x, y, state, timer))

out("# ---- Spawns, in placement groups; p1 is the actor's first state, p2 its first timer")
out("spawns 249")
out("""# the first emitter and the first soldier post (its soldiers run east to the machine at x 5027)
spawn 127 96 73 1 0
spawn 4541 -27 82 2 0
# the other post, whose soldiers run west to the machine at x 7137
spawn 7259 1362 82 1 0
# the drop machines and their release counters
spawn 5027 67 77 1 4
spawn 7137 1443 77 1 10
# the eye walls, each inside the band it slides in
spawn 1253 100 80 1 0
spawn 1707 48 80 1 0
spawn 3617 100 80 1 0
# the acid spitters under the ceiling; the two at (2087, -10) and (3229, 19) start open
spawn 1413 2 76 0 0
spawn 1512 1 76 0 0
spawn 1583 3 76 0 0
spawn 2004 -4 76 0 0
spawn 2087 -10 76 0 2
spawn 2770 60 76 0 0
spawn 3229 19 76 0 2
spawn 3578 24 76 0 0
spawn 3649 24 76 0 0
spawn 4251 8 76 0 0
spawn 4346 8 76 0 0
# the small mutants; the three at x 2376, 2530 and 2751 wake behind the view""")
for line in mutant_lines:
    out(line)
out("""# the emitters: kind 73 (the one at x 4964 fires on its own clock) and kind 85
spawn 4964 40 73 2 0
spawn 900 60 73 1 0
spawn 2600 40 73 2 0
spawn 3350 60 73 1 0
spawn 6200 1450 73 1 0
spawn 7700 1420 73 2 0
spawn 1800 30 85 1 0
spawn 4450 50 85 2 0
spawn 6900 1450 85 1 0
# the fat mutant and the vomiters
spawn 3860 150 74 0 3
spawn 600 150 75 0 0
spawn 2250 150 75 0 0
spawn 3300 170 75 0 0
spawn 4700 110 75 0 0
spawn 6600 1500 75 0 0
# the worb nests of the flooded bottom
spawn 6100 1400 81 0 3
spawn 6300 1418 81 0 3
spawn 6560 1395 81 0 3
spawn 7400 1380 81 0 3
spawn 7650 1390 81 0 3
spawn 7850 1380 81 0 3
# the slope crawlers' spawners on the tower's ramps
spawn 5460 230 86 1 0
spawn 5650 300 86 1 0
spawn 5600 440 86 3 0
spawn 5500 620 86 1 0
spawn 5700 800 86 3 0
spawn 5500 1000 86 1 0
spawn 5650 1180 86 3 0
spawn 5520 1330 86 1 0
spawn 5760 700 86 3 0
spawn 5480 900 86 1 0
# the breathers: facing 0..3 and that facing's first frame. Their breath is the only gap in
# their bite, so they grow beside the way rather than on it: by the upper part's ceiling, on the
# tower's east wall beyond the ramps' ends, and high on the bottom's walls
spawn 3950 180 89 0 4
spawn 4150 180 89 1 9
spawn 5805 480 89 2 14
spawn 5805 640 89 3 19
spawn 6050 1400 89 0 4
spawn 6300 1400 89 1 9
spawn 7300 1400 89 2 14
# the emerging spitters, riding down over the lift's floor: the highest passes y 1710 (where they
# rise through the floor) 40 before the lift's arrival, the lowest 290 before it
spawn 8420 260 95 0 0
spawn 8490 380 95 0 0
spawn 8560 500 95 0 0
# the glass: the pane at (4244, 118) that the script takes away, the rows hanging still, and the
# pieces bobbing on the water under the tower's last floor, west of where the players wade
spawn 4244 118 84 0 1
scatter 84 0 1 3720 4600 46 30 60
scatter 84 0 1 6000 7692 94 1380 1420
# the pane over the hidden extra life (6996, 1412), in the row's gap: it falls once shots have
# uncovered the life
spawn 6994 1380 84 0 1
scatter 84 1 1 5440 5580 20 1628 1628
# the body decorations, one row per animation
scatter 87 0 3 5980 6680 100 1450 1500
scatter 87 1 5 6700 7900 100 1400 1460
scatter 87 2 1 5420 5840 30 200 1380
scatter 87 3 6 7500 7850 50 1420 1470
# the wall eyes
scatter 88 0 0 5420 5825 15 160 1380
# the bomb throwers, in the lift's shaft above the arena: the lift ride brings them down past it
scatter 91 0 0 8390 8590 10 -40 1100
# the arena: its patrol shooters, the growers on its walls, the gate, its capsules""")
for i, (y, p2) in enumerate(zip([300, 520, 740, 960, 1180, 1300, 1440], [17, 61, 75, 78, 102, 110, 135])):
    out("spawn %d %d 96 %d %d" % (8420 + 20 * i, y, 2 if i in (2, 5) else 0, p2))
for y in (320, 560, 800, 1040, 1280, 1500):
    out("spawn 8375 %d 93 1 0" % y)
for y in (440, 680, 920, 1160, 1400):
    out("spawn 8600 %d 93 2 0" % y)
out("spawn 8488 1580 97 0 0")
out("""# the capsules, dormant until they come into view: p2 is what each drops
spawn 460 108 2 -1 1
spawn 518 108 2 -1 4
spawn 2428 32 2 -1 2
spawn 2428 77 2 -1 6
spawn 5713 1496 2 -1 3
spawn 8398 990 2 -1 1
spawn 8541 990 2 -1 5
spawn 8398 197 2 -1 2
spawn 8541 197 2 -1 3""")

with open(OUT, "w") as f:
    f.write("\n".join(lines) + "\n")
