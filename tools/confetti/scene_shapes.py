"""The confetti scene's shapes: layers, geometries, ellipses and brushes, as the animation asset has them."""
import math

# Brushes in cache order; the last one is the animated crimson of layer 19.
BRUSHES = [
    ('ColorBrush_AlmostBlue_FF160FFF', 0xFF160FFF),
    ('ColorBrush_AlmostCoral_FFF37C3B', 0xFFF37C3B),
    ('ColorBrush_AlmostCoral_FFF47D3B', 0xFFF47D3B),
    ('ColorBrush_AlmostCrimson_FFEE354D', 0xFFEE354D),
    ('ColorBrush_AlmostCrimson_FFEF354D', 0xFFEF354D),
    ('ColorBrush_AlmostDodgerBlue_FF387AFF', 0xFF387AFF),
    ('ColorBrush_AlmostDodgerBlue_FF397AFF', 0xFF397AFF),
    ('ColorBrush_AlmostGold_FFFFCD00', 0xFFFFCD00),
    ('ColorBrush_AlmostGold_FFFFCE00', 0xFFFFCE00),
    ('ColorBrush_AlmostLimeGreen_FF40A83A', 0xFF40A83A),
    ('ColorBrush_AlmostLimeGreen_FF40A83B', 0xFF40A83B),
    ('ColorBrush_AlmostMediumSeaGreen_FF51A375', 0xFF51A375),
    ('AnimatedColorBrush_TransparentAlmostCrimson_00EE354D_to_AlmostCrimson_FFEE354D', 0x00EE354D),
]
BRUSH_INDEX = {hex(c)[2:].upper().rjust(8, '0'): i for i, (n, c) in enumerate(BRUSHES[:12])}
ANIMATED_CRIMSON = 12

ELLIPSES = [  # name, radius x, radius y, shared
    ('Ellipse_15p453x37p145', 15.453, 37.1445, True),
    ('Ellipse_16p641', 16.6405, 16.6405, True),
    ('Ellipse_22p129', 22.129, 22.129, True),
    ('Ellipse_28p17', 28.17, 28.17, True),
    ('Ellipse_32p16', 32.16, 32.16, True),
    ('Ellipse_42p797', 42.797, 42.797, True),
    ('Ellipse_61p563', 61.5625, 61.5625, False),
]


def _turn(segments, times, turn, digits):
    out = list(segments)
    for k in range(1, times):
        for seg in segments:
            pts = seg[1]
            for _ in range(k):
                pts = [turn(p) for p in pts]
            out.append((seg[0], [(round(x, digits), round(y, digits)) for x, y in pts]))
    return out


def _polygon(points):
    segs = [('L', [p]) for p in points[1:]] + [('L', [points[0]])]
    return points[0], segs


def _geometries():
    g = {}
    four = [('L', [(31.559, -41.993)]), ('C', [(38.16, -44.86), (44.86, -38.16), (41.993, -31.559)]),
            ('L', [(36.524, -18.964)]), ('C', [(31.27, -6.867), (31.27, 6.867), (36.524, 18.964)])]
    segs = _turn(four, 4, lambda p: (-p[1], p[0]), 3)
    # The figure closes where it began: the last turned point is the start.
    g[0] = ((18.964, -36.523), segs)
    r = math.sqrt(0.5)
    eight = [('C', [(46.1, 17.269), (44.809, 20.385), (42.085, 21.098)]), ('L', [(25.452, 25.452)]),
             ('L', [(21.098, 42.085)])]
    g[8] = ((44.678, 14.839), _turn(eight, 8, lambda p: ((p[0] - p[1]) * r, (p[0] + p[1]) * r), 3))
    polys = {
        1: [(-251, -95), (-321, -60), (-282, -13)],
        2: [(516, -30), (485, -27), (504, -3)],
        3: [(548, 8), (525, 24), (553, 46)],
        4: [(-663.5, 41), (-686, 48), (-676, 72), (-653, 65.5)],
        5: [(624, -413), (617, -395), (636, -386), (647, -398)],
        6: [(583, -246), (570, -221), (588, -199), (619, -217), (616, -240)],
        7: [(-480, -132), (-440, -40), (-408, -130), (-442, -114)],
        9: [(-622, -237), (-663, -221), (-643, -189)],
        10: [(-504, -134), (-564, -120), (-560, -103), (-499, -117)],
        11: [(-634, 52), (-681, 73), (-675, 88), (-629, 68)],
        12: [(-617, 569), (-690, 595), (-670, 674), (-604, 645)],
        14: [(1164, 426), (1104, 450), (1120, 496), (1182, 488)],
        15: [(-536, 131), (-600, 137), (-576, 292), (-518, 288)],
    }
    for n, pts in polys.items():
        g[n] = _polygon(pts)
    g[13] = ((0, 0), [])
    return [g[i] for i in range(16)]


