#include "utility/ImageResourceLocator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;

TEST(ImageResourceLocator, ReadsOnlyInsideTheImagesFolder)
{
    QTemporaryDir root;
    const QString images = root.filePath(QStringLiteral("Images"));
    QDir(images).mkpath(QStringLiteral("Assets/Icons"));
    for (const QString& name : {QStringLiteral("Images/Assets/Icons/smoke.png"), QStringLiteral("secret.png")}) {
        QFile f(root.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const struct
    {
        NText name;
        bool readable;
    } cases[] = {
        {QStringLiteral("Assets/Icons/smoke.png"), true},
        {QStringLiteral("Assets/Icons/../Icons/smoke.png"), true},
        {QStringLiteral("Assets/Icons/fire.png"), false},    // missing
        {QStringLiteral("Assets/icons/smoke.png"), false},   // names keep their case
        {QStringLiteral("Assets/Icons"), false},             // a folder is no picture
        {QStringLiteral("../secret.png"), false},
        {QStringLiteral("Assets/../../secret.png"), false},
        {root.filePath(QStringLiteral("secret.png")), false}, // absolute
        {QStringLiteral("  "), false},
        {QString(), false},
        {std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.value_or(QStringLiteral("<null>")).toStdString());
        EXPECT_EQ(ImageResourceLocator::Exists(c.name, images), c.readable);
    }
    EXPECT_EQ(ImageResourceLocator::FilePath(QStringLiteral("Assets/Icons/smoke.png"), images),
              NText(images + QStringLiteral("/Assets/Icons/smoke.png")));
    EXPECT_EQ(ImageResourceLocator::FilePath(QStringLiteral("../secret.png"), images), std::nullopt);
}
