#include "app/gallery/GalleryFixture.h"

#include "app/controls/ImagePicker.h"
#include "app/controls/WidgetEvidence.h"
#include "app/gallery/LogoCreator.h"
#include "app/gallery/SelectedColorPicker.h"
#include "data/service/LogoCreatorPageParameter.h"
#include "data/viewmodel/gallery/CreatePlanElementVM.h"
#include "data/viewmodel/gallery/LogoCreatorVM.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QStandardPaths>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The editor of a type with the logo creator on top of it, reached through the editor's own button.
LogoCreator* openCreator(GalleryHost& h, const std::shared_ptr<PlanElementType>& type)
{
    CreatePlanElement* editor = h.openEditor(type);
    if (!editor || !editor->PictogramButton()->isVisibleTo(editor)) {
        ADD_FAILURE() << "no pictogram button";
        return nullptr;
    }
    QTest::mouseClick(editor->PictogramButton(), Qt::LeftButton);
    if (!GalleryHost::waitFor([&] { return qobject_cast<LogoCreator*>(h.window->ContentFrame()->Content()) != nullptr; }))
        return nullptr;
    GalleryHost::settle();
    return qobject_cast<LogoCreator*>(h.window->ContentFrame()->Content());
}

LogoCreator* currentCreator(GalleryHost& h)
{
    return h.window ? qobject_cast<LogoCreator*>(h.window->ContentFrame()->Content()) : nullptr;
}

} // namespace

TEST(LogoCreatorTest, ArrivingWithSettingsAndLeavingWithout)
{
    GalleryHost h;
    const auto type = h.actuator(QStringLiteral("Klappe"));
    IconMetaData borderLess;
    borderLess.IsBorderLessImageEnabled = true;
    borderLess.LogoText = QStringLiteral("K");
    borderLess.ForegroundColor = VanrikColor(0, 0, 255, 255);
    type->setIconMetaData(borderLess);
    LogoCreator* page = openCreator(h, type);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->InnerPaddingValue(), 0.0f);
    EXPECT_TRUE(page->IsBorderLessImageEnabled());
    EXPECT_EQ(page->LogoText(), QStringLiteral("K"));
    EXPECT_EQ(page->LogoForegroundColor(), VanrikColor(0, 0, 255, 255));
    EXPECT_TRUE(page->BackButton()->isVisible());
    page->setShowPictogram(true);
    page->BorderLessToggle()->click();
    EXPECT_EQ(page->InnerPaddingValue(), 10.0f);
    QStringList raised;
    ScopedConnection watch = page->PropertyChanged.connect([&](const QString& n) { raised << n; });
    page->setIsBorderLessImageEnabled(true);
    EXPECT_TRUE(raised.contains(QStringLiteral("InnerPadding")));
    EXPECT_TRUE(raised.contains(QStringLiteral("IsBorderLessImageEnabled")));

    // Hidden text: the picture is named by the symbol word alone.
    page->setShowText(false);
    EXPECT_EQ(page->ShareTitle(), qtTrId("LogoCreator_SymbolWord"));
    h.pickers->answers = {std::nullopt};
    runSync(page->SaveAsPng());
    ASSERT_EQ(h.pickers->requests.size(), 1u);
    EXPECT_EQ(h.pickers->requests[0].suggestedFileName, qtTrId("LogoCreator_SymbolWord"));
    page->setShowText(true);
    EXPECT_EQ(page->ShareTitle(), QStringLiteral("K ") + qtTrId("LogoCreator_SymbolWord"));

    // Settings without "ShowText" leave the text shown; settings with it decide.
    for (const std::optional<bool> showText : {std::optional<bool>(), std::optional<bool>(false)}) {
        auto holder = std::make_shared<LogoCreatorVM>();
        holder->IconMetaData = IconMetaData{};
        holder->IconMetaData->ShowText = showText;
        h.window->ContentFrame()->Navigate(PageType::Of<LogoCreator>(), LogoCreatorPageParameter{holder});
        GalleryHost::settle();
        page = currentCreator(h);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->ShowText(), showText.value_or(true));
        EXPECT_EQ(page->Holder(), holder);
    }

    // Saving without a holder goes back and hands nothing over: the first visit of a frame, without a parameter.
    h.openEditor(type);
    h.window->ContentFrame()->Navigate(PageType::Of<LogoCreator>(), std::any());
    GalleryHost::settle();
    page = currentCreator(h);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->Holder());
    runSync(page->Save());
    GalleryHost::settle();
    EXPECT_NE(currentCreator(h), page);
    EXPECT_EQ(std::count_if(h.analytics->events.begin(), h.analytics->events.end(),
                            [](const auto& e) { return e.first == QLatin1String("LogoCreatorSave"); }),
              1);
}

