// The program's own windows for the accessibility check over a session bus: the list window and the element
// properties window of a small project (one sensor, one actuator, two zones), with the program's web engine and its
// accessibility set up as the program sets them up. Standard input takes "tab <n>" (the element window shows its
// tab n, the focus on its tab bar), "key Tab" or "key Backtab" (the key goes to the focused widget), "scan" (the
// scanner button of the element window opens its pop-up) and "quit"; standard output answers "ready" once both
// windows show, "tab <n> <tab title>", "focus <where> <class>" for a key (where: "page" for the shown tab page
// itself, "control" for a widget inside it, "browser" for a web view inside it, "outside" for anything else) and
// "scanning".
#include "app/AppServices.h"
#include "app/ProjectScopeSupport.h"
#include "app/VanrikApplication.h"
#include "app/comments/CommentsServices.h"
#include "app/controls/ScannerButton.h"
#include "app/lists/ListWindowServices.h"
#include "app/lists/PropertiesTableWindowNavigation.h"
#include "app/navigation/Frame.h"
#include "app/navigation/FrameExtensions.h"
#include "app/properties/ElementPropertiesWindow.h"
#include "app/properties/PropertiesWindowsServices.h"
#include "atspi/PeerCommands.h"
#include "data/service/DudazaWindowsInFrames.h"
#include "data/service/ElementListPageParameter.h"
#include "data/service/ElementPropertiesPageParameter.h"
#include "data/model/Zone.h"
#include "data/service/CreateZoneService.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IFocusService.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/lists/TableMode.h"
#include "webview/VanrikWebProfile.h"

#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The plan is not shown: the windows' jumps to it go nowhere.
class NoPlan : public IFocusService
{
public:
    void Initialize(VisualModel*) override {}
    QCoro::Task<void> FocusAndSelectElement(std::shared_ptr<ISelectable>) override { co_return; }
    void FocusOnLocation(const PlanLocation&, bool) override {}
    void FocusFloor(const std::shared_ptr<Floor>&) override {}
    QVector2D PlanCoordinateToDisplayOffset(const QVector2D& p) const override { return p; }
    QCoro::Task<void> OpenPropertiesWindows(std::shared_ptr<ISelectable>, NText, CommentPtr) override { co_return; }
    void OnClearVisibleFocusRequested() override {}
};

} // namespace

