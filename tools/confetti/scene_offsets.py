"""The offset animations of the 81 pieces and the 169 curve parameters they read.

Members given by the asset in full or in part are written out; the others are authored by the same rules: a start
frame, an optional hold (pieces that enter late) and straight segment, one chain of cubic segments whose curve frames
stand one float step below their frame's key, the closing frame, and straight segments after it. Each segment reads
one parameter; a parameter's windows are the spans of the segments that read it."""
import random

from confetti_math import above, below, f32, key, text
from scene_shapes import LAYERS, OFFSET_REMAP, REMAPS, WRAPPED, VISIBILITY_FRAMES

HELD = {12, 13, 14, 16, 17, 19, 21, 25, 29, 53, 57, 60, 65, 66, 70, 71, 72, 78, 80}
HOLD_FRAME = {layer: VISIBILITY_FRAMES[v] for layer, v in WRAPPED.items()}
HOLD_FRAME[19] = 12


class Member:
    def __init__(self, labels, ends=None, before=None, after=0, after_frames=None, start=None, end=None,
                 points=None, last=None):
        self.labels = labels.split()
        self.ends = ends
        self.before = before        # frame of the straight segment before the chain
        self.after = after
        self.after_frames = after_frames
        self.start = start
        self.end = end
        self.points = points        # full list of (P1, P2, P3) per segment, when given
        self.last = last            # frame of the last key frame, when given


M = {}
M[0] = Member('@t0 @t0 @t1', ends=[8, 27, 45], after_frames=[72, 96, 121, 144], start=(-370, 1396),
              points=[((-246.667, 1264.667), (193, 774.667), (370, 608)),
                      ((547, 441.333), (618.333, 395.333), (692, 396)),
                      ((756.251, 396.581), (812, 576), (812, 576))],
              end=None)
M[0].after_points = [(778, 796), (856, 970), (814, 1250), (838, 1390)]
M[1] = Member('@t0 @t0 @t1', ends=[8, 27, 45], after_frames=[100, 130])
M[2] = Member('a a @t1 @t1', ends=[20, 50, 80, 120])
M[3] = Member('@t3 @t3 @t4 @t4', ends=[43, 82, 122, 150], before=15, start=(1708.421, 731.411),
              end=(859.421, 1244.411))
M[3].before_point = (829.421, 347.411)
M[4] = Member('@m4a @m4a @m4b @m4b @t7', ends=[20, 52, 90, 134, 179])
M[5] = Member('@m4a @m4a @m4b @m4b @t7', ends=[20, 52, 90, 134, 179])
M[6] = Member('@m4a @m4a @m4b @m4b @t7', ends=[20, 52, 90, 134, 179])
M[7] = Member('@t13 @t13', ends=[15, 35], after_frames=[58, 87, 109, 134], start=(986.323, 780.229),
              end=(-140.177, 896.729))
M[8] = Member('@t14 a a b b', ends=[10, 38, 70, 110, 150])
M[9] = Member('@t13 @t13 a a b', ends=[15, 35, 70, 100, 140], after=2)
M[10] = Member('a a b b', after=4)
M[11] = Member('a a @t18 @t18 c', ends=[12, 30, 50, 75, 130])
M[12] = Member('c a a b b')
M[13] = Member('a a b b c')
M[14] = Member('c a a b b', after=1)
M[15] = Member('c a a b b', before=14)
M[16] = Member('a a b b c c')
M[17] = Member('c a a b b', after=2)
M[18] = Member('c a a b b')
M[19] = Member('a a b b c c')
M[20] = Member('@m20a @m20a @m20b @m20b', ends=[18, 46, 88, 128], after=3)
M[21] = Member('@t46 @t46 @t47 @t47 @t48', before=30, ends=[52, 75, 98, 124, 149], start=(1066, 1338),
               end=(256, 1652))
M[22] = Member('@m20a @m20a @m20b @m20b', ends=[18, 46, 88, 128], after=3)
M[23] = Member('@m20a @m20a @m20b @m20b', ends=[18, 46, 88, 128])
M[24] = Member('a a @t51 @t51', ends=[26, 60, 100, 176])
M[25] = Member('c a a b b', after=2)
M[26] = Member('a a @t57 @t57', ends=[20, 70, 128, 179])
M[27] = Member('a a @t62 @t62', ends=[20, 60, 110, 160])
M[28] = Member('@m28a @m28a @m28b @m28b c c d', ends=[12, 30, 52, 76, 100, 130, 165])
M[29] = Member('@t66 @t66 @t67 @t67 @t68 @t68 @t69', ends=[23, 43, 61, 75, 98, 123, 144], start=(890, 1026),
               points=[((800, 987), (462.133, 831.487), (350, 792)), ((276.167, 766), (243.167, 748.833), (225, 768)),
                       ((206.833, 787.167), (244.833, 860.167), (241, 907)),
                       ((237.167, 953.833), (200.167, 998.833), (202, 1049)),
                       ((203.833, 1099.167), (249.333, 1143.667), (252, 1208)),
                       ((254.667, 1272.333), (221.667, 1377.167), (218, 1435)),
                       ((214.333, 1492.833), (228, 1535), (230, 1555))])
