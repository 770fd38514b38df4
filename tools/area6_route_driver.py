#!/usr/bin/env python3
# Area-6 route driver. A plan is a list of ops played from update START with fire held:
#   {"k":"walk","d":"N","t":[x,y],"dur":D}  hold d's key from the op's start until the update after
#                                           the first one whose state shows player 1 alive past t
#   {"k":"face","d":"NW"}                   tap the key(s) of d for one update
#   {"k":"wait","n":N}                      stand N updates
# Each op starts where the one before ended, so a death or a wait shifts what follows. play()
# replays the whole input, checks every walk's release against the state lines and mends the first
# wrong one (exact when it passed earlier, a guess when it had not yet). A death it meets is mended
# by trying, six runs at a time, changes from 20 to 450 updates before it: a step aside and back
# (an aimed shot), standing in line with the nearest enemy and firing at it, a wait, turning to
# and fro between the nearest enemies (creeping mines), facing one and firing, leaving out the
# waits ahead, a step back, and a longer retreat (NOKITE=1 leaves that out); the first change that
# lives 650 updates on is kept. A death no change avoids, or met a third time near the same place
# (NEAR), is accepted while lives last.
import json, subprocess, sys, re, os, math, shutil, time
from concurrent.futures import ThreadPoolExecutor

ZH = os.path.abspath(os.environ.get('ZH', 'build/zentrovar_headless'))
PAK = os.path.abspath(os.environ.get('PAK', 'build/data/content.pak'))
SLOT = os.path.abspath(os.environ.get('SLOT', 'tests/levels/data/area6_easy_1p_save_1.dat'))
BASE = os.path.abspath(os.environ.get('BASE', 'build/route_driver/run'))
START = int(os.environ.get('START', '1600'))
HEAD = ['700 key 13 down', '701 key 13 up', '880 key 13 down', '881 key 13 up']
KEYS = {'N': [38], 'S': [40], 'E': [39], 'W': [37], 'NE': [38, 39], 'NW': [38, 37], 'SE': [40, 39], 'SW': [40, 37]}
DIR8 = {'N': (0, -1), 'NE': (1, -1), 'E': (1, 0), 'SE': (1, 1), 'S': (0, 1), 'SW': (-1, 1), 'W': (-1, 0), 'NW': (-1, -1)}
HOSTILE = set(range(57, 71)) | {7}
PAR = int(os.environ.get('PAR', '6'))
MENDED = []


def log(*a):
    print(time.strftime('%H:%M:%S'), *a, flush=True)


def workdir(i):
    d = f'{BASE}{i}'
    if not os.path.isdir(d + '/data'):
        os.makedirs(d + '/data')
    if not os.path.exists(d + '/data/content.pak'):
        os.symlink(PAK, d + '/data/content.pak')
    return d


def sort_lines(lines):
    return sorted(lines, key=lambda l: (int(l.split()[0]), 0 if l.endswith(' up') else 1))


def lines_of(ops, extra=()):
    """the input lines of a plan and the start update of every op (one more: where the plan ends)"""
    out = list(HEAD) + [f'{START} key 68 down']
    starts = []
    u = START
    for op in ops:
        starts.append(u)
        if op['k'] == 'walk':
            k = KEYS[op['d']][0]
            out += [f'{u} key {k} down', f'{u + op["dur"]} key {k} up']
            u += op['dur']
        elif op['k'] == 'face':
            for k in KEYS[op['d']]:
                out += [f'{u} key {k} down', f'{u + 1} key {k} up']
            u += 1
        elif op['k'] == 'wait':
            u += op['n']
    starts.append(u)
    out.append(f'{u} key 68 up')
    return sort_lines(out + list(extra)), starts


