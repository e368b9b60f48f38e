#include "app/AppServices.h"
#include "app/comments/CommentControl.h"
#include "app/comments/CommentsList.h"
#include "app/controls/WidgetEvidence.h"
#include "app/services/FakeFilePickerBackend.h"
#include "app/shell/ProjectPageSupport.h"
#include "app/shell/ShellFixture.h"
#include "app/comments/AllCommentsPage.h"
#include "app/comments/ImportCommentsPage.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/canvas/DrawingCanvas.h"
#include "app/project/Visual.h"
#include "app/windows/AuxWindow.h"
#include "data/database/ProjectDatabase.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/Sensortype.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/service/ICreateElementService.h"
#include "data/viewmodel/comments/CommentListVM.h"
#include "data/viewmodel/project/VisualModel.h"
#include "common/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QGraphicsEllipseItem>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

AllCommentsPage* commentsWindowPage(AuxWindow** window = nullptr)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* aux = qobject_cast<AuxWindow*>(w);
        if (!aux || !aux->isVisible())
            continue;
        if (auto* page = qobject_cast<AllCommentsPage*>(aux->ContentFrame()->Content())) {
            if (window)
                *window = aux;
            return page;
        }
    }
    return nullptr;
}

} // namespace

// The planner opens the comments window from the main menu, picks a plan position from the canvas menu, writes
// and sends a comment; the token is stored in the project file and its link marks the spot on the plan.
TEST(CommentsEndToEndTest, ACommentWithAPositionFromTheCanvasMenuThroughTheCommentsWindow)
{
    ShellFixture f;
    Visual* page = startAndOpen(f, f.xdg.file(QStringLiteral("Kommentare.vanrik")),
                                OpenSteps().newFile().sized(1200, 800).withoutGuide());
    ASSERT_TRUE(page);
    auto eg = page->Model()->SelectedFloor();
    eg->SetShortName(QStringLiteral("EG"));
    auto smoke = std::make_shared<Sensortype>();
    smoke->setName(QStringLiteral("Rauchmelder"));
    smoke->setAbbreviation(QStringLiteral("RM"));
    runSync(AppServices::Require<IElementTypeRepository>()->InsertSensorType(smoke));
    auto detector = runSync(AppServices::Require<ICreateElementService>()->AddNumberedElement(
        QVector2D(200, 160), smoke, eg, QStringLiteral("1")));
    auto earlier = std::make_shared<Comment>(QStringLiteral("Melder sitzt zu nah an der Lüftung, bitte versetzen."));
    earlier->setType(CommentType::Element);
    earlier->setElementId(*detector->PlanElementId());
    earlier->setUserMail(QStringLiteral("anna@example.org"));
    runSync(AppServices::Require<ICommentRepository>()->AddComment(earlier));

    // Main menu: Comments.
    QAction* menuEntry = f.window()->findChild<QAction*>(QStringLiteral("Comments"));
    ASSERT_NE(menuEntry, nullptr);
    ASSERT_TRUE(menuEntry->isEnabled());
    menuEntry->trigger();
    AuxWindow* window = nullptr;
    ASSERT_TRUE(waitFor([&] { return commentsWindowPage(&window) != nullptr; }));
    AllCommentsPage* comments = commentsWindowPage();
    CommentsList* list = comments->List();
    ASSERT_TRUE(waitFor([&] { return list->CommentControls().size() == 1 && CommentsList::LastFocusedBox() == list; }));

    // The canvas menu offers the position for the list that had the focus last.
    auto* canvas = page->findChild<DrawingCanvas*>();
    ASSERT_NE(canvas, nullptr);
    auto* view = canvas->findChild<QGraphicsView*>();
    QWidget* surface = view ? view->viewport() : static_cast<QWidget*>(canvas);
    const QPoint at(300, 260);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, surface->mapToGlobal(at));
    canvas->CanvasContextMenu(&request);
    ASSERT_NE(canvas->ContextMenu(), nullptr);
    QAction* entry = canvas->ContextMenu()->findChild<QAction*>(QStringLiteral("DrawingCanvas_CommentWithPosition"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), qtTrId("DrawingCanvasVM_CommentLabelDefault"));
    canvas->ContextMenu()->hide();
    const QVector2D picked = canvas->ContextMenuOpenPosition();
    entry->trigger();
    ASSERT_EQ(list->Tokens().Tokens().size(), 1u);
    list->Input()->setFocus();
    for (QChar c : QStringLiteral(" Hier fehlt ein Handmelder neben der Tür.")) {
        if (c.unicode() < 128)
            QTest::keyClick(list->Input(), char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, list->Input(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QCoreApplication::processEvents();
    saveEvidence(*window, QStringLiteral("all-comments-input"));
    list->SendButton()->click();
    ASSERT_TRUE(waitFor([&] { return list->CommentControls().size() == 2; }));
    const CommentPtr sent = list->CommentControls()[1]->Comment();
    EXPECT_EQ(sent->Type(), CommentType::General);
    EXPECT_EQ(sent->Message(), QStringLiteral("(Plan: EG) Hier fehlt ein Handmelder neben der Tür."));
    const int stored = AppServices::Require<ProjectDatabase>()->ExecuteCountQuery(
        QStringLiteral("SELECT COUNT(*) FROM Comments WHERE CommentType = 3 AND instr(Tokens, @text) > 0 "
                       "AND instr(Tokens, @floor) > 0;"),
        {SQLiteParameter(QStringLiteral("@text"), QStringLiteral("\"displayText\":\"(Plan: EG)\"")),
         SQLiteParameter(QStringLiteral("@floor"), QStringLiteral("\"floorId\":%1").arg(*eg->Id()))});
    EXPECT_EQ(stored, 1);

    // Its link marks the picked spot on the plan and tells so.
    canvas->HideMarker();
    Q_EMIT list->CommentControls()[1]->Message()->linkActivated(QStringLiteral("#0"));
    ASSERT_TRUE(waitFor([&] { return list->ViewModel()->ShowJumpedToLocationInfo(); }));
    const QPointF centre = canvas->Marker()->pos() + QPointF(DrawingCanvas::kMarkerSize / 2.0, DrawingCanvas::kMarkerSize / 2.0);
    EXPECT_NEAR(centre.x(), picked.x(), 0.5);
    EXPECT_NEAR(centre.y(), picked.y(), 0.5);
    QCoreApplication::processEvents();
    saveEvidence(*window, QStringLiteral("all-comments"));
    saveEvidence(*f.window(), QStringLiteral("comments-marked-spot"));
}

// The main menu of a project window offers the comments exchange both ways; the import opens as a pop-up of the
// project window.
TEST(CommentsEndToEndTest, TheMainMenuOpensTheCommentsImportOverTheProject)
{
    ShellFixture f;
    f.create();
    f.skipFirstRun();
    f.settings()->Set(QStringLiteral("NewProjectGuideDisabled"), true);
    f.launch();
    f.window()->resize(1200, 800);
    ASSERT_TRUE(openThroughTheStartPage(f, f.xdg.file(QStringLiteral("Austausch.vanrik")), true));

    QAction* exportEntry = f.window()->findChild<QAction*>(QStringLiteral("ExportComments"));
    ASSERT_NE(exportEntry, nullptr);
    EXPECT_TRUE(exportEntry->isVisible());
    QAction* importEntry = f.window()->findChild<QAction*>(QStringLiteral("ImportComments"));
    ASSERT_NE(importEntry, nullptr);
    ASSERT_TRUE(importEntry->isEnabled());
    importEntry->trigger();
    ImportCommentsPage* importPage = nullptr;
    ASSERT_TRUE(waitFor([&] { return (importPage = f.window()->findChild<ImportCommentsPage*>()) && importPage->isVisible(); }));
    ModalPopupWindow* popup = ModalPopupWindow::Enclosing(importPage);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->WindowTitle(), qtTrId("ImportCommentsPage_WindowTitle"));
    EXPECT_TRUE(importPage->ChooseFileButton()->isEnabled());
    EXPECT_FALSE(importPage->ImportButton()->isEnabled());
    QCoreApplication::processEvents();
    saveEvidence(*f.window(), QStringLiteral("comments-import-over-project"));
    QPointer<ImportCommentsPage> open(importPage);
    QTest::mouseClick(importPage->CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !open || !open->isVisible(); }));
}

