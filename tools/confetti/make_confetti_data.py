#!/usr/bin/env python3
"""Writes src/app/animatedvisuals/ConfettiData.cpp, the confetti scene as constant tables.

    tools/confetti/make_confetti_data.py

The values the animation asset gives are written out in scene_shapes, scene_offsets, build_scales and
build_rotations; the rest is authored there by the same rules with fixed random seeds, so a run always writes the
same file. The script checks the family counts before it writes anything."""
import os
import sys

from build_offsets import CUBIC, HTS, STH, assign_parameters, build as build_offsets, curve_text, report
from build_rotations import build as build_rotations
from build_scales import build as build_scales
from confetti_math import cfloat, key
from scene_shapes import (BRUSHES, ELLIPSES, GEOMETRIES, LAYERS, OFFSET_REMAP, REMAPS, ROTATIONS, SCALE_OF_LAYER,
                          SHARED_PATHS, VISIBILITY_CACHED, VISIBILITY_FRAMES, WRAPPED)

EASING = {HTS: 'E::HoldThenStep', STH: 'E::StepThenHold', CUBIC: 'E::CubicBezier'}
REMAP_OF_FRAMES = {frames: n for n, (frames, _) in enumerate(REMAPS)}
REMAP_NAMES = ['RootProgressRemapped_%d' % n for n in range(7)]


def cbool(b):
    return 'true' if b else 'false'