def run(lines, updates, i=0, frm=START, opts=()):
    d = workdir(i)
    with open(d + '/in.input', 'w') as f:
        f.write(''.join(l + '\n' for l in lines))
    shutil.copy(SLOT, d + '/data/save_1.dat')
    r = subprocess.run([ZH, '--no-render', '--input', d + '/in.input', '--updates', str(updates),
                        '--state-every', '1', *opts],
                       cwd=d, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       env=dict(os.environ, ALSOFT_DRIVERS='null'))
    if r.returncode != 0:
        raise RuntimeError('zentrovar_headless failed: ' + r.stderr.decode()[-500:])
    states, extra = {}, []
    for line in r.stdout.decode().splitlines():
        if line.startswith('{"update":'):
            if int(line[10:line.index(',')]) < frm:
                continue
            s = json.loads(line)
            states[s['update']] = s
        elif line.startswith('{'):
            extra.append(json.loads(line))
    return states, extra


def p1(s):
    ps = s.get('players') or []
    return ps[0] if ps else None


def alive(s):
    p = p1(s)
    return p is not None and p['state'] < 9


def passed(d, t, p):
    return {'N': p['y'] <= t[1], 'S': p['y'] >= t[1], 'E': p['x'] >= t[0], 'W': p['x'] <= t[0]}[d]


def deaths(states):
    out, was = [], True
    for u in sorted(states):
        a = alive(states[u]) if p1(states[u]) else was
        if was and not a:
            out.append(u)
        was = a
    return out


def game_over(states):
    for u in sorted(states):
        if states[u]['game_state'] == 17:
            return u
    return None


def check(ops, starts, states, accepted):
    """first thing to mend: ('walk', i, new_dur, exact) or ('death', T, i) or ('over', T, i) or ('ok',)"""
    ds = deaths(states)
    over = game_over(states)
    known = sorted(accepted)
    top = max(states)
    for i, op in enumerate(ops):
        s, e = starts[i], starts[i + 1]
        if e > top:
            return ('more', s)
        # a death inside this op that is not accepted comes first
        for T in ds:
            if s <= T < e and T not in known:
                return ('death', T, i)
        if over is not None and s <= over < e:
            return ('over', over, i)
        if op['k'] != 'walk':
            continue
        u = next((v for v in range(s, e) if v in states and alive(states[v]) and passed(op['d'], op['t'], p1(states[v]))), None)
        if op.get('soft'):
            # a step back stops where a wall or anything else holds the player
            for v in range(s + 16, e if u is None else u):
                ps = [p1(states[x]) for x in range(v - 15, v + 1) if x in states]
                if len(ps) == 16 and all(q and q['state'] < 9 for q in ps) and len({(q['x'], q['y']) for q in ps}) == 1:
                    u = v
                    break
        if u is not None:
            if u + 1 != e:
                return ('walk', i, u + 1 - s, True)
            continue
        # not there yet when the key was let go
        last = states.get(e - 1)
        p = p1(last) if last else None
        if p is None:
            return ('walk', i, op['dur'] + 400, False)
        if p['state'] >= 9:
            return ('walk', i, op['dur'] + 300, False)
        rest = abs(op['t'][0] - p['x']) if op['d'] in 'EW' else abs(op['t'][1] - p['y'])
        still = all(v in states and p1(states[v]) and (p1(states[v])['x'], p1(states[v])['y']) == (p['x'], p['y'])
                    for v in range(e - 200, e))
        if still and op['dur'] > 400:
            return ('stuck', e - 1, i)
        return ('walk', i, op['dur'] + int(rest * 1.3) + 40, False)
    return ('ok',)


def threats(states, extra, u, s):
    """hostile things near player 1 at update u, nearest first: (distance, dx, dy, what)"""
    p = p1(s)
    cx, cy = p['x'] + 18, p['y'] + 19
    out = []
    for j in extra:
        if j.get('actors_after_update') == u:
            for a in j['actors']:
                if a['kind'] in HOSTILE:
                    out.append((math.hypot(a['x'] - cx, a['y'] - cy), a['x'] - cx, a['y'] - cy, f"kind {a['kind']}"))
        if j.get('units_after_update') == u:
            for a in j['units']:
                if not a['dead']:
                    out.append((math.hypot(a['x'] - cx, a['y'] - cy), a['x'] - cx, a['y'] - cy, 'unit'))
    return sorted(o for o in out if o[0] < 260)


