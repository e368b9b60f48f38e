#include "platform/UnpackagedStateSaverFactory.h"
#include "platform/TypedIniFile.h"
#include "platform/ViewStateStore.h"
#include "common/TestSupport.h"
#include "utility/NText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace vanrik;

namespace {
enum class SortOrder { ByName = 0, ByNumber = 3 };

// Lets the event loop turn until the store has written more than `writes` times, or the time is up.
bool waitForWritesBeyond(unsigned long long writes)
{
    QElapsedTimer timer;
    timer.start();
    while (ViewStateStore::Instance().FileWrites() <= writes && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ViewStateStore::Instance().FileWrites() > writes;
}

QString storeText()
{
    QFile f(UnpackagedStateSaver::StoreFile());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

TEST(StateSaverTest, ValuesRoundTripUnderThePrefix)
{
    test::TempXdg xdg;
    UnpackagedStateSaverFactory factory;
    auto sidebar = factory.Create(QStringLiteral("sidebar"));
    sidebar->SaveProperty(QStringLiteral("Rauch \"EG\""), QStringLiteral("ActuatorSearchTerm"));
    auto other = factory.Create(QStringLiteral("exportPDFPage"));
    other->SaveProperty(true, QStringLiteral("ShowDate"));
    other->SaveProperty(SortOrder::ByNumber, QStringLiteral("SelectedPageMode"));
    other->SaveProperty(qint64(1) << 40, QStringLiteral("created"));
    other->SaveProperty(QByteArray("\x01\x02", 2), QStringLiteral("PagesSelectedForPrint"));
    other->SaveProperty(812.5, QStringLiteral("targetWidth"));
    UnpackagedStateSaver::WaitForWrites();

    EXPECT_TRUE(storeText().contains(QStringLiteral("sidebar_ActuatorSearchTerm=\"Rauch \\\"EG\\\"\"")));
    EXPECT_TRUE(storeText().contains(QStringLiteral("exportPDFPage_ShowDate=dword:00000001")));

    QString text;
    bool flag = false;
    SortOrder order = SortOrder::ByName;
    qint64 created = 0;
    QByteArray pages;
    double width = 0;
    factory.Create(QStringLiteral("sidebar"))->LoadProperty<QString>([&](QString v) { text = v; }, QStringLiteral("ActuatorSearchTerm"));
    auto reader = factory.Create(QStringLiteral("exportPDFPage"));
    reader->LoadProperty<bool>([&](bool v) { flag = v; }, QStringLiteral("ShowDate"));
    reader->LoadProperty<SortOrder>([&](SortOrder v) { order = v; }, QStringLiteral("SelectedPageMode"));
    reader->LoadProperty<qint64>([&](qint64 v) { created = v; }, QStringLiteral("created"));
    reader->LoadProperty<QByteArray>([&](QByteArray v) { pages = v; }, QStringLiteral("PagesSelectedForPrint"));
    reader->LoadProperty<double>([&](double v) { width = v; }, QStringLiteral("targetWidth"));
    EXPECT_EQ(text, QStringLiteral("Rauch \"EG\""));
    EXPECT_TRUE(flag);
    EXPECT_EQ(order, SortOrder::ByNumber);
    EXPECT_EQ(created, qint64(1) << 40);
    EXPECT_EQ(pages, QByteArray("\x01\x02", 2));
    EXPECT_EQ(width, 812.5);
}

TEST(StateSaverTest, NoneDeletesAndMissingLeavesTheSetterUncalled)
{
    test::TempXdg xdg;
    UnpackagedStateSaverFactory factory;
    auto saver = factory.Create(QStringLiteral("sidebar"));
    saver->SaveProperty(QStringLiteral("abc"), QStringLiteral("ActuatorSearchTerm"));
    saver->SaveProperty(NText(), QStringLiteral("ActuatorSearchTerm"));
    int calls = 0;
    saver->LoadProperty<NText>([&](NText) { ++calls; }, QStringLiteral("ActuatorSearchTerm"));
    saver->LoadProperty<bool>([&](bool) { ++calls; }, QStringLiteral("NeverSaved"));
    EXPECT_EQ(calls, 0);
    EXPECT_THROW(saver->LoadProperty<bool>({}, QStringLiteral("NeverSaved")), ArgumentNullError);

    saver->SaveProperty(7, QStringLiteral("SensorSelectedView"));
    saver->RemoveProperty(QStringLiteral("SensorSelectedView"));
    saver->LoadProperty<int>([&](int) { ++calls; }, QStringLiteral("SensorSelectedView"));
    EXPECT_EQ(calls, 0);
}

TEST(StateSaverTest, OnlyOneReadsAsTrueAndOtherKindsFail)
{
    test::TempXdg xdg;
    const QString file = UnpackagedStateSaver::StoreFile();
    TypedIniFile::WriteValue(file, QStringLiteral("ErrorCheckingList_ZenMode"), TypedIniValue::fromDWord(2));
    TypedIniFile::WriteValue(file, QStringLiteral("ErrorCheckingList_Other"), TypedIniValue::string(QStringLiteral("1")));
    auto saver = UnpackagedStateSaverFactory().Create(QStringLiteral("ErrorCheckingList"));
    bool zen = true;
    saver->LoadProperty<bool>([&](bool v) { zen = v; }, QStringLiteral("ZenMode"));
    EXPECT_FALSE(zen);
    EXPECT_THROW(saver->LoadProperty<bool>([](bool) {}, QStringLiteral("Other")), FormatError);
}

TEST(StateSaverTest, SaveIntoAnUnwritableStoreDoesNothing)
{
    test::TempXdg xdg;
    // A folder in the place of the store file cannot be replaced.
    QDir().mkpath(UnpackagedStateSaver::StoreFile());
    auto saver = UnpackagedStateSaverFactory().Create(QStringLiteral("Stats"));
    EXPECT_NO_THROW(saver->SaveProperty(QStringLiteral("x"), QStringLiteral("sessionUserID")));
}

// A window that closes saves its values one by one: the thread that saves writes nothing, and one write after the
// next turn of its event loop takes them all. Later saves follow in their order.
TEST(StateSaverTest, TheValuesOfOneTurnReachTheFileInOneWriteOffTheSavingThread)
{
    test::TempXdg xdg;
    ViewStateStore& store = ViewStateStore::Instance();
    store.WaitForWrites();
    const auto before = store.FileWrites();
    auto saver = UnpackagedStateSaverFactory().Create(QStringLiteral("ExportWindow"));
    for (int i = 0; i < 32; ++i)
        saver->SaveProperty(i, QStringLiteral("Value%1").arg(i));
    saver->RemoveProperty(QStringLiteral("Value7"));
    EXPECT_FALSE(QFileInfo::exists(UnpackagedStateSaver::StoreFile()));
    int read = -1;
    saver->LoadProperty<int>([&](int v) { read = v; }, QStringLiteral("Value31"));
    EXPECT_EQ(read, 31) << "a value not yet written reads as saved";

    ASSERT_TRUE(waitForWritesBeyond(before));
    store.WaitForWrites();
    EXPECT_EQ(store.FileWrites(), before + 1);
    const QString text = storeText();
    EXPECT_TRUE(text.contains(QStringLiteral("ExportWindow_Value0=dword:00000000")));
    EXPECT_TRUE(text.contains(QStringLiteral("ExportWindow_Value31=dword:0000001f")));
    EXPECT_FALSE(text.contains(QStringLiteral("ExportWindow_Value7=")));

    saver->SaveProperty(100, QStringLiteral("Value0"));
    ASSERT_TRUE(waitForWritesBeyond(before + 1));
    saver->SaveProperty(200, QStringLiteral("Value0"));
    store.WaitForWrites();
    EXPECT_TRUE(storeText().contains(QStringLiteral("ExportWindow_Value0=dword:000000c8")));
}
