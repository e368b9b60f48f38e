#include "data/model/Actortype.h"
#include "data/model/ElementTypeIconLookup.h"
#include "data/model/Sensortype.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;

TEST(ElementTypeIconLookup, OnlyATypeWithoutAnyPictureFallsBack)
{
    QTemporaryDir images;
    QDir(images.path()).mkpath(QStringLiteral("Assets"));
    QFile shipped(images.filePath(QStringLiteral("Assets/om.png")));
    ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
    shipped.write("png");
    shipped.close();

    Sensortype catalogued;
    catalogued.setIconPath(QStringLiteral("Assets/om.png"));
    Sensortype ownImage;
    ownImage.setIconPath(QStringLiteral("Assets/gone.png"));
    ownImage.setIcon(std::make_shared<VanrikImage>(QByteArray("\x89PNG")));
    Actortype usersOwn;
    Actortype missingFile;
    missingFile.setIconPath(QStringLiteral("Assets/gone.png"));

    EXPECT_TRUE(ElementTypeIconLookup::HasIcon(catalogued, images.path()));
    EXPECT_TRUE(ElementTypeIconLookup::HasIcon(ownImage, images.path()));
    EXPECT_FALSE(ElementTypeIconLookup::HasIcon(usersOwn, images.path()));
    EXPECT_FALSE(ElementTypeIconLookup::HasIcon(missingFile, images.path()));
}