CENTER = {58: (17, 17), 66: (-2, -11), 67: (0, 0), 68: (0, 2), 70: (1, 1)}


def targets(extra, u, p):
    """enemies (not units, not pods) near player 1 at update u, nearest first: (x, y, kind) of their middles"""
    cx, cy = p['x'] + 18, p['y'] + 19
    out = []
    for j in extra:
        if j.get('actors_after_update') == u:
            for a in j['actors']:
                if a['kind'] in HOSTILE and a['kind'] != 59:
                    ox, oy = CENTER.get(a['kind'], (0, 0))
                    x, y = a['x'] + ox, a['y'] + oy
                    if math.hypot(x - cx, y - cy) < 220:
                        out.append((math.hypot(x - cx, y - cy), x, y, a['kind']))
    return [o[1:] for o in sorted(out)]


def toward(dx, dy):
    a = math.atan2(dy, dx)
    return min(DIR8, key=lambda n: abs(math.remainder(a - math.atan2(DIR8[n][1], DIR8[n][0]), 2 * math.pi)))


def cut_at(ops, starts, states, tb):
    """(head, tail): the plan split at update tb; head ends at tb, tail goes on as the plan did"""
    j = next(k for k in range(len(ops)) if starts[k] <= tb < starts[k + 1])
    op = ops[j]
    if tb == starts[j] or op['k'] == 'face':
        return ops[:j], ops[j:]
    if op['k'] == 'wait':
        return ops[:j] + [{'k': 'wait', 'n': tb - starts[j]}], [{'k': 'wait', 'n': starts[j + 1] - tb}] + ops[j + 1:]
    p = p1(states[tb - 1])
    first = dict(op, t=[p['x'], p['y']], dur=tb - starts[j])
    rest = dict(op, dur=max(1, starts[j + 1] - tb))
    return ops[:j] + [first], [rest] + ops[j + 1:]


def score(states, frm, T, horizon, accepted=()):
    ds = [d for d in deaths(states) if d >= frm and d not in accepted]
    over = game_over(states)
    if over is not None:
        return (0, over)
    if not ds:
        return (2, 0)
    return (1, ds[0])


