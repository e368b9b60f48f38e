#include "app/converters/BooleanToVisibilityConverter.h"
#include "app/converters/ConnectedByToStringConverter.h"
#include "app/converters/DetectorTypeToStringConverter.h"
#include "app/converters/DoubleToUniformThicknessConverter.h"
#include "app/converters/EnumConverter.h"
#include "app/converters/HideOnEmptyStringConverter.h"
#include "app/converters/InverseBoolToVisibility.h"
#include "app/converters/InverseBooleanConverter.h"
#include "app/converters/InverseDimensionEqualityToBooleanConverter.h"
#include "app/converters/InverseElementThemeConverter.h"
#include "app/converters/InverseNullToVisibilityConverter.h"
#include "app/converters/IssueLevelConverter.h"
#include "app/converters/MultiplyIntegerConverter.h"
#include "app/converters/NonZeroVisibility.h"
#include "app/converters/NullToVisibilityConverter.h"
#include "app/converters/PathToImageConverter.h"
#include "app/converters/PlanElementIconConverter.h"
#include "app/converters/PlanFlagColorConverter.h"
#include "app/converters/PositionInRoomToStringConverter.h"
#include "app/converters/RightMarginConverter.h"
#include "app/converters/VanrikColorToColor.h"
#include "app/converters/VanrikColorToSolidColorBrush.h"
#include "app/converters/VanrikColorToStripedBrush.h"
#include "app/converters/VanrikImageToSourceConverter.h"
#include "app/converters/SidebarReadouts.h"
#include "app/converters/Vector2PointConverter.h"
#include "app/converters/VectorThicknessConverter.h"
#include "app/converters/VisibleOnCollectionEmpty.h"
#include "app/converters/ZeroIndexToOneIndexConverter.h"
#include "app/converters/ZoneListNameConcatConverter.h"
#include "data/model/Sensortype.h"
#include "data/model/PictureDecoder.h"
#include "data/service/IThemeSelectionService.h"
#include "data/checker/IssueLevel.h"
#include "data/model/ConnectionType.h"
#include "data/model/DetectorType.h"
#include "data/model/PositionInRoom.h"
#include "data/model/VanrikImage.h"
#include "data/model/WiringType.h"
#include "data/model/Zone.h"

#include <QBuffer>
#include <QFile>
#include <cmath>
#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPointF>
#include <QTemporaryDir>
#include <QVector4D>
#include <gtest/gtest.h>

using namespace vanrik;

namespace {

template <typename Error>
std::string messageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.what();
    } catch (...) {
        return "<other error>";
    }
    return "<no error>";
}

QByteArray png(const QColor& color, int side = 4)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class Themes : public IThemeSelectionService
{
public:
    int theme = 0;
    int CurrentRequestedTheme() const override { return theme; }
    void SetCurrentRequestedTheme(int t) override { theme = t; }
};

} // namespace

TEST(Converters, VisibilityConverters)
{
    struct Case
    {
        const IValueConverter* converter;
        QVariant value;
        bool shown;
    };
    BooleanToVisibilityConverter boolean;
    NullToVisibilityConverter null;
    InverseNullToVisibilityConverter inverseNull;
    NonZeroVisibility nonZero;
    HideOnEmptyStringConverter hideEmpty;
    InverseBoolToVisibility inverseBool;
    VisibleOnCollectionEmpty empty;
    const Case cases[] = {
        {&boolean, true, true},           {&boolean, false, false},          {&boolean, QVariant(), false},
        {&null, QVariant(), false},       {&null, 3, true},                  {&inverseNull, QVariant(), true},
        {&inverseNull, QStringLiteral("x"), false},
        {&nonZero, 1, true},              {&nonZero, 0, false},              {&nonZero, -2, false},
        {&hideEmpty, QVariant(), false},  {&hideEmpty, QStringLiteral("   "), false},
        {&hideEmpty, QStringLiteral("a"), true},
        {&inverseBool, true, false},      {&inverseBool, false, true},
        {&empty, QVariantList(), true},   {&empty, QVariantList{1}, false},  {&empty, QVariant(), false},
        {&empty, 0, true},                {&empty, 3, false},                {&empty, QStringList(), true},
        {&empty, 2.5, true},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(c.converter->Convert(c.value).toBool(), c.shown);
    }
    EXPECT_EQ(messageOf<ArgumentError>([&] { hideEmpty.Convert(5); }), "value must a string (Parameter 'value')");
    EXPECT_THROW(boolean.ConvertBack(true), NotImplementedError);
    EXPECT_THROW(inverseBool.ConvertBack(true), NotSupportedError);
    EXPECT_EQ(messageOf<InvalidOperationError>([&] { nonZero.ConvertBack(true); }), "not supported");
}