// An installation without the exchange key cannot write the comments file: the command says so before a file is
// chosen, and the program goes on.
TEST(CommentsEndToEndTest, ExportingWithoutTheExchangeKeySaysSoBeforeTheDialog)
{
    ShellFixture f;
    auto pickers = std::make_shared<FakeFilePickerBackend>();
    f.configureMore = [pickers](ServiceCollection& s) {
        s.Add<IFilePickerBackend>(ServiceLifetime::Singleton, [pickers](ServiceResolver&) { return pickers; });
    };
    f.create();
    f.skipFirstRun();
    f.settings()->Set(QStringLiteral("NewProjectGuideDisabled"), true);
    f.launch();
    ASSERT_TRUE(openThroughTheStartPage(f, f.xdg.file(QStringLiteral("Ohne Schlüssel.vanrik")), true));
    QAction* exportEntry = f.window()->findChild<QAction*>(QStringLiteral("ExportComments"));
    ASSERT_NE(exportEntry, nullptr);
    pickers->answers.push_back(f.xdg.file(QStringLiteral("kommentare.vanrik-comments")));
    const std::size_t before = f.boxes->boxes.size();
    exportEntry->trigger();
    ASSERT_TRUE(waitFor([&] { return f.boxes->boxes.size() > before; }));
    EXPECT_EQ(f.boxes->boxes.back().message, qtTrId("MainMenu_CommentsKeyMissing"));
    EXPECT_TRUE(pickers->requests.empty());
    EXPECT_FALSE(QFile::exists(f.xdg.file(QStringLiteral("kommentare.vanrik-comments"))));
    EXPECT_TRUE(f.exits.empty());
}