// The frame keeps the page: what was set on one visit is there on the next, for a type without settings of its own.
TEST(LogoCreatorTest, TheSettingsOfOneVisitAreThereOnTheNext)
{
    GalleryHost h;
    LogoCreator* page = openCreator(h, h.actuator(QStringLiteral("Klappe")));
    ASSERT_TRUE(page);
    page->TextBox()->clear();
    QTest::keyClicks(page->TextBox(), QStringLiteral("TS"));
    page->setShowPictogram(true);
    page->InvertToggle()->click();
    page->ReColorToggle()->click();
    page->RemoveBackgroundToggle()->click();
    page->BorderLessToggle()->click();
    page->ThresholdSlider()->setValue(400);
    page->ForegroundPicker()->SetSelectedColor(VanrikColor(0, 0, 255, 255));
    const IconMetaData left = page->MakeIconMetaData();

    QTest::mouseClick(page->BackButton(), Qt::LeftButton);
    ASSERT_TRUE(GalleryHost::waitFor([&] { return h.editor() != nullptr; }));
    QTest::mouseClick(h.editor()->PictogramButton(), Qt::LeftButton);
    ASSERT_TRUE(GalleryHost::waitFor([&] { return currentCreator(h) != nullptr; }));
    LogoCreator* again = currentCreator(h);
    EXPECT_EQ(again->LogoText(), QStringLiteral("TS"));
    EXPECT_TRUE(again->InvertColor());
    EXPECT_TRUE(again->ReColorImage());
    EXPECT_TRUE(again->RemoveBackground());
    EXPECT_TRUE(again->IsBorderLessImageEnabled());
    EXPECT_EQ(again->Threshold(), 400);
    EXPECT_EQ(again->LogoForegroundColor(), VanrikColor(0, 0, 255, 255));
    const IconMetaData back = again->MakeIconMetaData();
    EXPECT_EQ(back.LogoText, left.LogoText);
    EXPECT_EQ(back.ForegroundColor, left.ForegroundColor);
    EXPECT_EQ(back.BorderColor, left.BorderColor);
    EXPECT_EQ(back.BackgroundColor, left.BackgroundColor);
}

TEST(LogoCreatorTest, BrokenPicturesAndAMissingColourAreShownAndThePageStaysUsable)
{
    GalleryHost h;
    const auto type = h.actuator(QStringLiteral("Tor"));
    LogoCreator* page = openCreator(h, type);
    ASSERT_TRUE(page);
    page->setOriginalImage(std::make_shared<const VanrikImage>(QByteArray("not a picture")));
    GalleryHost::settle();
    ASSERT_FALSE(h.boxes()->boxes.empty());
    EXPECT_TRUE(h.boxes()->boxes.back().message.startsWith(qtTrId("ImagePicker_LoadErrorFormat")));
    EXPECT_FALSE(page->PictogramLoaded());

    page->setOriginalImage(std::make_shared<const VanrikImage>(GalleryHost::png(QSize(60, 60), Qt::white)));
    EXPECT_TRUE(page->PictogramLoaded());
    EXPECT_TRUE(page->ShowPictogram());
    const std::size_t before = h.boxes()->boxes.size();
    page->setLogoForegroundColor(std::nullopt);
    GalleryHost::settle();
    ASSERT_EQ(h.boxes()->boxes.size(), before + 1);
    EXPECT_TRUE(h.boxes()->boxes.back().message.endsWith(QStringLiteral("LogoForegroundColor is not a SolidColorBrush")));
    page->setLogoForegroundColor(VanrikColor(255, 0, 0, 255));
    page->setReColorImage(true);
    // White re-tinted with red is opaque black.
    EXPECT_EQ(page->EditedImage().pixelColor(30, 30), QColor(0, 0, 0));
}

TEST(LogoCreatorTest, MetadataFileIsPlainUtf8JsonWithTheStoredNames)
{
    GalleryHost h;
    LogoCreator* page = openCreator(h, h.actuator(QStringLiteral("Lüfter")));
    ASSERT_TRUE(page);
    page->setLogoText(QStringLiteral("Lü"));
    page->setShowPictogram(true);
    const QString path = h.dir.filePath(QStringLiteral("symbol.json"));
    h.pickers->answers = {path};
    runSync(page->SaveMetadata());
    ASSERT_TRUE(page->Holder()->IconMetaData);
    EXPECT_EQ(page->Holder()->IconMetaData->LogoText, QStringLiteral("Lü"));
    EXPECT_EQ(h.pickers->requests.back().suggestedFileName, qtTrId("LogoCreator_MetadataFilename") + QStringLiteral(".json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().startsWith("\xEF\xBB\xBF"));
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json,sys; d=json.load(open(sys.argv[1], encoding='utf-8')); "
                                 "print(d['ShowPictogramm'], d['LogoText'])"),
                  path});
    ASSERT_TRUE(python.waitForFinished(20000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), QStringLiteral("True Lü"));
}