TEST(Converters, LabelConverters)
{
    ConnectedByToStringConverter connectedBy;
    DetectorTypeToStringConverter detector;
    PositionInRoomToStringConverter position;
    EXPECT_EQ(connectedBy.Convert(QVariant::fromValue(ConnectionType::KOPPLER)).toString(), u"Koppler");
    EXPECT_EQ(connectedBy.Convert(QVariant()).toString(), u"");
    EXPECT_EQ(detector.Convert(QVariant::fromValue(DetectorType::Anlage)).toString(), u"AUT");
    EXPECT_EQ(detector.Convert(5).toString(), u"");
    EXPECT_EQ(position.Convert(QVariant::fromValue(PositionInRoom(0))).toString(), u"");
    EXPECT_EQ(position.Convert(QVariant::fromValue(PositionInRoom(1))).toString(), u"Zwischendecke");
    EXPECT_EQ(messageOf<InvalidOperationError>([&] { detector.ConvertBack(QStringLiteral("AM")); }), "not supported");

    EnumConverter marks;
    EXPECT_EQ(marks.Convert(QVariant::fromValue(WiringType::UEW2)).toString(), u"ÜW2");
    EXPECT_EQ(marks.Convert(QVariant::fromValue(WiringType::NotSpecified)).toString(), u"");
    EXPECT_EQ(marks.ConvertBack(QStringLiteral("ÜW3")).value<WiringType>(), WiringType::UEW3);
    EXPECT_EQ(marks.ConvertBack(QStringLiteral("üw3")).value<WiringType>(), WiringType::NotSpecified);
}

TEST(Converters, NumbersAndMargins)
{
    DoubleToUniformThicknessConverter uniform;
    EXPECT_EQ(uniform.Convert(2.5).value<QMarginsF>(), QMarginsF(2.5, 2.5, 2.5, 2.5));
    EXPECT_EQ(uniform.Convert(3).value<QMarginsF>(), QMarginsF(3, 3, 3, 3));
    EXPECT_EQ(uniform.Convert(QStringLiteral("3")).value<QMarginsF>(), QMarginsF());
    RightMarginConverter right;
    EXPECT_EQ(right.Convert(12.0).value<QMarginsF>(), QMarginsF(0, 0, 12, 0));
    VectorThicknessConverter vector;
    EXPECT_EQ(vector.Convert(QVector4D(1, 2, 3, 4)).value<QMarginsF>(), QMarginsF(1, 2, 3, 4));
    EXPECT_EQ(vector.ConvertBack(QVariant::fromValue(QMarginsF(1.5, 2, 3, 4))).value<QVector4D>(), QVector4D(1.5f, 2, 3, 4));
    MultiplyIntegerConverter multiply;
    multiply.Paramater = 2.5;
    EXPECT_EQ(multiply.Convert(4.0).toDouble(), 10.0);
    EXPECT_EQ(multiply.Convert(4).metaType(), QMetaType::fromType<int>());
    Vector2PointConverter point;
    EXPECT_EQ(point.Convert(QVector2D(3, 4), QMetaType::fromType<QPointF>()).toPointF(), QPointF(3, 4));
    EXPECT_THROW(point.Convert(QVector2D(3, 4), QMetaType::fromType<QString>()), InvalidOperationError);

    ZeroIndexToOneIndexConverter index;
    EXPECT_EQ(index.Convert(0).toDouble(), 1.0);
    EXPECT_EQ(index.Convert(QStringLiteral("x")).toDouble(), 1.0);
    struct Back
    {
        double x;
        int i;
    };
    for (const Back& b : {Back{1.0, 0}, Back{0.5, 0}, Back{3.9, 2}, Back{std::nan(""), 0}, Back{1e12, 2147483646}})
        EXPECT_EQ(index.ConvertBack(b.x).toInt(), b.i) << b.x;
}

TEST(Converters, InverseBooleanNeedsABooleanTarget)
{
    InverseBooleanConverter inverse;
    EXPECT_FALSE(inverse.Convert(true, QMetaType::fromType<bool>()).toBool());
    EXPECT_FALSE(inverse.Convert(QVariant(), QMetaType::fromType<std::optional<bool>>()).toBool());
    EXPECT_TRUE(inverse.ConvertBack(false, QMetaType::fromType<bool>()).toBool());
    EXPECT_EQ(messageOf<InvalidOperationError>([&] { inverse.Convert(true, QMetaType::fromType<int>()); }),
              "The target must be a boolean");
    EXPECT_THROW(inverse.ConvertBack(true, QMetaType::fromType<std::optional<bool>>()), InvalidOperationError);
}