def mend_death(ops, starts, states, T, i, accepted, lives_reserve, tried):
    """candidate plans that change what player 1 does a little before the death at T, in the order
    they are worth trying"""
    floor = max([START + 2] + [a + 260 for a in accepted if a < T])
    backs = [b for b in (20, 60, 120, 200, 300, 450) if T - b > floor and T - b - 1 in states and alive(states[T - b - 1])]
    if not backs:
        return []
    lines, _ = lines_of(ops)
    looks = []
    for b in backs:
        looks += ['--actors', str(T - b), '--units', str(T - b)]
    _, extra = run(lines, T, 0, T, looks)
    cands = []
    for b in backs:
        tb = T - b
        head, tail = cut_at(ops, starts, states, tb)
        nxt = next((o['d'] for o in tail if o['k'] == 'walk'), 'N')
        th = threats(states, extra, tb, states[tb - 1])
        dirs = []
        for t in th[:4]:
            n = toward(t[1], t[2])
            if n not in dirs:
                dirs.append(n)
        # the waits of the plan's next few walks left out: go on at once
        quick, walks = [], 0
        for o in tail:
            if o['k'] == 'walk':
                walks += 1
                quick.append(o)
            elif walks >= 3:
                quick.append(o)
        if len(quick) < len(tail):
            cands.append((f'back {b} no waits', head + quick))
        p = p1(states[tb - 1])
        for side in (('E', 'W') if nxt in 'NS' else ('N', 'S')):
            sx, sy = DIR8[side]
            out_t = [p['x'] + 26 * sx, p['y'] + 26 * sy]
            back_side = {'E': 'W', 'W': 'E', 'N': 'S', 'S': 'N'}[side]
            cands.append((f'back {b} dodge {side}', head + [{'k': 'walk', 'd': side, 't': out_t, 'dur': 34, 'soft': 1},
                                                            {'k': 'wait', 'n': 12},
                                                            {'k': 'walk', 'd': back_side, 't': [p['x'], p['y']], 'dur': 34, 'soft': 1}] + tail))
        # stand in line with the nearest enemy (not a unit, not a pod) and fire at it a while
        for tgt in targets(extra, tb, p)[:2]:
            ax, ay, kind = tgt
            cx, cy = p['x'] + 18, p['y'] + 19
            if abs(ay - cy) >= abs(ax - cx):
                side = 'E' if ax > cx else 'W'
                at = [round(ax - 18), p['y']]
                face = 'N' if ay < cy else 'S'
                home = {'k': 'walk', 'd': 'W' if side == 'E' else 'E', 't': [p['x'], p['y']], 'dur': int(abs(at[0] - p['x'])) + 20, 'soft': 1}
            else:
                side = 'S' if ay > cy else 'N'
                at = [p['x'], round(ay - 19)]
                face = 'E' if ax > cx else 'W'
                home = {'k': 'walk', 'd': 'N' if side == 'S' else 'S', 't': [p['x'], p['y']], 'dur': int(abs(at[1] - p['y'])) + 20, 'soft': 1}
            if max(abs(at[0] - p['x']), abs(at[1] - p['y'])) > 70:
                continue
            for h in (150, 400):
                cands.append((f'back {b} align {side} with kind {kind} fire {face} {h}',
                              head + [{'k': 'walk', 'd': side, 't': at, 'dur': int(abs(at[0] - p['x']) + abs(at[1] - p['y'])) + 20, 'soft': 1},
                                      {'k': 'face', 'd': face}, {'k': 'wait', 'n': h}, home] + tail))
        cands.append((f'back {b} wait 100', head + [{'k': 'wait', 'n': 100}] + tail))
        sweep_dirs = []
        for t in th[:6]:
            n = toward(t[1], t[2])
            if n not in sweep_dirs and t[0] < 200:
                sweep_dirs.append(n)
        if len(sweep_dirs) >= 2:
            for h in (240, 480):
                sw = []
                while sum(o.get('n', 1) for o in sw) < h:
                    for n in sweep_dirs:
                        sw += [{'k': 'face', 'd': n}, {'k': 'wait', 'n': 20}]
                cands.append((f'back {b} sweep {"/".join(sweep_dirs)} {h}', head + sw + [{'k': 'face', 'd': nxt}] + tail))
        for n in dirs[:2]:
            for h in (90, 180):
                cands.append((f'back {b} face {n} {h}', head + [{'k': 'face', 'd': n}, {'k': 'wait', 'n': h}] + tail))
        if tail and tail[0]['k'] == 'wait':
            cands.append((f'back {b} skip the wait', head + tail[1:]))
        back_dir = {'N': 'S', 'S': 'N', 'E': 'W', 'W': 'E'}[nxt]
        p = p1(states[tb - 1])
        dx, dy = DIR8[back_dir]
        bt = [p['x'] + 30 * dx, p['y'] + 30 * dy]
        face = dirs[0] if dirs else nxt
        cands.append((f'back {b} retreat {back_dir} face {face}', head + [{'k': 'walk', 'd': back_dir, 't': bt, 'dur': 40, 'soft': 1},
                                                                      {'k': 'face', 'd': face}, {'k': 'wait', 'n': 120}] + tail))
        for r, h in (() if os.environ.get("NOKITE") else ((80, 300), (140, 450))):
            kt = [p['x'] + r * dx, p['y'] + r * dy]
            back_to = {'k': 'walk', 'd': nxt, 't': [p['x'], p['y']], 'dur': r + 20, 'soft': 1}
            cands.append((f'back {b} kite {back_dir} {r} face {face} {h}', head + [{'k': 'walk', 'd': back_dir, 't': kt, 'dur': r + 20, 'soft': 1},
                                                                               {'k': 'face', 'd': face}, {'k': 'wait', 'n': h}, back_to] + tail))
    return [c for c in cands if json.dumps(c[1]) not in tried]


