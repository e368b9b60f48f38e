"""Lays out the offset members' key frames and the curve parameters; see scene_offsets for the rules."""
import random

from confetti_math import above, below, f32, key, text
from scene_offsets import HELD, HOLD_FRAME, M, MOVED, SAME_CURVE, frames_of
from scene_shapes import LAYERS, OFFSET_REMAP

STH, HTS, CUBIC = 'StepThenHold', 'HoldThenStep', 'CubicBezier'
PINNED_SINGLE = {'@t7', '@t14', '@t168'}


def r3(v):
    return f32(round(v, 3))


def pt(p):
    return (r3(p[0]), r3(p[1]))


def curve_text(param, p0, p1, p2, p3):
    v = lambda p: 'Vector2(%s,%s)' % (text(p[0]), text(p[1]))
    t = '_.' + param
    return ('Pow(1-{t},3)*{a}+(3*Square(1-{t})*{t}*{b})+(3*(1-{t})*Square({t})*{c})+(Pow({t},3)*{d})'
            .format(t=t, a=v(p0), b=v(p1), c=v(p2), d=v(p3)))


def timings(rng, i, m):
    """Frames of the chain ends and of the straight segments after it."""
    D = frames_of(i)
    s0 = m.before if m.before is not None else (HOLD_FRAME[i] if i in HELD else 0)
    k = len(m.labels)
    if m.ends is None:
        last = rng.randint(128, 176)
        n_after = m.after
        chain_end = last - sum(rng.randint(12, 26) for _ in range(n_after)) if n_after else last
        span = chain_end - s0
        cuts = sorted(rng.sample(range(1, span // 5), k - 1))
        m.ends = [s0 + 5 * c for c in cuts] + [chain_end]
        if n_after:
            gaps = [rng.randint(12, 26) for _ in range(n_after)]
            scale = (last - chain_end) / sum(gaps)
            f, m.after_frames = chain_end, []
            for g in gaps:
                f += max(4, round(g * scale))
                m.after_frames.append(f)
    if m.after_frames is None:
        if m.after:
            step = max(8, min(30, (176 - m.ends[-1]) // m.after))
            m.after_frames = [m.ends[-1] + step * (j + 1) for j in range(m.after)]
        else:
            m.after_frames = []
    m.s0 = s0
    assert len(m.ends) == k and all(a < b for a, b in zip([s0] + m.ends, m.ends)), (i, m.ends)
    assert all(a < b for a, b in zip([m.ends[-1]] + m.after_frames, m.after_frames)), (i, m.after_frames)
    return D


def positions(rng, i, m, count):
    """Offsets along the piece's path: from beyond an edge up into the area and down to where it vanishes."""
    ax, ay = LAYERS[i]['anchor']
    if m.start is not None:
        s = m.start
    else:
        side = rng.choice(['left', 'right', 'right', 'bottom'])
        if i == 19:
            vis = (70, 1150)
        elif side == 'left':
            vis = (rng.uniform(-260, -90), rng.uniform(900, 1900))
        elif side == 'right':
            vis = (rng.uniform(1590, 1760), rng.uniform(900, 1900))
        else:
            vis = (rng.uniform(250, 1250), rng.uniform(2090, 2250))
        s = (vis[0] - ax, vis[1] - ay)
    if m.end is not None:
        e = m.end
    else:
        vis = (rng.uniform(180, 1320), rng.uniform(1000, 1850))
        e = (vis[0] - ax, vis[1] - ay)
    apex_y = min(s[1], e[1]) - rng.uniform(500, 900)
    c = ((s[0] + e[0]) / 2 + rng.uniform(-200, 200), apex_y)
    out = []
    for j in range(1, count + 1):
        u = j / count
        x = (1 - u) ** 2 * s[0] + 2 * u * (1 - u) * c[0] + u * u * e[0]
        y = (1 - u) ** 2 * s[1] + 2 * u * (1 - u) * c[1] + u * u * e[1]
        if j < count:
            x += rng.uniform(-35, 35)
            y += rng.uniform(-35, 35)
        out.append(pt((x, y)))
    if m.end is not None:
        out[-1] = pt(m.end)
    return pt(s), out


def controls(rng, p0, p3):
    dx, dy = p3[0] - p0[0], p3[1] - p0[1]
    nx, ny = -dy, dx
    a, b = rng.uniform(-0.35, 0.35), rng.uniform(-0.35, 0.35)
    p1 = (p0[0] + dx / 3 + nx * a, p0[1] + dy / 3 + ny * a)
    p2 = (p0[0] + 2 * dx / 3 + nx * b, p0[1] + 2 * dy / 3 + ny * b)
    return pt(p1), pt(p2)


def build():
    rng = random.Random(37723)
    members = {}
    for i in range(81):
        m = M[i]
        D = timings(rng, i, m)
        k = len(m.labels)
        n_points = (1 if m.before is not None else 0) + k + len(m.after_frames)
        start, pts = positions(rng, i, m, n_points)
        if hasattr(m, 'before_point'):
            pts[0] = pt(m.before_point)
        if hasattr(m, 'after_points'):
            pts[-len(m.after_points):] = [pt(p) for p in m.after_points]
        idx = 0
        before_point = None
        if m.before is not None:
            before_point = pts[0]
            idx = 1
        chain_p3 = pts[idx:idx + k]
        after_points = pts[idx + k:]
        p0 = before_point if before_point is not None else start
        segs = []
        for j in range(k):
            if m.points is not None:
                p1, p2, p3 = (pt(p) for p in m.points[j])
            else:
                p3 = chain_p3[j]
                p1, p2 = controls(rng, p0, p3)
            segs.append([p0, p1, p2, p3])
            p0 = p3
        if i in SAME_CURVE:
            src = members[SAME_CURVE[i]]
            start = src['start']
            segs = [list(s) for s in src['segs']]
        if i in MOVED:
            src_i, (mx, my), n = MOVED[i]
            src = members[src_i]
            mv = lambda p: pt((p[0] + mx, p[1] + my))
            start = mv(src['start'])
            segs = [[mv(p) for p in s] for s in src['segs'][:n]] + segs[n:]
            segs[n][0] = segs[n - 1][3]
            segs[n][3] = pt(m.end)
        members[i] = dict(start=start, segs=segs, before_point=before_point, after_points=after_points, D=D, m=m)

    # Key frames and segment windows.
    for i, d in members.items():
        m, D = d['m'], d['D']
        kf = [(0.0, d['start'], STH if i in HELD else HTS, None)]
        if i in HELD:
            kf.append((key(HOLD_FRAME[i], D), d['start'], HTS, None))
        if m.before is not None:
            kf.append((key(m.before, D), d['before_point'], CUBIC, None))
        windows = []
        for j, seg in enumerate(d['segs']):
            prev = kf[-1][0]
            progress = below(key(m.ends[j], D))
            windows.append((0.0 if prev == 0 else above(prev), progress))
            kf.append((progress, seg, STH, j))
        kf.append((key(m.ends[-1], D), d['segs'][-1][3], STH, None))
        for f, p in zip(m.after_frames, d['after_points']):
            kf.append((key(f, D), p, CUBIC, None))
        assert all(a[0] < b[0] for a, b in zip(kf, kf[1:])), i
        assert 5 <= len(kf) <= 10, (i, len(kf))
        d['kf'] = kf
        d['windows'] = windows
        d['labels'] = [l if l.startswith('@') else '@m%d.%s' % (i, l) for l in m.labels]
    return members


def assign_parameters(members):
    # Windows of each label, with the members using each.
    label_windows = {}
    first_use = {}
    label_source = {}
    order = 0
    for i in range(81):
        d = members[i]
        src = members[i]['D']
        for lab, w in zip(d['labels'], d['windows']):
            label_windows.setdefault(lab, {}).setdefault(w, set()).add(i)
            if lab not in first_use:
                first_use[lab] = order
                order += 1
            assert label_source.setdefault(lab, src) == src, lab
    # Merge single-window labels pairwise into gapped parameters until the counts are met.
    def stats():
        one = [l for l, ws in label_windows.items() if len(ws) == 1]
        return one
    singles = sorted((l for l, ws in label_windows.items()
                      if len(ws) == 1 and l not in PINNED_SINGLE and label_source[l] == 180),
                     key=lambda l: list(label_windows[l])[0][1])
    # '@t71' must get its second window; others follow by end time.
    if '@t71' in singles:
        singles.remove('@t71')
        singles.insert(0, '@t71')
    target_one = 13
    n_one = sum(1 for ws in label_windows.values() if len(ws) == 1)
    merges = (n_one - target_one) // 2
    used = set()
    aliases = {}
    by_start = sorted(singles, key=lambda l: -list(label_windows[l])[0][0])
    for a in singles:
        if merges == 0:
            break
        if a in used:
            continue
        wa = list(label_windows[a])[0]
        for b in by_start:
            if b == a or b in used or (b.startswith('@t') and a.startswith('@t')):
                continue
            wb = list(label_windows[b])[0]
            if not (wa[1] < wb[0] and wb[0] != above(wa[1])):
                continue
            keep, drop = (b, a) if b.startswith('@t') else (a, b)
            aliases[drop] = keep
            for w, users in label_windows[drop].items():
                label_windows[keep].setdefault(w, set()).update(users)
            del label_windows[drop]
            used.update({a, b})
            merges -= 1
            break
    assert merges == 0, 'not enough single windows to pair'
    # Numbers: pinned labels keep theirs; the rest take the free numbers in order of first use.
    pinned = {l: int(l[2:]) for l in label_windows if l.startswith('@t') and l[2:].isdigit()}
    free = iter(sorted(set(range(169)) - set(pinned.values())))
    names = dict(pinned)
    for l in sorted(label_windows, key=lambda l: first_use[l]):
        if l not in names:
            names[l] = next(free)
    assert sorted(names.values()) == list(range(169)), (len(names), 'parameters')
    params = {}
    for l, ws in label_windows.items():
        wins = sorted(ws)
        for a, b in zip(wins, wins[1:]):
            assert a[1] < b[0], ('overlap', l, wins)
        params[names[l]] = dict(windows=wins, remap=label_source[l],
                                members=set().union(*ws.values()))
    for i in range(81):
        d = members[i]
        d['params'] = ['t%d' % names[aliases.get(l, l)] for l in d['labels']]
    return params


def report(members, params):
    kf = sum(len(d['kf']) for d in members.values())
    expr = sum(1 for d in members.values() for k in d['kf'] if k[3] is not None)
    counts = [0, 0, 0, 0]
    adj = gap = 0
    for p in params.values():
        w = p['windows']
        counts[len(w)] += 1
        for a, b in zip(w, w[1:]):
            if b[0] == above(a[1]):
                adj += 1
            else:
                gap += 1
    shared = sum(1 for p in params.values() if len(p['members']) > 1)
    print('offset key frames', kf, 'expression', expr, 'plain', kf - expr)
    print('parameters', len(params), 'windows 1/2/3', counts[1:], 'adjacent', adj, 'gapped', gap, 'shared', shared)
    return kf, expr, counts, adj, gap


if __name__ == '__main__':
    ms = build()
    ps = assign_parameters(ms)
    report(ms, ps)