TEST(Converters, PaperPresetsAreEnabledUnlessTheSizeIsAlreadyThere)
{
    InverseDimensionEqualityToBooleanConverter preset;
    const auto state = [](bool locked, float w, float h) {
        return QVariant::fromValue(DimensionState{true, locked, QVector2D(w, h)});
    };
    EXPECT_FALSE(preset.Convert(state(false, 420, 297), {}, QStringLiteral("420,297")).toBool());
    EXPECT_TRUE(preset.Convert(state(false, 420, 297), {}, QStringLiteral("594,420")).toBool());
    EXPECT_FALSE(preset.Convert(state(true, 500, 297), {}, QStringLiteral("420,297")).toBool());
    EXPECT_FALSE(preset.Convert(state(false, 420, 297), {}, QStringLiteral("420")).toBool());
    EXPECT_FALSE(preset.Convert(QVariant::fromValue(DimensionState{false, false, QVector2D(1, 1)}), {},
                                QStringLiteral("420,297")).toBool());
}

TEST(Converters, ThemesFollowTheSelectionOrItsOpposite)
{
    auto themes = std::make_shared<Themes>();
    bool dark = false;
    InverseElementThemeConverter converter(themes, [&] { return dark; });
    struct Case
    {
        int selected;
        bool inverse;
        bool appDark;
        ElementTheme expected;
    };
    const Case cases[] = {
        {0, false, false, ElementTheme::Default}, {1, false, false, ElementTheme::Light},
        {2, false, false, ElementTheme::Dark},    {1, true, false, ElementTheme::Dark},
        {2, true, false, ElementTheme::Light},    {0, true, false, ElementTheme::Dark},
        {0, true, true, ElementTheme::Light},
    };
    for (const Case& c : cases) {
        themes->theme = c.selected;
        dark = c.appDark;
        EXPECT_EQ(converter.Convert(c.inverse).value<ElementTheme>(), c.expected) << c.selected << c.inverse;
    }
    themes->theme = 7;
    EXPECT_THROW(converter.Convert(true), NotImplementedError);
}