def eval_cands(cands, T, horizon, accepted=()):
    """scores of the candidates, tried a batch at a time until one lives through the horizon"""
    def one(ci):
        name, plan = cands[ci]
        lines, starts = lines_of(plan)
        states, _ = run(lines, T + horizon, ci % PAR + 1, max(START, T - 400))
        return score(states, T - 400, T, horizon, accepted), ci
    out = []
    with ThreadPoolExecutor(PAR) as ex:
        for k in range(0, len(cands), PAR):
            out += list(ex.map(one, range(k, min(len(cands), k + PAR))))
            if any(r[0][0] == 2 for r in out):
                break
    return out


def play(ops, end_after=320, until=None, reserve=0, state_file='build/route_driver/plan_state.json', max_rounds=400, accepted=None):
    accepted = list(accepted or [])
    mended = list(MENDED)
    tried = set()
    frontier = START
    for rnd in range(max_rounds):
        lines, starts = lines_of(ops)
        full = until or starts[-1] + end_after
        last = min(full, frontier + 2500)
        t0 = time.time()
        states, _ = run(lines, last, 0, START)
        verdict = check(ops, starts, states, accepted)
        log('round', rnd, 'run', round(time.time() - t0, 1), 's', verdict[:3] if verdict[0] != 'walk' else verdict)
        json.dump({'ops': ops, 'accepted': accepted}, open(state_file, 'w'), indent=0)
        if verdict[0] == 'ok' and last == full:
            return ops, accepted, states
        if verdict[0] in ('ok', 'more'):
            frontier = last if verdict[0] == 'ok' else max(frontier + 1000, verdict[1])
            continue
        frontier = max(frontier, verdict[1] if verdict[0] != 'walk' else starts[verdict[1]])
        if verdict[0] == 'walk':
            _, i, dur, exact = verdict
            ops = ops[:i] + [dict(ops[i], dur=dur)] + ops[i + 1:]
            continue
        if verdict[0] == 'stuck':
            log('STUCK at', verdict[1], 'op', verdict[2], ops[verdict[2]], p1(states[verdict[1]]))
            return ops, accepted, None
        _, T, i = verdict
        p = p1(states[T]) if T in states else None
        log('  death' if verdict[0] == 'death' else '  GAME OVER', 'at', T, 'op', i, ops[i], 'pos', p and (p['x'], p['y']), 'lives', p and p['lives'])
        near = sum(1 for q in mended if p and abs(q[0] - p['x']) < 60 and abs(q[1] - p['y']) < 60)
        if verdict[0] == "death" and p and p["lives"] >= 1 and near >= int(os.environ.get("NEAR", "2")):
            log('  mended twice here already: accepted the death at', T)
            accepted.append(T)
            continue
        cands = mend_death(ops, starts, states, T, i, accepted, reserve, tried) or []
        best = None
        if cands:
            res = eval_cands(cands, T, 650, accepted)
            res.sort(key=lambda r: (-r[0][0], -r[0][1], r[1]))
            (sc, ci) = res[0]
            log('  best', cands[ci][0], sc, 'of', len(cands))
            if sc[0] == 2 or (sc[0] == 1 and sc[1] > T + 300):
                best = cands[ci]
            for c in cands:
                tried.add(json.dumps(c[1]))
        if best:
            ops = best[1]
            if p:
                mended.append((p['x'], p['y']))
            continue
        if verdict[0] == 'over' or (p and p['lives'] < reserve + 1 and verdict[0] == 'death' and p['lives'] == 0):
            log('FAIL: no way past', T)
            return ops, accepted, None
        log('  accepted the death at', T)
        accepted.append(T)
        # later deaths' updates change with the accepted one: keep them as a count by update
    return ops, accepted, None


