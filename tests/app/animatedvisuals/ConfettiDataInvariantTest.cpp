#include "ConfettiTestScene.h"
#include "app/animatedvisuals/ConfettiData.h"

#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using namespace vanrik;
using vanrik::test::above;

// The authored key frames must keep the rules that the asset's own members keep.

namespace {

using E = ConfettiData::Easing;

struct Curve
{
    int parameter = -1;
    std::vector<std::pair<QString, QString>> points; // P0..P3 as written
};

Curve parse(const char* expression)
{
    Curve curve;
    const QString text = QString::fromLatin1(expression);
    static const QRegularExpression vector(QStringLiteral("Vector2\\((-?[0-9.]+),(-?[0-9.]+)\\)"));
    for (auto it = vector.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        curve.points.push_back({m.captured(1), m.captured(2)});
    }
    static const QRegularExpression parameter(QStringLiteral("_\\.t(\\d+)"));
    int count = 0;
    for (auto it = parameter.globalMatch(text); it.hasNext(); ++count) {
        const int n = it.next().captured(1).toInt();
        if (curve.parameter >= 0 && n != curve.parameter)
            curve.parameter = -2; // two parameters in one text
        else if (curve.parameter != -2)
            curve.parameter = n;
    }
    if (count != 6)
        curve.parameter = -3;
    return curve;
}

bool equalAsFloat(const std::pair<QString, QString>& text, float x, float y)
{
    return text.first.toFloat() == x && text.second.toFloat() == y;
}

// The windows [start, end] of a parameter, from its key frames (0 at the start, 1 at the end).
std::vector<std::pair<float, float>> windowsOf(int parameter)
{
    const auto& a = ConfettiData::ParameterAnimations()[std::size_t(parameter)];
    std::vector<std::pair<float, float>> out;
    for (int i = 0; i + 1 < a.count; i += 2) {
        const auto& from = ConfettiData::ParameterKeyFrames()[std::size_t(a.first + i)];
        const auto& to = ConfettiData::ParameterKeyFrames()[std::size_t(a.first + i + 1)];
        EXPECT_EQ(from.value, 0);
        EXPECT_EQ(from.easing, E::StepThenHold);
        EXPECT_EQ(to.value, 1);
        EXPECT_EQ(to.easing, E::CubicBezier);
        out.push_back({from.progress, to.progress});
    }
    return out;
}

} // namespace

TEST(ConfettiDataInvariantTest, CurvesJoinTheirPlainKeysAndReadTheirSegmentsWindow)
{
    for (const auto& a : ConfettiData::OffsetAnimations()) {
        SCOPED_TRACE(a.name);
        const auto keys = ConfettiData::OffsetKeyFrames().subspan(std::size_t(a.first), std::size_t(a.count));
        ASSERT_EQ(keys[0].progress, 0);
        std::size_t first = 1;
        while (first < keys.size() && !keys[first].expression)
            ++first;
        std::size_t last = first;
        while (last + 1 < keys.size() && keys[last + 1].expression)
            ++last;
        ASSERT_LT(last + 1, keys.size()) << "no closing frame";
        for (std::size_t i = last + 1; i < keys.size(); ++i)
            EXPECT_FALSE(keys[i].expression) << "a curve frame after the closing frame";

        QString previousP3;
        for (std::size_t i = first; i <= last; ++i) {
            const Curve curve = parse(keys[i].expression);
            ASSERT_EQ(curve.points.size(), 4u);
            ASSERT_GE(curve.parameter, 0) << "one parameter in all six places";
            EXPECT_EQ(keys[i].easing, E::StepThenHold);
            if (i == first) {
                EXPECT_TRUE(equalAsFloat(curve.points[0], keys[i - 1].x, keys[i - 1].y)) << "P0 = the key before";
            } else {
                EXPECT_EQ(curve.points[0].first + u',' + curve.points[0].second, previousP3);
            }
            previousP3 = curve.points[3].first + u',' + curve.points[3].second;
            if (i == last) {
                EXPECT_TRUE(equalAsFloat(curve.points[3], keys[last + 1].x, keys[last + 1].y)) << "closing = P3";
                EXPECT_EQ(keys[last + 1].progress, above(keys[last].progress));
                EXPECT_EQ(keys[last + 1].easing, E::StepThenHold);
            }
            // The parameter's window is exactly the segment, on the same progress source.
            const float start = keys[i - 1].progress == 0 ? 0 : above(keys[i - 1].progress);
            const auto windows = windowsOf(curve.parameter);
            EXPECT_NE(std::find(windows.begin(), windows.end(), std::make_pair(start, keys[i].progress)), windows.end())
                << "t" << curve.parameter << " has no window for this segment";
            EXPECT_EQ(ConfettiData::ParameterAnimations()[std::size_t(curve.parameter)].source, a.source);
        }
        // Plain frames before the chain: the start, a hold, a straight segment.
        for (std::size_t i = 1; i < first; ++i)
            EXPECT_TRUE(keys[i].easing == E::HoldThenStep || keys[i].easing == E::CubicBezier);
        for (std::size_t i = last + 2; i < keys.size(); ++i)
            EXPECT_EQ(keys[i].easing, E::CubicBezier);
        for (std::size_t i = 1; i < keys.size(); ++i)
            EXPECT_LT(keys[i - 1].progress, keys[i].progress);
    }
}