def main():
    offsets = build_offsets()
    params = assign_parameters(offsets)
    kf, expr, counts, adj, gap = report(offsets, params)
    assert (kf, expr, counts[1:], adj, gap) == (626, 382, [13, 154, 2], 138, 20)
    scales = build_scales()
    rotations = build_rotations()

    out = []
    w = out.append
    w('// Written by tools/confetti/make_confetti_data.py: the confetti scene as constants. Do not edit by hand.')
    w('#include "app/animatedvisuals/ConfettiData.h"')
    w('')
    w('#include <array>')
    w('')
    w('namespace vanrik {')
    w('')
    w('namespace {')
    w('')
    w('using E = ConfettiData::Easing;')
    w('')

    # Offsets.
    rows, anims = [], []
    for i in range(81):
        d = offsets[i]
        first = len(rows)
        for progress, value, easing, seg in d['kf']:
            if seg is None:
                rows.append('    {%s, %s, %s, %s, nullptr},' % (cfloat(progress), cfloat(value[0]), cfloat(value[1]),
                                                                EASING[easing]))
            else:
                s = d['segs'][seg]
                rows.append('    {%s, 0.0f, 0.0f, %s,\n     "%s"},' % (cfloat(progress), EASING[easing],
                                                                       curve_text(d['params'][seg], *s)))
        anims.append('    {"OffsetVector2Animation_%02d", %d, %d, %d, false},' % (
            i, first, len(rows) - first, OFFSET_REMAP.get(i, -1)))
    w('const std::array<ConfettiData::Vector2KeyFrame, %d> kOffsetKeyFrames{{' % len(rows))
    out.extend(rows)
    w('}};')
    w('')
    w('const std::array<ConfettiData::Animation, 81> kOffsetAnimations{{')
    out.extend(anims)
    w('}};')
    w('')

    # Scales.
    rows, anims = [], []
    for a in scales:
        first = len(rows)
        for progress, x, y, easing in a['keys']:
            rows.append('    {%s, %s, %s, %s, nullptr},' % (cfloat(progress), cfloat(x), cfloat(y), EASING[easing]))
        anims.append('    {"%s", %d, %d, %d, %s},' % (a['name'], first, len(rows) - first, a['remap'],
                                                        cbool(a['cached'])))
    w('const std::array<ConfettiData::Vector2KeyFrame, %d> kScaleKeyFrames{{' % len(rows))
    out.extend(rows)
    w('}};')
    w('')
    w('const std::array<ConfettiData::Animation, 55> kScaleAnimations{{')
    out.extend(anims)
    w('}};')
    w('')

    # Rotations.
    rows, anims = [], []
    for a in rotations:
        first = len(rows)
        for progress, v, easing in a['keys']:
            rows.append('    {%s, %s, %s},' % (cfloat(progress), cfloat(v), EASING[easing]))
        anims.append('    {"%s", %d, %d, %d, %s},' % (a['name'], first, len(rows) - first, a['remap'],
                                                        cbool(a['cached'])))
    w('const std::array<ConfettiData::ScalarKeyFrame, %d> kRotationKeyFrames{{' % len(rows))
    out.extend(rows)
    w('}};')
    w('')
    w('const std::array<ConfettiData::Animation, 54> kRotationAnimations{{')
    out.extend(anims)
    w('}};')
    w('')

    # Curve parameters: 0 at each window's start, 1 at its end.
    rows, anims = [], []
    for n in range(169):
        p = params[n]
        first = len(rows)
        for start, end in p['windows']:
            rows.append('    {%s, 0.0f, E::StepThenHold},' % cfloat(start))
            rows.append('    {%s, 1.0f, E::CubicBezier},' % cfloat(end))
        source = REMAP_OF_FRAMES[p['remap']] if p['remap'] != 180 else -1
        anims.append('    {"t%dScalarAnimation_0_to_1", %d, %d, %d, false},' % (n, first, len(rows) - first, source))
    w('const std::array<ConfettiData::ScalarKeyFrame, %d> kParameterKeyFrames{{' % len(rows))
    out.extend(rows)
    w('}};')
    w('')
    w('const std::array<ConfettiData::Animation, 169> kParameterAnimations{{')
    out.extend(anims)
    w('}};')
    w('')

    w('const std::array<ConfettiData::Visibility, 15> kVisibilityAnimations{{')
    for n, f in enumerate(VISIBILITY_FRAMES):
        w('    {"ShapeVisibilityAnimation_%02d", %d, %s, %s},' % (n, f, cfloat(key(f)), cbool(n in VISIBILITY_CACHED)))
    w('}};')
    w('')
    w('const std::array<ConfettiData::ColorKeyFrame, 3> kCrimsonFade{{')
    w('    {0.0f, 0x00, 0xEE, 0x35, 0x4D, E::StepThenHold},')
    w('    {%s, 0x00, 0xEE, 0x35, 0x4D, E::HoldThenStep},' % cfloat(key(12)))
    w('    {%s, 0xFF, 0xEE, 0x35, 0x4D, E::CubicBezier},' % cfloat(key(24)))
    w('}};')
    w('')
    w('const std::array<ConfettiData::Remap, 7> kRemaps{{')
    for n, (frames, text) in enumerate(REMAPS):
        w('    {"%s", "%s", %d},' % (REMAP_NAMES[n], text, frames))
    w('}};')
    w('')

    # Shapes.
    rotation_of = {layer: r for r, (_, layers) in enumerate(ROTATIONS) for layer in layers}
    w('const std::array<ConfettiData::Layer, 81> kLayers{{')
    for L in LAYERS:
        i = L['layer']
        kind = 'TransformContainer' if L['kind'] == 'container' else 'Sprite'
        gk = 'Path' if L['geometry'][0] == 'path' else 'Ellipse'
        m = L['matrix'] or (1, 0, 0, 1, 0, 0)
        w('    {ConfettiData::LayerKind::%s, %d, ConfettiData::GeometryKind::%s, %d, %s, %s, %s, {%s}, %d, %d, %s, '
          '%s, %s, %d, %d},' % (
              kind, WRAPPED.get(i, -1), gk, L['geometry'][1], cfloat(L['anchor'][0]), cfloat(L['anchor'][1]),
              cbool(L['matrix'] is not None), ', '.join(cfloat(v) for v in m), L['brush'], L.get('sprites', 1),
              cbool(L.get('companion', False)), cbool('angle' in L), cfloat(L.get('angle', 0)),
              rotation_of.get(i, -1), SCALE_OF_LAYER[i]))
    w('}};')
    w('')
    rows, geoms = [], []
    for n, (start, segs) in enumerate(GEOMETRIES):
        first = len(rows)
        for kind, pts in segs:
            if kind == 'L':
                rows.append('    {ConfettiData::SegmentKind::Line, %s, %s, 0.0f, 0.0f, 0.0f, 0.0f},' % (
                    cfloat(pts[0][0]), cfloat(pts[0][1])))
            else:
                rows.append('    {ConfettiData::SegmentKind::Cubic, %s},' % ', '.join(
                    cfloat(c) for p in pts for c in p))
        geoms.append('    {"PathGeometry_%02d", %s, %s, %s, %s, %d, %d},' % (
            n, cbool(n in SHARED_PATHS), cbool(n != 13), cfloat(start[0]), cfloat(start[1]), first,
            len(rows) - first))
    w('const std::array<ConfettiData::PathSegment, %d> kPathSegments{{' % len(rows))
    out.extend(rows)
    w('}};')
    w('')
    w('const std::array<ConfettiData::PathGeometry, 16> kPathGeometries{{')
    out.extend(geoms)
    w('}};')
    w('')
    w('const std::array<ConfettiData::Ellipse, 7> kEllipses{{')
    for name, rx, ry, shared in ELLIPSES:
        w('    {"%s", %s, %s, %s},' % (name, cfloat(rx), cfloat(ry), cbool(shared)))
    w('}};')
    w('')
    w('const std::array<ConfettiData::Brush, 13> kBrushes{{')
    for name, c in BRUSHES:
        w('    {"%s", 0x%02X, 0x%02X, 0x%02X, 0x%02X},' % (name, c >> 24 & 255, c >> 16 & 255, c >> 8 & 255, c & 255))
    w('}};')
    w('')
    w('} // namespace')
    w('')
    for fn, arr in [('OffsetKeyFrames', 'kOffsetKeyFrames'), ('OffsetAnimations', 'kOffsetAnimations'),
                    ('ScaleKeyFrames', 'kScaleKeyFrames'), ('ScaleAnimations', 'kScaleAnimations'),
                    ('RotationKeyFrames', 'kRotationKeyFrames'), ('RotationAnimations', 'kRotationAnimations'),
                    ('ParameterKeyFrames', 'kParameterKeyFrames'), ('ParameterAnimations', 'kParameterAnimations'),
                    ('VisibilityAnimations', 'kVisibilityAnimations'), ('CrimsonFade', 'kCrimsonFade'),
                    ('Remaps', 'kRemaps'), ('Layers', 'kLayers'), ('PathSegments', 'kPathSegments'),
                    ('PathGeometries', 'kPathGeometries'), ('Ellipses', 'kEllipses'), ('Brushes', 'kBrushes')]:
        t = {'OffsetKeyFrames': 'Vector2KeyFrame', 'ScaleKeyFrames': 'Vector2KeyFrame',
             'RotationKeyFrames': 'ScalarKeyFrame', 'ParameterKeyFrames': 'ScalarKeyFrame',
             'VisibilityAnimations': 'Visibility', 'CrimsonFade': 'ColorKeyFrame', 'Remaps': 'Remap',
             'Layers': 'Layer', 'PathSegments': 'PathSegment', 'PathGeometries': 'PathGeometry',
             'Ellipses': 'Ellipse', 'Brushes': 'Brush'}.get(fn, 'Animation')
        w('std::span<const ConfettiData::%s> ConfettiData::%s() { return %s; }' % (t, fn, arr))
    w('')
    w('} // namespace vanrik')
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
    path = os.path.join(root, 'src', 'app', 'animatedvisuals', 'ConfettiData.cpp')
    with open(path, 'w') as f:
        f.write('\n'.join(out) + '\n')
    print('wrote', os.path.normpath(path))


if __name__ == '__main__':
    sys.exit(main())
