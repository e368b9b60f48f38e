#pragma once

#include <cstdint>
#include <span>

namespace vanrik {

// The confetti scene as constants: every key frame, path, colour and placement of the animation. ConfettiData.cpp is
// written by tools/confetti/make_confetti_data.py; edit the script, not the file.
class ConfettiData
{
public:
    enum class Easing : std::uint8_t { HoldThenStep, StepThenHold, CubicBezier };

    struct ScalarKeyFrame
    {
        float progress;
        float value;
        Easing easing;
    };
    // A plain key frame has no expression (null).
    struct Vector2KeyFrame
    {
        float progress;
        float x;
        float y;
        Easing easing;
        const char* expression;
    };
    struct ColorKeyFrame
    {
        float progress;
        std::uint8_t a, r, g, b;
        Easing easing;
    };
    // The key frames [first, first + count) of one animation. source: the number of the RootProgressRemapped
    // expression it runs on, or -1 for the shared controller.
    struct Animation
    {
        const char* name;
        int first;
        int count;
        int source;
        bool cached;
    };
    struct Visibility
    {
        const char* name;
        int frame;
        float progress;
        bool cached;
    };
    struct Remap
    {
        const char* name;
        const char* expression;
        int frames; // the length of the timeline it plays, in root frames
    };

    enum class LayerKind : std::uint8_t { TransformContainer, Sprite };
    enum class GeometryKind : std::uint8_t { Path, Ellipse };
    struct Layer
    {
        LayerKind kind;
        int visibility;     // the ShapeVisibilityAnimation of its wrapper, or -1
        GeometryKind geometryKind;
        int geometry;       // PathGeometry number or index into Ellipses()
        float anchorX, anchorY;
        bool hasMatrix;     // placed sprites of a transform container
        float matrix[6];    // M11, M12, M21, M22, M31, M32
        int brush;          // index into Brushes()
        int sprites;        // placed sprites (two in one layer)
        bool companion;     // an empty sprite after the placed one
        bool hasFixedAngle;
        float fixedAngle;
        int rotation;       // index into RotationAnimations(), or -1
        int scale;          // ScaleVector2Animation number
    };

    enum class SegmentKind : std::uint8_t { Line, Cubic };
    // A line ends at (x1, y1); a cubic has control points (x1, y1), (x2, y2) and ends at (x3, y3).
    struct PathSegment
    {
        SegmentKind kind;
        float x1, y1, x2, y2, x3, y3;
    };
    struct PathGeometry
    {
        const char* name;
        bool shared;
        bool winding;
        float startX, startY;
        int first;
        int count;
    };
    struct Ellipse
    {
        const char* name;
        float radiusX, radiusY;
        bool shared;
    };
    struct Brush
    {
        const char* name;
        std::uint8_t a, r, g, b;
    };

    static constexpr int kAnimatedBrush = 12;

    static std::span<const Vector2KeyFrame> OffsetKeyFrames();
    static std::span<const Animation> OffsetAnimations();
    static std::span<const Vector2KeyFrame> ScaleKeyFrames();
    static std::span<const Animation> ScaleAnimations();
    static std::span<const ScalarKeyFrame> RotationKeyFrames();
    static std::span<const Animation> RotationAnimations();
    static std::span<const ScalarKeyFrame> ParameterKeyFrames();
    static std::span<const Animation> ParameterAnimations();
    static std::span<const Visibility> VisibilityAnimations();
    static std::span<const ColorKeyFrame> CrimsonFade();
    static std::span<const Remap> Remaps();
    static std::span<const Layer> Layers();
    static std::span<const PathSegment> PathSegments();
    static std::span<const PathGeometry> PathGeometries();
    static std::span<const Ellipse> Ellipses();
    static std::span<const Brush> Brushes();
};

} // namespace vanrik