TEST(LogoCreatorTest, EndToEndAPictogramFromAPictureAndATextIsStoredWithItsSettings)
{
    GalleryHost h;
    const auto type = h.actuator(QStringLiteral("Rauchmelder"));
    LogoCreator* page = openCreator(h, type);
    ASSERT_TRUE(page);
    // A dark symbol on white: inverted, it turns light on dark.
    QImage symbol(200, 200, QImage::Format_ARGB32);
    symbol.fill(Qt::white);
    {
        QPainter painter(&symbol);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(20, 20, 20));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(40, 40, 120, 120));
    }
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    symbol.save(&out, "PNG");
    QFile file(h.dir.filePath(QStringLiteral("smoke.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    h.pickers->answers = {file.fileName()};
    QTest::mouseClick(page->ChoosePictureButton(), Qt::LeftButton);
    ASSERT_TRUE(GalleryHost::waitFor([&] { return page->PictogramLoaded(); }));
    EXPECT_TRUE(page->ShowPictogram());
    page->InvertToggle()->click();
    EXPECT_TRUE(page->InvertColor());
    page->TextBox()->clear();
    QTest::keyClicks(page->TextBox(), QStringLiteral("RM"));
    EXPECT_EQ(page->LogoText(), QStringLiteral("RM"));
    GalleryHost::settle();
    EXPECT_TRUE(saveEvidence(*h.window, QStringLiteral("logo-creator")));
    // The actions read whole: the menu's mark beside the caption, not over it.
    const QAbstractButton* more = page->MoreButton();
    EXPECT_GE(more->width(), more->fontMetrics().horizontalAdvance(more->text())
                                 + more->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, more));
    // The inverted white background is dark in the logo.
    const QImage rendered = QImage::fromData(runSync(page->RenderLogo()));
    ASSERT_EQ(rendered.size(), QSize(120, 120));
    // Inverted, the white around the symbol is dark and the dark symbol light.
    EXPECT_LT(rendered.pixelColor(60, 16).lightness(), 60);
    EXPECT_GT(rendered.pixelColor(60, 48).lightness(), 180);

    // Shared, the logo reaches other programs through the clipboard, as picture and as file.
    runSync(page->Share());
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(120, 120));
    ASSERT_FALSE(QGuiApplication::clipboard()->mimeData()->urls().isEmpty());
    EXPECT_EQ(QFileInfo(QGuiApplication::clipboard()->mimeData()->urls().first().toLocalFile()).fileName(),
              qtTrId("LogoCreator_ShareFilename") + QStringLiteral(".png"));

    QTest::mouseClick(page->SaveButton(), Qt::LeftButton);
    ASSERT_TRUE(GalleryHost::waitFor([&] {
        return h.editor() && h.editor()->ViewModel()->PreviewImage()
               && QImage::fromData(h.editor()->ViewModel()->PreviewImage()->GetRawData()).size() == QSize(120, 120);
    }));
    CreatePlanElement* editor = h.editor();
    ASSERT_TRUE(editor->PendingIconMetaData());
    EXPECT_EQ(editor->PendingIconMetaData()->LogoText, QStringLiteral("RM"));
    QTest::mouseClick(editor->SaveButton(), Qt::LeftButton);
    ASSERT_TRUE(GalleryHost::waitFor([&] { return !h.window; }));

    h.reopen();
    const auto stored = h.types()->GetTypeByName(QStringLiteral("Rauchmelder"), false, true);
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->Icon());
    EXPECT_EQ(QImage::fromData(stored->Icon()->GetRawData()).size(), QSize(120, 120));
    ASSERT_TRUE(stored->IconMetaData());
    EXPECT_EQ(stored->IconMetaData()->LogoText, QStringLiteral("RM"));
    EXPECT_TRUE(stored->IconMetaData()->InvertColor);
    EXPECT_TRUE(stored->IconMetaData()->ShowPictogram);
    EXPECT_EQ(stored->IconMetaData()->ShowText, std::optional<bool>(true));
    ASSERT_TRUE(stored->IconMetaData()->OriginalPictogram);
    EXPECT_FALSE(stored->IconMetaData()->OriginalPictogram->GetRawData().isEmpty());
}