TEST(ConfettiDataInvariantTest, ParameterWindowsNeverOverlap)
{
    for (int n = 0; n < int(ConfettiData::ParameterAnimations().size()); ++n) {
        const auto windows = windowsOf(n);
        for (std::size_t w = 0; w < windows.size(); ++w) {
            EXPECT_LT(windows[w].first, windows[w].second) << "t" << n;
            if (w > 0) {
                EXPECT_LT(windows[w - 1].second, windows[w].first) << "t" << n;
            }
        }
    }
}

TEST(ConfettiDataInvariantTest, EachWrappersEntryFrameIsTheHoldFrameOfItsPiece)
{
    int wrapped = 0;
    for (int layer = 0; layer < int(ConfettiData::Layers().size()); ++layer) {
        const auto& l = ConfettiData::Layers()[std::size_t(layer)];
        if (l.visibility < 0)
            continue;
        ++wrapped;
        SCOPED_TRACE(layer);
        const auto& visibility = ConfettiData::VisibilityAnimations()[std::size_t(l.visibility)];
        EXPECT_EQ(visibility.progress, float(visibility.frame / 180.0));
        const auto& offset = ConfettiData::OffsetAnimations()[std::size_t(layer)];
        const auto& start = ConfettiData::OffsetKeyFrames()[std::size_t(offset.first)];
        const auto& hold = ConfettiData::OffsetKeyFrames()[std::size_t(offset.first + 1)];
        EXPECT_EQ(start.easing, E::StepThenHold);
        EXPECT_EQ(hold.easing, E::HoldThenStep);
        EXPECT_EQ(hold.x, start.x);
        EXPECT_EQ(hold.y, start.y);
        // On a remapped progress the hold key is a frame of the longer timeline, reached at the same root frame.
        const int frames = offset.source < 0 ? 180 : ConfettiData::Remaps()[std::size_t(offset.source)].frames;
        EXPECT_EQ(hold.progress, float(double(visibility.frame) / frames));
    }
    EXPECT_EQ(wrapped, 18);
}

TEST(ConfettiDataInvariantTest, ScalesFollowTheEasingRuleAndVanish)
{
    for (int n = 0; n < int(ConfettiData::ScaleAnimations().size()); ++n) {
        const auto& a = ConfettiData::ScaleAnimations()[std::size_t(n)];
        SCOPED_TRACE(a.name);
        const auto keys = ConfettiData::ScaleKeyFrames().subspan(std::size_t(a.first), std::size_t(a.count));
        ASSERT_GE(keys.size(), 11u);
        ASSERT_LE(keys.size(), 27u);
        EXPECT_EQ(keys[0].progress, 0);
        std::size_t cubicFrom = 1;
        if (keys[0].easing == E::StepThenHold) {
            EXPECT_EQ(keys[1].easing, E::HoldThenStep);
            EXPECT_EQ(keys[1].x, keys[0].x);
            EXPECT_EQ(keys[1].y, keys[0].y);
            cubicFrom = 2;
        } else {
            EXPECT_EQ(keys[0].easing, E::HoldThenStep);
        }
        for (std::size_t i = cubicFrom; i < keys.size(); ++i)
            EXPECT_EQ(keys[i].easing, E::CubicBezier);
        for (std::size_t i = 1; i < keys.size(); ++i)
            EXPECT_LT(keys[i - 1].progress, keys[i].progress);
        if (n != 54) {
            EXPECT_EQ(keys.back().x, 0);
            EXPECT_EQ(keys.back().y, 0);
        }
    }
}
