#include "app/controls/PickerTestHost.h"

#include "app/controls/IconButton.h"
#include "common/TestSupport.h"
#include "utility/Errors.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

TEST(CameraButtonTest, StaysCollapsedAndRunsTheCaptureFlowOnAFake)
{
    PickerTestHost h;
    CameraButton button;
    button.setParentVanrikWindowId(VanrikWindowId{7, 0});
    button.show();
    EXPECT_EQ(button.ButtonText(), qtTrId("CameraButton_FromCamera"));
    EXPECT_EQ(button.MinButtonWidth(), 150.0);
    EXPECT_FALSE(button.ShowButton());
    EXPECT_FALSE(button.Button()->isVisibleTo(&button));

    QStringList captured;
    ScopedConnection watch = button.ImageCaptured.connect([&](CameraButton*, const QString& file) { captured << file; });
    // Cancelled: nothing at all.
    runSync(button.Capture());
    EXPECT_TRUE(captured.isEmpty());
    EXPECT_TRUE(h.boxes->boxes.empty());

    h.camera->answers.push_back([]() -> std::optional<QString> { throw IOError(QStringLiteral("no camera")); });
    h.camera->answers.push_back([] { return std::optional<QString>(QStringLiteral("/tmp/photo.jpg")); });
    runSync(button.Capture());
    const auto errors = h.log->entries();
    ASSERT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const auto& e) { return e.level == LogLevel::Error; }),
              1);
    EXPECT_EQ(errors.back().message, QStringLiteral("Error when capturing image from webcam"));
    ASSERT_EQ(h.boxes->boxes.size(), 1u);
    EXPECT_EQ(h.boxes->boxes[0].message, qtTrId("CameraButton_CaptureError"));
    EXPECT_EQ(h.boxes->boxes[0].title, qtTrId("CameraButton_ErrorTitle"));
    EXPECT_TRUE(captured.isEmpty());

    // Still usable: the next click delivers its photo.
    button.CaptureButton_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !captured.isEmpty(); }, 5000));
    EXPECT_EQ(captured, QStringList{QStringLiteral("/tmp/photo.jpg")});
    EXPECT_EQ(h.camera->calls, 3);

    // Without a camera of its own the program answers every capture as cancelled.
    NoCameraCapture none;
    EXPECT_FALSE(runSync(none.CaptureFileAsync(nullptr)));
}