int main(int argc, char** argv)
{
    // The engine's sandbox refuses to run as root (containers, CI); its profile and the settings go to a folder
    // of the run's own.
    if (geteuid() == 0 && qgetenv("QTWEBENGINE_DISABLE_SANDBOX").isEmpty())
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QTemporaryDir home;
    for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
        qputenv(name, (home.path() + u'/' + QLatin1String(name)).toUtf8());
    VanrikApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vanrik-windows-check"));
    const bool english = argc > 1 && qstrcmp(argv[1], "en") == 0;
    QLocale::setDefault(QLocale(english ? QLocale::English : QLocale::German));
    Resources::InstallTranslator();
    VanrikWebProfile::SetClientFolder(QStringLiteral(VANRIK_WEBCLIENT_DIR));

    ProjectHost host{LogLevel::Debug, [](ServiceCollection& s) {
                         ListWindowServices::Register(s);
                         PropertiesWindowsServices::Register(s);
                         CommentsServices::Register(s);
                         s.AddScoped<IFocusService, NoPlan>();
                         s.Add<IOpenDudazaWindowService>(ServiceLifetime::Scoped, [](ServiceResolver&) {
                             return std::make_shared<DudazaWindowsInFrames>(nullptr, nullptr, QUrl());
                         });
                     }};
    auto scope = host.root->CreateScope();
    openProject(*scope, home.filePath(QStringLiteral("Namen.vanrik")), true, PreferredIcons::International);
    AppServices::SetProvider(scope.get());
    auto floor = get<IFloorRepository>(*scope)->AllFloors().first();
    auto types = get<IElementTypeRepository>(*scope);
    auto create = get<ICreateElementService>(*scope);
    auto sensor = runSync(create->AddElement(QVector2D(100, 100), types->Sensortypes().toVector().front(), floor));
    sensor->setNumber(QStringLiteral("M-1"));
    auto actor = runSync(create->AddElement(QVector2D(300, 100), types->Actortypes().toVector().front(), floor));
    actor->setNumber(QStringLiteral("A-1"));
    auto zones = get<CreateZoneService>(*scope);
    for (const auto& [name, x] : {std::pair{QStringLiteral("Lager Nord"), 500.0f}, std::pair{QStringLiteral("Halle 2"), 700.0f}})
        runSync(zones->CreateZone(QVector2D(x, 400), floor))->SetName(name);

    int status = 0;
    {
        Frame list;
        list.resize(1100, 500);
        FrameExtensions::NavigateWithParameter(&list, PageType::Of<PropertiesTableWindowNavigation>(),
                                               ElementListPageParameter{false, qint32(TableMode::Sensor)});
        list.setWindowTitle(QStringLiteral("Liste"));
        list.show();
        Frame element;
        element.resize(820, 760);
        element.move(1120, 0);
        FrameExtensions::NavigateWithParameter(&element, PageType::Of<ElementPropertiesWindow>(),
                                               ElementPropertiesPageParameter{sensor, std::nullopt, std::nullopt});
        element.setWindowTitle(QStringLiteral("Element"));
        element.show();
        auto* page = qobject_cast<ElementPropertiesWindow*>(element.Content());

        QTimer::singleShot(500, &app, [] { PeerCommands::Answer(QStringLiteral("ready")); });
        PeerCommands commands(&app, [&](const QString& command) {
            auto* tabs = page ? page->findChild<QTabWidget*>(QStringLiteral("Tabs")) : nullptr;
            if (command.startsWith(QLatin1String("tab ")) && tabs) {
                const int index = command.mid(4).toInt();
                element.activateWindow();
                tabs->setCurrentIndex(index);
                tabs->tabBar()->setFocus();
                PeerCommands::Answer(QStringLiteral("tab %1 %2").arg(index).arg(tabs->tabText(index)));
            } else if (command.startsWith(QLatin1String("key ")) && tabs) {
                const bool back = command.mid(4).trimmed() == u"Backtab";
                const Qt::Key key = back ? Qt::Key_Backtab : Qt::Key_Tab;
                const Qt::KeyboardModifiers modifiers = back ? Qt::ShiftModifier : Qt::NoModifier;
                if (QWidget* target = QApplication::focusWidget()) {
                    QKeyEvent press(QEvent::KeyPress, key, modifiers);
                    QApplication::sendEvent(target, &press);
                }
                if (QWidget* target = QApplication::focusWidget()) {
                    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
                    QApplication::sendEvent(target, &release);
                }
                QWidget* focus = QApplication::focusWidget();
                QWidget* shown = tabs->currentWidget();
                QString where = QStringLiteral("outside");
                if (focus && focus == shown)
                    where = QStringLiteral("page");
                else if (focus && shown->isAncestorOf(focus)) {
                    where = QStringLiteral("control");
                    for (QWidget* w = focus; w && w != shown; w = w->parentWidget())
                        if (qobject_cast<QWebEngineView*>(w))
                            where = QStringLiteral("browser");
                }
                PeerCommands::Answer(QStringLiteral("focus %1 %2").arg(where, focus ? QString::fromLatin1(focus->metaObject()->className()) : QStringLiteral("none")));
            } else if (command == u"scan" && page) {
                if (tabs)
                    tabs->setCurrentIndex(0);
                auto* scanner = page->findChild<ScannerButton*>(QStringLiteral("IdentificationScannerButton"));
                if (scanner)
                    scanner->Button()->click();
                PeerCommands::Answer(scanner && scanner->IsFlyoutOpen() ? QStringLiteral("scanning")
                                                                    : QStringLiteral("no scanner"));
            }
        });
        status = app.exec();
    }
    AppServices::SetProvider(nullptr);
    ProjectServices::CloseProject(*scope);
    return status;
}