TEST(Converters, ColoursAndBrushes)
{
    VanrikColorToColor toColor;
    const QVariant half = QVariant::fromValue(VanrikColor(10, 20, 30, 128));
    EXPECT_EQ(toColor.Convert(half).value<QColor>(), QColor(10, 20, 30, 128));
    toColor.EnableAlphaOverride = true;
    EXPECT_EQ(toColor.Convert(half).value<QColor>(), QColor(10, 20, 30, 255));
    toColor.AlphaOverride = 64;
    EXPECT_EQ(toColor.ConvertBack(QColor(1, 2, 3, 200)).value<VanrikColor>(), VanrikColor(1, 2, 3, 64));
    toColor.AlphaOverride = 300;
    EXPECT_EQ(messageOf<ArgumentError>([&] { toColor.ConvertBack(QColor(1, 2, 3)); }), "AlphaOverride not in valid range");
    EXPECT_EQ(messageOf<InvalidOperationError>([&] { toColor.Convert(5); }), "The value must be a Color");

    VanrikColorToColorNullable nullable;
    EXPECT_EQ(nullable.Convert(QVariant()).value<QColor>(), QColor(0, 0, 0, 0));
    EXPECT_FALSE(nullable.ConvertBack(QVariant()).isValid());

    EXPECT_EQ(VanrikColorToSolidColorBrush::StaticConvert(half).color(), QColor(10, 20, 30, 128));
    // "#FF000080": red at half alpha; without white the brush has the fixed alpha 180.
    const QVariant red = QVariant::fromValue(VanrikColor::FromString(QStringLiteral("#FF000080"), 255));
    EXPECT_EQ(VanrikColorToSolidColorBrushNoOpacity::StaticConvert(red, false).color(), QColor(255, 0, 0, 180));
    const QColor onWhite = VanrikColorToSolidColorBrushNoOpacity::StaticConvert(red, true).color();
    EXPECT_EQ(onWhite.alpha(), 255);
    EXPECT_EQ(onWhite.red(), 255);
    EXPECT_NEAR(onWhite.green(), 127, 1);

    IssueLevelConverter issues;
    EXPECT_EQ(issues.Convert(QVariant::fromValue(IssueLevel::Information)).value<QBrush>().color(), QColor(65, 105, 225));
    EXPECT_EQ(issues.Convert(QVariant::fromValue(IssueLevel::Error)).value<QBrush>().color(), QColor(139, 0, 0));
    EXPECT_FALSE(issues.Convert(QVariant()).isValid());
    EXPECT_EQ(messageOf<InvalidOperationError>([&] { issues.Convert(QVariant::fromValue(IssueLevel(3))); }),
              "Switch should be complete");

    EXPECT_EQ(PlanFlagColorConverter::GetFlagBrush(true).color(), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(PlanFlagColorConverter::GetFlagBrush(false).color(), QColor(0xF7, 0x95, 0x22));
    EXPECT_EQ(&PlanFlagColorConverter::GetFlagBrush(false), &PlanFlagColorConverter::GetFlagBrush(false));
}

TEST(Converters, TheStripedBrushBlendsTheOpaqueColourWithACheckerboard)
{
    const QBrush brush = VanrikColorToStripedBrush::Brush(VanrikColor(0, 0, 255, 10));
    const QImage tile = brush.textureImage();
    ASSERT_EQ(tile.size(), QSize(20, 20));
    // Grey squares at the top left and bottom right: the mean of blue and grey 177, opaque.
    EXPECT_EQ(tile.pixelColor(0, 0), QColor(89, 89, 216, 255));
    EXPECT_EQ(tile.pixelColor(19, 19), QColor(89, 89, 216, 255));
    // Clear squares: the opaque colour at half alpha.
    EXPECT_EQ(tile.pixelColor(10, 0), QColor(0, 0, 255, 128));
    EXPECT_EQ(tile.pixelColor(0, 10), QColor(0, 0, 255, 128));
    // One texture per colour, whatever its alpha.
    EXPECT_EQ(VanrikColorToStripedBrush::Brush(VanrikColor(0, 0, 255, 200)).textureImage().cacheKey(), tile.cacheKey());
    EXPECT_THROW(VanrikColorToStripedBrush().Convert(5), InvalidOperationError);
}

TEST(Converters, PicturesFromStoredBytesAndFromTheProgramsImages)
{
    QTemporaryDir dir;
    ImageResourceHelper::SetImagesFolder(dir.path());
    QFile file(dir.filePath(QStringLiteral("rm-dark.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png(Qt::red, 64));
    file.close();

    PathToImageConverter path;
    EXPECT_FALSE(path.Convert(QStringLiteral("rm.png")).isValid());
    EXPECT_FALSE(path.Convert(QStringLiteral("../rm-dark.png")).isValid());
    EXPECT_EQ(path.Convert(QStringLiteral("rm-dark.png")).value<QImage>().size(), QSize(64, 64));

    PlanElementIconConverter icons;
    icons.PostFix = QStringLiteral("dark");
    icons.DecodeSize = 16;
    EXPECT_EQ(icons.Convert(QStringLiteral("rm.png")).value<QImage>().size(), QSize(16, 16));
    EXPECT_FALSE(icons.Convert(QStringLiteral("   ")).isValid());
    // A variant in a sub-folder stands beside its plain file there.
    QDir(dir.path()).mkpath(QStringLiteral("Sub"));
    file.copy(dir.filePath(QStringLiteral("Sub/rm-dark.png")));
    EXPECT_EQ(icons.Convert(QStringLiteral("Sub/rm.png")).value<QImage>().size(), QSize(16, 16));
    EXPECT_FALSE(icons.Convert(QStringLiteral("Sub/../../rm.png")).isValid());
    const VanrikImagePtr stored = std::make_shared<const VanrikImage>(png(Qt::blue, 8));
    EXPECT_EQ(icons.Convert(QVariant::fromValue(stored)).value<QImage>().pixelColor(0, 0), QColor(Qt::blue));

    VanrikImageToSourceConverter source;
    EXPECT_FALSE(source.Convert(QVariant()).isValid());
    EXPECT_EQ(source.Convert(QVariant::fromValue(stored)).value<QImage>().size(), QSize(8, 8));
    EXPECT_EQ(messageOf<ArgumentError>([&] { source.Convert(3); }), "Not a vanrikimage (Parameter 'value')");
    ImageResourceHelper::SetImagesFolder(QString());

    // The shipped catalogue names its pictograms by their path below the images folder.
    PlanElementIconConverter shipped;
    shipped.DecodeSize = 32;
    EXPECT_EQ(shipped.Convert(QStringLiteral("Assets/ElementIcons/Sensors/om.png")).value<QImage>().size(), QSize(32, 32));
}

// A picture that is missing or cannot be decoded is not kept as an empty one: once the file is there, it shows.
TEST(Converters, TheProgramsPictureCacheKeepsOnlyPicturesThatRead)
{
    QTemporaryDir dir;
    ImageResourceHelper::SetImagesFolder(dir.path());
    const auto find = [](const char* name) {
        return ImageResourceHelper::FindResource(QString::fromLatin1(name), std::nullopt, std::nullopt,
                                                 DecodePixelType::Physical, true);
    };
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    EXPECT_TRUE(find("late.png").isNull());
    write("broken.png", "kein Bild");
    EXPECT_TRUE(find("broken.png").isNull());
    write("late.png", png(Qt::red, 8));
    write("broken.png", png(Qt::blue, 6));
    const QImage late = find("late.png");
    EXPECT_EQ(late.size(), QSize(8, 8));
    EXPECT_EQ(find("broken.png").size(), QSize(6, 6));
    // Read once: the same picture, also when the file has gone since.
    QFile::remove(dir.filePath(QStringLiteral("late.png")));
    EXPECT_EQ(find("late.png").cacheKey(), late.cacheKey());
    ImageResourceHelper::SetImagesFolder(QString());
}

TEST(Converters, ATypesPixmapIsDecodedOncePerSizeUntilItsPictureChanges)
{
    auto type = std::make_shared<Sensortype>();
    type->setIcon(std::make_shared<const VanrikImage>(png(Qt::red, 64)));
    const qint64 before = PictureDecoder::DecodeCount();
    const QPixmap first = PlanElementIconConverter::TypePixmap(type, 24);
    EXPECT_EQ(first.size(), QSize(24, 24));
    EXPECT_EQ(PlanElementIconConverter::TypePixmap(type, 24).cacheKey(), first.cacheKey());
    EXPECT_EQ(PictureDecoder::DecodeCount(), before + 1);
    // Another size is another picture; a new picture is decoded again.
    EXPECT_EQ(PlanElementIconConverter::TypePixmap(type, 40).size(), QSize(40, 40));
    EXPECT_EQ(PictureDecoder::DecodeCount(), before + 2);
    type->setIcon(std::make_shared<const VanrikImage>(png(Qt::blue, 64)));
    EXPECT_EQ(PlanElementIconConverter::TypePixmap(type, 24).toImage().pixelColor(12, 12), QColor(Qt::blue));
    EXPECT_EQ(PictureDecoder::DecodeCount(), before + 3);
}

TEST(Converters, ZoneNamesJoinedInOrder)
{
    ZoneListNameConcatConverter names;
    const QList<std::shared_ptr<Zone>> zones{std::make_shared<Zone>(QStringLiteral("B")),
                                             std::make_shared<Zone>(QStringLiteral("A"))};
    EXPECT_EQ(names.Convert(QVariant::fromValue(zones)).toString(), u"B, A");
    EXPECT_EQ(names.Convert(QVariant::fromValue(QList<std::shared_ptr<Zone>>())).toString(), u"");
    EXPECT_EQ(names.Convert(QVariant()).toString(), u"");
    EXPECT_EQ(messageOf<ArgumentError>([&] { names.Convert(1); }), "Unknown value passed");
}

TEST(Converters, SidebarReadoutsInTheCulture)
{
    const QLocale english(QLocale::English);
    const QLocale german(QLocale::German, QLocale::Germany);
    const struct
    {
        QVector2D value;
        const QLocale& locale;
        const char* text;
    } vectors[] = {
        {{1234.567f, 0.5f}, english, "<1234.57x0.5>"},
        {{1234.567f, 0.5f}, german, "<1234,57x0,5>"},
        {{-250, 800}, english, "<-250x800>"},
    };
    for (const auto& c : vectors)
        EXPECT_EQ(SidebarReadouts::PresentVector2(c.value, c.locale), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(SidebarReadouts::ShortestNumber(2.23f, german), QStringLiteral("2,23"));
    EXPECT_EQ(SidebarReadouts::ShortestNumber(1.5f, english), QStringLiteral("1.5"));
    EXPECT_EQ(SidebarReadouts::ReasonName(DISPLAY_CHANGE_REASON::CHANGE_FOCUS), QStringLiteral("CHANGE_FOCUS"));
    EXPECT_EQ(SidebarReadouts::TruthValue(false), QStringLiteral("False"));
}