GEOMETRIES = _geometries()
SHARED_PATHS = {0, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 15}
PATH, ELLIPSE = 'path', 'ellipse'


def _ellipse(name):
    return next(i for i, e in enumerate(ELLIPSES) if e[0] == name)


def _brushes(spec):
    out = []
    for part in spec.split(','):
        part = part.strip()
        colour, _, times = part.partition('x')
        out += [BRUSH_INDEX[colour.strip()]] * int(times or 1)
    return out


def _family(layers, kind, geometry, anchor, matrix, brushes):
    return [dict(layer=layer, kind=kind, geometry=geometry, anchor=anchor, matrix=matrix, brush=b)
            for layer, b in zip(layers, _brushes(brushes))]


def _layers():
    T, S = 'container', 'sprite'
    L = []
    L += _family(range(0, 4), T, (PATH, 0), (50, 50), (0.53, 0, 0, 0.53, 50, 50), 'FF387AFFx3, FF160FFF')
    big, small = (0.66964, 0, 0, 0.66964, 818.277, 371.473), (0.32964, 0, 0, 0.32964, 818.277, 371.473)
    for layer, b in zip(range(4, 19), _brushes('FFFFCD00x3, FF40A83Ax3, FF387AFF, FF40A83A, FFFFCE00x2, FF40A83A, '
                                              'FF387AFFx3, FFEF354D')):
        L.append(dict(layer=layer, kind=T, geometry=(ELLIPSE, _ellipse('Ellipse_32p16')), anchor=(820.16, 374.16),
                      matrix=big if layer <= 14 else small, brush=b))
    L.append(dict(layer=19, kind=S, geometry=(PATH, 1), anchor=(-286, -54), matrix=None, brush=ANIMATED_CRIMSON,
                  angle=12))
    L += _family(range(20, 24), S, (PATH, 2), (500.5, -16.5), None, 'FFFFCE00x2, FFEF354D, FF40A83A')
    L += _family(range(24, 26), S, (PATH, 3), (539, 27), None, 'FF51A375, FF397AFF')
    L += [dict(x, angle=19) for x in _family(range(26, 28), S, (PATH, 4), (-666.202, 57.656), None, 'FFEE354Dx2')]
    L += _family(range(28, 35), S, (PATH, 5), (632, -399.5), None, 'FFFFCD00, FFEF354Dx2, FFFFCD00x4')
    L += _family(range(35, 41), T, (ELLIPSE, _ellipse('Ellipse_28p17')), (-125.83, -257.83),
                 (0.93891, 0, 0, 1, -125.83, -257.83), 'FFF37C3B, FFEE354D, FF51A375, FFFFCE00, FFEE354D, FF40A83A')
    L += _family([41], S, (PATH, 6), (596.5, -222.5), None, 'FFF37C3B')
    m7 = (0.52354, 0, 0, 0.52354, -250.510, -45.179)
    L += _family(range(42, 45), T, (PATH, 7), (-478.586, -98.192), m7, 'FFFFCD00, FF160FFFx2')
    L += _family([45], T, (PATH, 7), (-482.7, -91.902), m7, 'FFFFCD00')
    L += _family(range(46, 49), T, (PATH, 8), (50, 50), (1, 0, 0, 1, 49.256, 49.123), 'FF160FFFx2, FFFFCE00')
    L += _family([49], S, (PATH, 9), (-642, -213), None, 'FF40A83B')
    L += _family(range(50, 55), S, (PATH, 10), (-531.5, -118.5), None,
                 'FFEF354D, FF160FFF, FFEF354D, FF51A375, FF40A83B')
    L += _family(range(55, 58), S, (PATH, 11), (-654, 70), None, 'FF160FFF, FF51A375, FFEF354D')
    L += _family(range(58, 62), T, (ELLIPSE, _ellipse('Ellipse_22p129')), (634.129, 226.129),
                 (1, 0, 0, 1, 634.129, 226.129), 'FFF37C3Bx2, FF397AFF, FFFFCE00')
    L += _family(range(62, 64), T, (PATH, 12), (-820, 703.5), (1, 0, 0, 1, -172.578, 84.344), 'FFFFCE00, FF51A375')
    L += [dict(x, companion=True) for x in
          _family(range(64, 67), T, (ELLIPSE, _ellipse('Ellipse_42p797')), (644.797, -218.203),
                  (1, 0, 0, 1, 644.797, -218.203), 'FF387AFF, FFFFCE00, FF51A375')]
    L += _family([67], T, (ELLIPSE, _ellipse('Ellipse_61p563')), (-618.176, 100.203),
                 (1, 0, 0, 1, -620.438, 87.562), 'FF51A375')
    L += _family([68], T, (PATH, 14), (1143, 461), (1.67056, 0, 0, 1.67056, -766.875, -309.463), 'FF160FFF')
    L += _family(range(69, 73), S, (PATH, 15), (-559, 211.5), None, 'FF51A375, FFEF354D, FF40A83B, FFF47D3B')
    L += _family([73], T, (PATH, 15), (-559, 211.5), (0.98357, 0, 0, 0.57459, 0, 0), 'FFF47D3B')
    L += _family(range(74, 79), T, (ELLIPSE, _ellipse('Ellipse_16p641')), (-687.359, 170.641),
                 (1, 0, 0, 1, -687.359, 170.641), 'FF51A375, FF51A375, FF160FFF, FFEF354D, FF51A375')
    L += _family(range(79, 81), T, (ELLIPSE, _ellipse('Ellipse_15p453x37p145')), (553.453, 241.145),
                 (1, 0, 0, 1, 553.453, 241.145), 'FF397AFF, FFEF354D')
    assert [x['layer'] for x in L] == list(range(81))
    L[74]['sprites'] = 2
    return L


