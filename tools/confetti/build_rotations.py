"""The 54 rotation animations. A builder's name gives its first and last angle; the asset gives a few in full, the
others are authored: an opening that turns at once or waits, then cubic key frames that swing towards the last angle."""
import random

from confetti_math import f32, key
from scene_shapes import ROTATIONS, ROTATION_REMAP, REMAPS, WRAPPED, VISIBILITY_FRAMES

STH, HTS, CUBIC = 'StepThenHold', 'HoldThenStep', 'CubicBezier'
TOTAL = 633
AT_ONCE = {'0_to_19_0', '48_to_871', 'm20_to_30', '21_to_77', '62p83_to_m82p17', 'm20_to_1_0', 'm20_to_1_1',
           'm30p17_to_m86p17', 'm30p17_to_m166p17', '0_to_229_0', '0_to_m269_0', '58_to_305_0', '27_to_m173',
           '0_to_420', 'm127_to_m10'}
GIVEN = {
    '0_to_19_0': [(0, 0), (47, 19)],
    '0_to_19_1': [(0, 0), (12, 0), (59, 19)],
    '48_to_871': [(0, 48), (27, 113), (35, 146), (45, 260), (53, 340), (58, 373), (64, 427), (73, 474), (82, 553),
                  (89, 622), (101, 685), (114, 739), (124, 774), (133, 871)],
    'm20_to_30': [(0, -20), (18, 111), (21, 29), (29, 98.617), (47, -12.283), (56, 42.552), (68, 62), (69, -29.25),
                  (80, 131), (93, 238), (101, 80.667), (117, 132), (122, 259.333), (132, 46), (147, 153.545),
                  (165, 1), (166, 30)],
}


def value_of(part):
    return float(part.replace('m', '-').replace('p', '.'))


def ends_of(name):
    parts = name.split('_')
    return value_of(parts[0]), value_of(parts[2])


def build():
    rng = random.Random(871)
    counts = {}
    for name, _ in ROTATIONS:
        counts[name] = len(GIVEN[name]) if name in GIVEN else rng.randint(6, 17)
    free = [n for n, _ in ROTATIONS if n not in GIVEN]
    j = 0
    while sum(counts.values()) != TOTAL:
        n = free[j % len(free)]
        counts[n] = max(4, min(19, counts[n] + (1 if sum(counts.values()) < TOTAL else -1)))
        j += 1
    out = []
    for name, layers in ROTATIONS:
        remap = ROTATION_REMAP.get(layers[0], -1)
        L = REMAPS[remap][0] if remap >= 0 else 180
        first, last = ends_of(name)
        at_once = name in AT_ONCE
        if name in GIVEN:
            pts = GIVEN[name]
        else:
            n = counts[name]
            wait = None if at_once else (VISIBILITY_FRAMES[WRAPPED[layers[0]]] if layers[0] in WRAPPED
                                         else rng.randint(5, 60))
            start_frames = [0] if at_once else [0, wait]
            end = rng.randint(max(start_frames[-1] + 3 * n, 40), L if remap >= 0 else 178)
            cuts = sorted(rng.sample(range(start_frames[-1] + 1, end), n - len(start_frames) - 1))
            frames = start_frames + cuts + [end]
            values = [first] * len(start_frames)
            for k in range(len(cuts)):
                u = (k + 1) / (len(cuts) + 1)
                v = first + (last - first) * u + rng.uniform(-60, 60)
                values.append(round(min(871, max(-372, v)), 3))
            values.append(last)
            pts = list(zip(frames, values))
        keys = []
        for k, (f, v) in enumerate(pts):
            if at_once:
                e = HTS if k == 0 else CUBIC
            else:
                e = STH if k == 0 else HTS if k == 1 else CUBIC
            keys.append((key(f, L), f32(v), e))
        assert all(a[0] < b[0] for a, b in zip(keys, keys[1:])), name
        assert 2 <= len(keys) <= 19 and keys[-1][0] >= 0.15, name
        if not at_once:
            assert 0.0277 <= keys[1][0] <= 0.3617, (name, keys[1][0])
        out.append(dict(name='RotationAngleInDegreesScalarAnimation_' + name, keys=keys, layers=layers,
                        cached=len(layers) > 1, remap=remap))
    assert sum(len(a['keys']) for a in out) == TOTAL
    assert sum(1 for a in out if a['keys'][0][2] == HTS) == 15
    return out


if __name__ == '__main__':
    print(sum(len(a['keys']) for a in build()))
