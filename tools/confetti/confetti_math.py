"""Single-precision helpers shared by the confetti scripts."""
import struct


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def _bits(x):
    return struct.unpack('<I', struct.pack('<f', x))[0]


def _from_bits(b):
    return struct.unpack('<f', struct.pack('<I', b))[0]


def below(k):
    """The next single-precision value below the positive value k."""
    return _from_bits(_bits(k) - 1)


def above(k):
    """The next single-precision value above the non-negative value k."""
    return _from_bits(_bits(k) + 1)


def key(frame, frames=180):
    """The exact key of a frame: the single-precision value nearest to frame / frames."""
    return f32(frame / frames)


def text(v):
    """Shortest decimal text (at most nine significant digits) that reads back as the same single-precision value;
    no exponent, no trailing zeros, no point for whole numbers."""
    v = f32(v)
    if v == 0:
        return '0'
    for digits in range(1, 10):
        s = '%.*g' % (digits, v)
        if f32(float(s)) == v:
            break
    if 'e' in s:
        s = ('%.12f' % v).rstrip('0').rstrip('.')
    return s


def cfloat(v):
    s = text(v)
    if '.' not in s:
        s += '.0'
    return s + 'f'