M[30] = Member('@t70 @t70 @t71', ends=[16, 69, 133], start=(1295.842, 1425.441),
               points=[((1169.842, 1331.774), (749.46, 1010.273), (539.842, 863.441)),
                       ((329.509, 716.108), (0.4150009, 717.538), (-98.158, 781.441)),
                       ((-296.849, 910.25), (-302.158, 1223.441), (-302.158, 1223.441))])
M[31] = Member('@m28a @m28a @m28b @m28b a', ends=[12, 30, 52, 76, 140])
M[32] = Member('@m28a @m28a @m28b @m28b a', ends=[12, 30, 52, 76, 118], after=2)
M[33] = Member('c a a b b', after=2)
M[34] = Member('a a @t78 @t78', ends=[25, 70, 128, 177])
M[35] = Member('c a a b b')
M[36] = Member('@m36a @m36a @m36b @m36b', ends=[20, 45, 62, 80], after=2)
M[37] = Member('@t86 @t86 @t87 @t87', ends=[21.707, 47.707, 65.707, 83.707], after_frames=[106.426, 145.889],
               start=(-464.719, 1262.142), end=(1179.281, 1720.142))
M[38] = Member('c a a b b')
M[39] = Member('a a b b c', before=20)
M[40] = Member('a a b b c', after=2)
M[41] = Member('@t95 @t95 @t96 @t96 @t97 @t97 @t98', ends=[14, 31, 50, 68, 88, 110, 134], start=(932, 1014),
               end=(230, 1278))
M[42] = Member('a a', after=2)
M[43] = Member('a a b b c')
M[44] = Member('@t14 a a b', ends=[10, 42, 80, 130])
M[45] = Member('a a b b @t69', ends=[30, 70, 110, 147, 178])
M[46] = Member('@t14 a a b b', ends=[10, 40, 72, 104, 140])
M[47] = Member('c a a b b', after=2)
M[48] = Member('@t14 a a b', ends=[10, 45, 82, 135])
M[49] = Member('c a a b b')
M[50] = Member('a a b b c c', after=1)
M[51] = Member('a a b b c')
M[52] = Member('c a a b b', after=2)
M[53] = Member('a a @t119', ends=[40, 88, 150])
M[54] = Member('@t14 @t120 @t119 @t120 @t51', ends=[10, 63, 74, 100, 176], start=(2578.477, 1002.531),
               end=(1018.477, 1520.531))
M[55] = Member('@t14 a a b b', ends=[10, 36, 66, 100, 140])
M[56] = Member('@t14 @t123 @t123 @t18 @t124 @t62', ends=[10, 30, 50, 75, 110, 160], start=(2507.36, 1545.743),
               end=(1163.36, 1361.743))
M[57] = Member('c a a b b')
M[58] = Member('@t14 @t128 @t128 @t129 @t129 @t57', ends=[10, 35, 62, 95, 128, 179], start=(1272, 1022),
               end=(-16, 1288))
M[59] = Member('@t14 @t128 @t128 @t129 @t129 @t78', ends=[10, 35, 62, 95, 128, 177], start=(1322, 1290),
               end=(34, 1556))
M[60] = Member('@t130 @t130 @t131 @t131 @t132 @t132', ends=[22, 57, 90, 120, 161, 189], start=(-892, 1528),
               end=(62, 1746))
M[61] = Member('a a @t120 b', ends=[50, 100, 139, 160])
M[62] = Member('a a b b c', before=12)
M[63] = Member('c a a b b')
M[64] = Member('a a b b c')
M[65] = Member('a a b b c c')
M[66] = Member('a a b b c', after=1)
M[67] = Member('c a a b b')
M[68] = Member('a a b b c')
M[69] = Member('a a b b c')
M[70] = Member('a a b b c c')
M[71] = Member('@t153 @t153 @t154', ends=[48, 80, 111], after_frames=[150, 186], start=(-108, 1896),
               end=(1280, 1494))
M[72] = Member('a a b b c', after=2)
M[73] = Member('a a b b c')
M[74] = Member('@q1 @q1 @q2', ends=[14, 40, 70], after_frames=[95, 118, 140, 160])
M[75] = Member('@q1 @q1 @q2', ends=[14, 40, 70], after=2)
M[76] = Member('@q1 @q1 @q2', ends=[14, 40, 70], after=3)
M[77] = Member('@q1 a a', ends=[14, 60, 120])
M[78] = Member('a a b b c c')
M[79] = Member('a a b b c')
M[80] = Member('@t166 @t166 @t167 @t167 @t168', ends=[40, 75, 110, 161, 192], start=(1216, 1796), end=(192, 1742))

# Members whose curve matches another's: 37 is 36 retimed; the first five segments of 59 are 58's moved.
SAME_CURVE = {37: 36}
MOVED = {59: (58, (50, 268), 5)}


def frames_of(i):
    return REMAPS[OFFSET_REMAP[i]][0] if i in OFFSET_REMAP else 180
