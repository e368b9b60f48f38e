"""The 55 scale animations: the members the asset gives, the ones that repeat another's values on shifted or
stretched timing, and authored ones of the same shape (one axis at a time, mostly sign changes, closing (0, 0))."""
import random

from confetti_math import f32, key

STH, HTS, CUBIC = 'StepThenHold', 'HoldThenStep', 'CubicBezier'
FROM_ZERO = {0, 1, 2, 3, 4, 5, 11, 28, 29, 30, 37, 45, 46, 50, 51, 53}
CACHED = {0, 2, 3, 5, 13, 17, 18, 21, 27, 29, 37, 39, 41, 51}
REMAPPED = {8: (0, 185), 9: (1, 183), 48: (3, 184), 54: (5, 182)}
TOTAL = 855

GIVEN = {
    0: [(0, -0.51333, 1.06848), (35, -0.86333, 1.06848), (45, -0.86333, -0.78152), (53, -0.86333, 0.91848),
        (58, -0.86333, -0.77152), (64, 0.75667, -0.77152), (73, 0.75667, 0.70848), (82, -0.68333, 0.70848),
        (89, -0.68333, -0.77152), (101, 0.68667, -0.77152), (114, 0.68667, 0.67848), (124, 0.68667, -0.61152),
        (133, 0, 0)],
    4: [(0, 1, 0.60385), (36, 1, 0.60385), (44, 1, -0.58615), (50, 1, 0.74385), (62, 1, -0.69615),
        (73, 1, 0.69385), (82, -0.74, 0.69385), (91, -0.74, -0.59615), (97, 0.62, -0.59615), (103, 0.62, 0.63385),
        (113, -0.62, 0.63385), (119, 0.68, 0.63385), (125, 0.68, -0.56615), (131, -0.61, -0.56615),
        (137, -0.61, 0.62385), (143, 0, 0)],
    11: [(0, 0, 0), (21, 0.54, 1), (29, -1.03, 0.59), (47, 0.84286, -0.92286), (56, 0.84286, 1.23714),
         (69, -1.46714, 1.23714), (84, -1.24714, -0.82286), (101, -1.24714, 0.90714), (122, 1.00286, 0.90714),
         (147, 1.00286, -0.63286), (166, 0, 0)],
}


def authored(rng, n, start, f_motion, last, fractional=False, from_zero=False):
    """n key frames: (frame, x, y). Motion from f_motion; the last key at `last` is (0, 0)."""
    frames = [0]
    if not from_zero:
        frames.append(f_motion)
    k_motion = n - len(frames)  # motion keys including the closing one
    lo = frames[-1]
    cuts = sorted(rng.sample(range(lo + 1, last), k_motion - 1))
    frames += cuts + [last]
    if fractional:
        frames = [f if j < 2 or f == last else round(f + rng.uniform(-0.45, 0.45), 3) for j, f in enumerate(frames)]
    x, y = start
    values = [(x, y)]
    if not from_zero:
        values.append((x, y))
    for j in range(k_motion - 1):
        axis = rng.random()
        mag = lambda: round(rng.uniform(0.42, 1.16), 5)
        if axis < 0.42:
            x = mag() * (-1 if x > 0 or (x == 0 and rng.random() < .5) else 1)
        elif axis < 0.8:
            y = mag() * (-1 if y > 0 or (y == 0 and rng.random() < .5) else 1)
        elif axis < 0.95:
            x = mag() * (-1 if x > 0 else 1)
            y = mag() * (-1 if y > 0 else 1)
        values.append((x, y))
    values.append((0, 0))
    return [(f, v[0], v[1]) for f, v in zip(frames, values)]


def shifted(base, shift, base_from_zero):
    out = [(0, base[0][1], base[0][2])] if base_from_zero else [(0, base[0][1], base[0][2])]
    rest = base if base_from_zero else base[1:]
    return out + [(f + shift, x, y) for f, x, y in rest]


def stretched(base, f_motion, ratio):
    out = []
    for f, x, y in base:
        out.append((f if f <= f_motion else round(f_motion + (f - f_motion) * ratio, 3), x, y))
    return out