LAYERS = _layers()

# Wrapped layers and their visibility animation; entry frames of the visibility animations.
WRAPPED = dict(zip([12, 13, 14, 16, 17, 21, 25, 29, 53, 57, 60, 65, 66, 70, 71, 72, 78, 80],
                   [0, 1, 2, 3, 4, 5, 6, 4, 7, 8, 9, 10, 11, 12, 13, 14, 9, 14]))
VISIBILITY_FRAMES = [13, 8, 20, 18, 11, 22, 9, 10, 17, 12, 5, 24, 15, 21, 14]
VISIBILITY_CACHED = {4, 9, 14}

SCALE_OF_LAYER = [int(x) for x in (
    '00 00 00 01 02 02 02 03 03 03 04 05 06 07 08 05 09 10 11 12 13 14 13 13 15 16 17 17 18 19 18 18 18 18 20 21 21 '
    '22 23 24 25 26 27 27 28 27 29 29 30 31 32 33 34 35 36 37 37 38 39 39 40 39 41 41 21 42 43 44 45 46 47 48 49 50 '
    '51 51 51 51 52 53 54').split()]
assert len(SCALE_OF_LAYER) == 81

ROTATIONS = [  # name, layers
    ('0_to_19_0', [74, 75, 76, 77]), ('0_to_19_1', [78]), ('0_to_153_0', [58, 59, 61]), ('0_to_153_1', [60]),
    ('0_to_229_0', [20, 22, 23]), ('0_to_229_1', [21]), ('0_to_413', [68]), ('0_to_420', [62, 63]),
    ('0_to_558_0', [69]), ('0_to_558_1', [70]), ('0_to_558_2', [71]), ('0_to_558_3', [72]), ('0_to_558_4', [73]),
    ('0_to_648', [49]), ('0_to_m61', [41]), ('0_to_m269_0', [28, 30, 31, 32, 33]), ('0_to_m269_1', [29]),
    ('0_to_m269_2', [34]), ('8_to_m263', [54]), ('16p6_to_724p6', [48]), ('21_to_77', [3]),
    ('27_to_m173', [46, 47]), ('48_to_871', [0, 1, 2]), ('58_to_305_0', [35, 36, 64]), ('58_to_305_1', [37]),
    ('58_to_305_2', [38]), ('58_to_305_3', [40]), ('58_to_305_4', [65, 67]), ('58_to_305_5', [66]),
    ('58_to_416', [39]), ('62p83_to_m82p17', [10]), ('66_to_m263_0', [50]), ('66_to_m263_1', [51]),
    ('66_to_m263_2', [52]), ('66_to_m263_3', [53]), ('m14_to_m158', [80]), ('m14_to_m160', [79]),
    ('m20_to_1_0', [4, 5, 6]), ('m20_to_1_1', [11, 15]), ('m20_to_1_2', [12]), ('m20_to_1_3', [13]),
    ('m20_to_1_4', [14]), ('m20_to_1_5', [16]), ('m20_to_1_6', [17]), ('m20_to_30', [18]),
    ('m28_to_110_0', [24]), ('m28_to_110_1', [25]), ('m30p17_to_m86p17', [7, 8]), ('m30p17_to_m166p17', [9]),
    ('m33_to_m56_0', [55, 56]), ('m33_to_m56_1', [57]), ('m127_to_m10', [42, 43]), ('m188_to_m354', [44]),
    ('m237_to_m339', [45]),
]
assert len(ROTATIONS) == 54

# Progress sources: index of RootProgressRemapped_N, with its frames count.
REMAPS = [(185, '_.Progress*0.972973'), (183, '_.Progress*0.9836066'), (189, '_.Progress*0.952381'),
          (184, '_.Progress*0.9782609'), (186, '_.Progress*0.9677419'), (182, '_.Progress*0.989011'),
          (192, '_.Progress*0.9375')]
ROTATION_REMAP = {14: 0, 16: 1, 71: 3, 80: 5}
SCALE_REMAP = {14: 0, 16: 1, 71: 3, 80: 5}
OFFSET_REMAP = {60: 2, 71: 4, 80: 6}