def ops_from_input(path, states):
    """the ops of a key-only input whose fire is held from START: walks end where the state lines
    showed the player at the update before each release"""
    ev = []
    for l in open(path):
        w = l.split('#')[0].split()
        if len(w) >= 4 and w[1] == 'key' and int(w[2]) in (37, 38, 39, 40) and int(w[0]) >= START:
            ev.append((int(w[0]), int(w[2]), w[3]))
    names = {38: 'N', 40: 'S', 39: 'E', 37: 'W'}
    combo = {(38,): 'N', (40,): 'S', (39,): 'E', (37,): 'W', (37, 38): 'NW', (38, 39): 'NE', (37, 40): 'SW', (39, 40): 'SE'}
    ops, u = [], START
    for t in sorted({e[0] for e in ev if e[2] == 'down'}):
        ks = sorted(e[1] for e in ev if e[0] == t and e[2] == 'down')
        ups = {k: min(e[0] for e in ev if e[1] == k and e[2] == 'up' and e[0] > t) for k in ks}
        if t > u:
            ops.append({'k': 'wait', 'n': t - u})
            u = t
        assert t == u, (t, u)
        if all(ups[k] == t + 1 for k in ks):
            ops.append({'k': 'face', 'd': combo[tuple(ks)]})
            u = t + 1
        else:
            assert len(ks) == 1, (t, ks)
            # where the player stood as the key was let go (or last stood, had he fallen by then)
            seen = [p1(states[v]) for v in range(ups[ks[0]] - 1, t - 1, -1) if v in states and p1(states[v])]
            p = seen[0] if seen else {'x': 0, 'y': 0}
            ops.append({'k': 'walk', 'd': names[ks[0]], 't': [p['x'], p['y']], 'dur': ups[ks[0]] - t})
            u = ups[ks[0]]
    return ops


if __name__ == '__main__':
    # tools/area6_route_driver.py plan INPUT PLAN.json    the ops of a key-only input (fire held from START)
    # tools/area6_route_driver.py play PLAN.json OUT       plays the plan, mends it, writes OUT.input and OUT.json
    # Run from the project folder under xvfb-run; ZH, PAK, SLOT, BASE, START and PAR set the program,
    # the pack, the slot, the work folders, the first update of the plan and the parallel runs.
    what = sys.argv[1]
    if what == 'plan':
        lines = [l.split('#')[0].strip() for l in open(sys.argv[2])]
        lines = [l for l in lines if l]
        last = max(int(l.split()[0]) for l in lines) + 1
        states, _ = run(sort_lines(lines), last, 0, START)
        json.dump(ops_from_input(sys.argv[2], states), open(sys.argv[3], 'w'), indent=0)
    elif what == 'play':
        plan = json.load(open(sys.argv[2]))
        accepted = []
        if isinstance(plan, dict):
            plan, accepted = plan['ops'], plan['accepted']
        out = sys.argv[3]
        os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
        plan, accepted, states = play(plan, state_file=out + '.state.json', accepted=accepted)
        lines, starts = lines_of(plan)
        json.dump({'ops': plan, 'accepted': accepted, 'ok': states is not None, 'end': starts[-1]}, open(out + '.json', 'w'), indent=0)
        open(out + '.input', 'w').write(''.join(l + '\n' for l in lines))
        log('done', 'reached the end' if states is not None else 'stopped', 'at', starts[-1], 'deaths', accepted)