def build():
    rng = random.Random(180)
    frames = {}
    frames[0], frames[4], frames[11] = GIVEN[0], GIVEN[4], GIVEN[11]
    # 01: only X, a sign change at every key frame; X reaches -0.61 at frame 49.
    xs = [1, -0.61, 0.72, -0.84, 0.66, -0.93, 0.58, -0.71, 0.88, -0.64, 0.77, -0.52, 0.61, 0]
    fr = [0, 49, 58, 66, 75, 83, 92, 101, 109, 117, 126, 133, 141, 150]
    frames[1] = [(f, x, 1 if x else 0) for f, x in zip(fr, xs)]
    ys = [0.82, -0.71, 0.93, -0.6, 0.78, -0.87, 0.64, -0.75, 0.69, -0.58, 0.62, 0]
    fr = [0, 15, 27, 38, 52, 66, 79, 93, 108, 121, 130, 140]
    frames[3] = [(f, 1 if y else 0, y) for f, y in zip(fr, ys)]
    # 05: the sequence that 06 to 10 repeat later; its key at 152 sets where 08 stands at the end.
    frames[5] = [(0, -0.46, 1), (21, 0.54, 1), (29, 0.54, -0.83), (45, -0.72, -0.83), (47, -0.72, 0.61),
                 (59, 0.66, 0.61), (67, 0.66, -0.78), (80, -0.81, -0.78), (93, -0.81, 0.7), (101, 0.59, 0.7),
                 (117, 0.59, -0.64), (132, -0.52, -0.64), (152, -0.2994, 0.4094), (165, 0, 0)]
    for n, s in ((6, 13), (7, 8), (8, 20), (9, 18), (10, 11)):
        frames[n] = shifted(frames[5], s, True)
    frames[13] = authored(rng, 14, (1, 1), 9, 128)
    frames[14] = [(0, 1, 1)] + [(f + 22, x, y) for f, x, y in frames[13][1:]]
    frames[18] = authored(rng, 14, (1, 1), 12, 133)
    frames[20] = stretched(frames[18], 12, 146 / 121)
    frames[19] = [(0, 1, 1)] + [(f + 6, x, y) for f, x, y in frames[18][1:]]
    frames[27] = authored(rng, 13, (1, 1), 52, 138)
    frames[29] = authored(rng, 11, (0.86, 0.86), 0, 141, from_zero=True)
    frames[31] = authored(rng, 11, (1, 1), 17, 148)
    frames[39] = authored(rng, 19, (0.64, 0.65), 3, 149)
    frames[40] = stretched(frames[39], 3, 1.17)
    frames[50] = authored(rng, 18, (0.37888, 0.37888), 0, 152, from_zero=True)
    frac = [0, 22.381, 34.504, 41.118, 49.239, 57.776, 63.402, 71.884, 80.035, 86.617, 95.246, 103.771, 110.358,
            118.907, 126.012, 133.633, 139.877, 152]
    frames[50] = [(f, x, y) for f, (_, x, y) in zip(frac, frames[50])]
    frames[51] = authored(rng, 26, (0.4892, 0.4892), 0, 154, from_zero=True)
    frames[52] = shifted(frames[51], 12, True)
    frames[54] = authored(rng, 21, (1, 1), 14, 182)
    frames[54][-2] = (172, -0.81, -0.47)
    frames[54][-1] = (182, 0.85, -0.47)
    # The others: own values, or another's on shifted or stretched timing.
    derived = {16: (15, 'stretch', 1.08), 42: (21, 'shift', 9), 43: (21, 'shift', 17), 34: (32, 'stretch', 1.06),
               35: (32, 'stretch', 1.13), 38: (37, 'shift', 10), 48: (46, 'shift', 24)}
    own = [n for n in range(55) if n not in frames and n not in derived]
    fixed = sum(len(v) for v in frames.values())
    # Key frame counts for the rest so that the family has 855; derived ones follow their base.
    counts = {n: rng.randint(12, 19) for n in own}

    def total():
        t = fixed + sum(counts.values())
        for n, (b, how, _) in derived.items():
            t += counts[b] + (1 if how == 'shift' and b in FROM_ZERO else 0)
        return t
    n_adjust = [n for n in own if n not in derived.values()]
    j = 0
    while total() != TOTAL:
        n = n_adjust[j % len(n_adjust)]
        counts[n] += 1 if total() < TOTAL else -1
        counts[n] = max(12, min(24, counts[n]))
        j += 1
    fractional = {22, 23, 33}
    for n in own:
        f_motion = 0 if n in FROM_ZERO else rng.randint(4, 50)
        last = rng.randint(max(f_motion + counts[n] + 40, 118), 165)
        start = rng.choice([(1, 1), (1, 1), (round(rng.uniform(0.5, 1.0), 5), round(rng.uniform(0.5, 1.0), 5))])
        frames[n] = authored(rng, counts[n], start, f_motion, last, n in fractional, n in FROM_ZERO)
    for n, (b, how, arg) in derived.items():
        if how == 'shift':
            frames[n] = shifted(frames[b], arg, b in FROM_ZERO)
        else:
            f_motion = 0 if b in FROM_ZERO else frames[b][1][0]
            arg = min(arg, (178 - f_motion) / (frames[b][-1][0] - f_motion))
            frames[n] = stretched(frames[b], f_motion, arg)
    out = []
    for n in range(55):
        fs = frames[n]
        L = REMAPPED[n][1] if n in REMAPPED else 180
        keys = []
        for j, (f, x, y) in enumerate(fs):
            if n in FROM_ZERO:
                e = HTS if j == 0 else CUBIC
            else:
                e = STH if j == 0 else HTS if j == 1 else CUBIC
            keys.append((key(f, L), f32(x), f32(y), e))
        assert all(a[0] < b[0] for a, b in zip(keys, keys[1:])), n
        assert 11 <= len(keys) <= 27, (n, len(keys))
        assert keys[-1][1:3] == (0, 0) or n == 54, n
        assert fs[-1][0] < 180 or n in REMAPPED, (n, fs[-1][0])
        out.append(dict(name='ScaleVector2Animation_%02d' % n, keys=keys, cached=n in CACHED,
                        remap=REMAPPED[n][0] if n in REMAPPED else -1))
    assert sum(len(a['keys']) for a in out) == TOTAL, sum(len(a['keys']) for a in out)
    return out


if __name__ == '__main__':
    s = build()
    print(sum(len(a['keys']) for a in s))
