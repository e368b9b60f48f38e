#include "app/project/MainMenu.h"

#include "app/AppServices.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/devtools/DocumentationService.h"
#include "app/services/CategoryLogger.h"
#include "app/services/IFilePickerBackend.h"
#include "app/services/SaveFolders.h"
#include "app/services/VanrikFileSavePicker.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanFlag.h"
#include "data/model/Zone.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"
#include "data/viewmodel/project/MainMenuVM.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"

#include <QSaveFile>
#include <QShortcut>

namespace vanrik {

namespace {
using Command = std::shared_ptr<ManualRelayCommand>;

QString withKeys(const QString& text, QKeySequence::StandardKey key)
{
    const auto keys = QKeySequence::keyBindings(key);
    return keys.isEmpty() ? text : text + u'\t' + keys.first().toString(QKeySequence::NativeText);
}
} // namespace

MainMenu::MainMenu(std::shared_ptr<MainMenuVM> viewModel, QWidget* parent, std::shared_ptr<IFilePickerBackend> pickers)
    : QMenuBar(parent), m_vm(viewModel ? std::move(viewModel) : AppServices::Require<MainMenuVM>()),
      m_pickers(pickers ? std::move(pickers) : AppServices::Get<IFilePickerBackend>()),
      m_logger(AppServices::Get<CategoryLogger<MainMenu>>())
{
    if (!m_logger)
        m_logger = nullLogger();
    setObjectName(QStringLiteral("MainMenu"));
    // The bar stays inside the project page, whatever the platform does with menu bars.
    setNativeMenuBar(false);
    buildEdit();
    buildInsert();
    buildView();
    buildImportExport();
    buildDeveloper();

    // Inserting an actuator has a key of its own, outside the entries.
    auto* insertActuator = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), this);
    insertActuator->setContext(Qt::WindowShortcut);
    connect(insertActuator, &QShortcut::activated, this, [this] {
        if (const auto& model = m_vm->Model(); model && model->InsertActuatorCommand()->CanExecute())
            model->InsertActuatorCommand()->Execute();
    });

    listen();
    refresh();
}

MainMenu::~MainMenu() = default;

QAction* MainMenu::Entry(const QString& name) const
{
    return findChild<QAction*>(name);
}

QAction* MainMenu::add(QMenu* menu, const QString& name, const QString& text, int glyph)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    if (glyph >= 0)
        action->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Glyph(glyph)));
    return action;
}

void MainMenu::bindCommand(QAction* action, std::function<Command()> command, std::function<QVariant()> parameter)
{
    connect(action, &QAction::triggered, this, [command, parameter] {
        const Command c = command();
        const QVariant p = parameter ? parameter() : QVariant();
        if (c && c->CanExecute(p))
            c->Execute(p);
    });
    m_refreshers.push_back([action, command, parameter] {
        const Command c = command();
        action->setEnabled(c && c->CanExecute(parameter ? parameter() : QVariant()));
    });
    m_commandEntries.insert(action);
}

void MainMenu::leadsTo(QAction* action, std::function<WindowKind()> kind)
{
    const bool commanded = m_commandEntries.contains(action);
    m_refreshers.push_back([action, kind, commanded] {
        const bool available = AuxWindowInstanceManager::CanOpen(kind());
        action->setEnabled(available && (!commanded || action->isEnabled()));
    });
}

void MainMenu::leadsTo(QAction* action, WindowKind kind)
{
    leadsTo(action, [kind] { return kind; });
}

void MainMenu::bindToggle(QAction* action, std::function<std::optional<bool>()> read, std::function<void(bool)> write)
{
    action->setCheckable(true);
    // Only the user's change is written back; the refresh sets the state without it.
    connect(action, &QAction::triggered, this, [write](bool checked) { write(checked); });
    m_refreshers.push_back([action, read] {
        if (const auto value = read())
            action->setChecked(*value);
    });
}

void MainMenu::buildEdit()
{
    m_edit = addMenu(qtTrId("MainMenu_Edit"));
    m_edit->setObjectName(QStringLiteral("EditMenu"));
    MainMenuVM* vm = m_vm.get();
    const auto model = [vm] { return vm->Model(); };

    QAction* cut = add(m_edit, QStringLiteral("Cut"), withKeys(qtTrId("MainMenu_Cut"), QKeySequence::Cut), VanrikFontIcon::Cut);
    bindCommand(cut, [model] { return model() ? model()->CutCurrentSelection() : nullptr; });
    QAction* copy = add(m_edit, QStringLiteral("Copy"), withKeys(qtTrId("MainMenu_Copy"), QKeySequence::Copy), VanrikFontIcon::Copy);
    bindCommand(copy, [model] { return model() ? model()->CopyCurrentSelection() : nullptr; });
    QAction* paste = add(m_edit, QStringLiteral("Paste"), withKeys(qtTrId("MainMenu_Paste"), QKeySequence::Paste), VanrikFontIcon::Paste);
    bindCommand(paste, [model] { return model() ? model()->PasteCurrentSelection() : nullptr; });

    QAction* floors = add(m_edit, QStringLiteral("FloorEditing"), qtTrId("MainMenu_FloorEditing"), VanrikFontIcon::Floor);
    QAction* floorsQuillet = add(m_edit, QStringLiteral("FloorEditingQuillet"), qtTrId("MainMenu_FloorEditingQuillet"), VanrikFontIcon::Floor);
    for (QAction* a : {floors, floorsQuillet})
    {
        connect(a, &QAction::triggered, this, [vm] { fireAndForget(vm->OpenFloorEditing()); });
        leadsTo(a, WindowKind::FloorEditing);
    }
    m_refreshers.push_back([vm, floors, floorsQuillet] {
        floors->setVisible(vm->IsNotInQuilletMode());
        floorsQuillet->setVisible(!vm->IsNotInQuilletMode());
    });

    QAction* properties = add(m_edit, QStringLiteral("Properties"), qtTrId("MainMenu_Properties"), VanrikFontIcon::Properties);
    bindCommand(properties, [vm] { return vm->OpenElementProperties(); });
    leadsTo(properties, [vm] {
        // The properties window of what is selected.
        const auto& selection = vm->SelectionService();
        const auto selected = selection ? selection->SelectedElement() : nullptr;
        if (std::dynamic_pointer_cast<Zone>(selected))
            return WindowKind::ZoneProperties;
        if (std::dynamic_pointer_cast<PlanFlag>(selected))
            return WindowKind::FlagProperties;
        return WindowKind::ElementProperties;
    });

    QAction* favorite = add(m_edit, QStringLiteral("Favorite"), qtTrId("MainMenu_Favorite"), VanrikFontIcon::Favorite);
    const auto selection = vm->SelectionService();
    bindToggle(
        favorite,
        [selection]() -> std::optional<bool> {
            const auto element = selection ? selection->SelectedPlanElement() : nullptr;
            return element ? element->IsFavorite() : false;
        },
        [selection](bool checked) {
            if (const auto element = selection ? selection->SelectedPlanElement() : nullptr)
                element->setIsFavorite(checked);
        });
    QAction* connectEntry = add(m_edit, QStringLiteral("Connect"), qtTrId("MainMenu_Connect"), VanrikFontIcon::Connect);
    connect(connectEntry, &QAction::triggered, this, [vm] { vm->ToggleConnecting(); });
    m_refreshers.push_back([selection, favorite, connectEntry] {
        const bool planElement = selection && selection->IsPlanElementSelected();
        favorite->setEnabled(planElement);
        connectEntry->setEnabled(planElement);
    });

    QAction* drawer = add(m_edit, QStringLiteral("MoveToDrawer"), qtTrId("MainMenu_MoveToDrawer"));
    bindCommand(drawer, [vm] { return vm->MoveToDrawerCommand(); });
    QAction* remove = add(m_edit, QStringLiteral("Delete"), qtTrId("MainMenu_Delete"), VanrikFontIcon::Delete);
    bindCommand(remove, [vm] { return vm->DeleteSomething(); },
                [selection] { return VisualModel::CommandParameter(selection ? selection->SelectedElement() : nullptr); });

    m_refreshers.push_back([this, vm] { m_edit->menuAction()->setVisible(!vm->InViewerMode()); });
}

void MainMenu::buildInsert()
{
    m_insert = addMenu(qtTrId("MainMenu_Insert"));
    m_insert->setObjectName(QStringLiteral("InsertMenu"));
    MainMenuVM* vm = m_vm.get();
    const auto model = [vm] { return vm->Model(); };

    QAction* actuator = add(m_insert, QStringLiteral("InsertActuator"), qtTrId("MainMenu_InsertActuator"));
    QAction* actuatorQuillet = add(m_insert, QStringLiteral("InsertActuatorQuillet"), qtTrId("MainMenu_InsertActuatorQuillet"));
    for (QAction* a : {actuator, actuatorQuillet})
        bindCommand(a, [model] { return model() ? model()->InsertActuatorCommand() : nullptr; });
    QAction* sensor = add(m_insert, QStringLiteral("InsertSensor"), qtTrId("MainMenu_InsertSensor"));
    bindCommand(sensor, [model] { return model() ? model()->InsertSensorCommand() : nullptr; });
    QAction* zone = add(m_insert, QStringLiteral("InsertZone"), qtTrId("MainMenu_InsertZone"), VanrikFontIcon::AddZone);
    bindCommand(zone, [vm] { return vm->AddZoneCommand(); });
    QAction* separator = m_insert->addSeparator();
    QAction* newType = add(m_insert, QStringLiteral("NewElementType"), qtTrId("MainMenu_NewElementType"), VanrikFontIcon::ElementToolkit);
    connect(newType, &QAction::triggered, this, [vm] { fireAndForget(vm->OpenCreateElementTypePage()); });
    leadsTo(newType, WindowKind::CreateElementType);

    m_refreshers.push_back([this, vm, actuator, actuatorQuillet, separator, newType] {
        const bool regular = vm->IsNotInQuilletMode();
        actuator->setVisible(regular);
        actuatorQuillet->setVisible(!regular);
        separator->setVisible(regular);
        newType->setVisible(regular);
        m_insert->menuAction()->setVisible(!vm->InViewerMode());
    });
}

void MainMenu::buildView()
{
    m_view = addMenu(qtTrId("MainMenu_View"));
    m_view->setObjectName(QStringLiteral("ViewMenu"));
    MainMenuVM* vm = m_vm.get();
    const auto model = [vm] { return vm->Model(); };
    const auto settings = vm->DrawingCanvasSettings();

    QAction* find = add(m_view, QStringLiteral("Find"), qtTrId("MainMenu_Find"), VanrikFontIcon::Search);
    connect(find, &QAction::triggered, this, [vm] { vm->FocusSearch(); });
    QAction* systems = add(m_view, QStringLiteral("Systems"), qtTrId("MainMenu_Systems"));
    bindCommand(systems, [model] { return model() ? model()->ShowSystemsCommand() : nullptr; });
    QAction* gallery = add(m_view, QStringLiteral("Gallery"), qtTrId("MainMenu_Gallery"), VanrikFontIcon::Library);
    connect(gallery, &QAction::triggered, this, [vm] { fireAndForget(vm->OpenGalleryPage()); });
    leadsTo(gallery, WindowKind::Gallery);
    QAction* comments = add(m_view, QStringLiteral("Comments"), qtTrId("MainMenu_Comments"));
    connect(comments, &QAction::triggered, this, [vm] { fireAndForget(vm->OpenCommentsPage()); });
    leadsTo(comments, WindowKind::CommentsSinglePage);
    QAction* drawer = add(m_view, QStringLiteral("Drawer"), qtTrId("MainMenu_Drawer"), VanrikFontIcon::Drawer);
    bindToggle(
        drawer, [model]() -> std::optional<bool> { return model() ? std::optional<bool>(model()->ShowDrawer()) : std::nullopt; },
        [model](bool checked) {
            if (model())
                model()->SetShowDrawer(checked);
        });

    QAction* sensors = add(m_view, QStringLiteral("SensorList"), qtTrId("MainMenu_SensorList"));
    bindCommand(sensors, [vm] { return vm->OpenSensorWindow(); });
    QAction* actuators = add(m_view, QStringLiteral("ActuatorList"), qtTrId("MainMenu_ActuatorList"));
    bindCommand(actuators, [vm] { return vm->OpenActuatorWindow(); });
    QAction* zones = add(m_view, QStringLiteral("ZoneList"), qtTrId("MainMenu_ZoneList"));
    bindCommand(zones, [vm] { return vm->OpenZoneList(); });
    QAction* favorites = add(m_view, QStringLiteral("FavoritesList"), qtTrId("MainMenu_FavoritesList"));
    bindCommand(favorites, [vm] { return vm->OpenFavoritesWindow(); });
    for (QAction* list : {sensors, actuators, zones, favorites})
        leadsTo(list, WindowKind::List);
    QAction* separator = m_view->addSeparator();
    m_refreshers.push_back([vm, systems, gallery, sensors, actuators, zones, favorites, separator] {
        const bool regular = vm->IsNotInQuilletMode();
        for (QAction* a : {systems, sensors, actuators, zones, favorites, separator})
            a->setVisible(regular);
        gallery->setVisible(vm->IsNotViewerAndNotInQuillet());
    });

    struct Setting
    {
        const char* name;
        const char* key;
        bool (IDrawingCanvasSettings::*get)() const;
        void (IDrawingCanvasSettings::*set)(bool);
    };
    const Setting toggles[] = {
        {"ElementLabels", "MainMenu_ElementLabels", &IDrawingCanvasSettings::DisplayLabel, &IDrawingCanvasSettings::SetDisplayLabel},
        {"ZoneLabels", "MainMenu_ZoneLabels", &IDrawingCanvasSettings::DisplayZoneLabel, &IDrawingCanvasSettings::SetDisplayZoneLabel},
        {"OptimizedPlans", "MainMenu_OptimizedPlans", &IDrawingCanvasSettings::OptimizePlans, &IDrawingCanvasSettings::SetOptimizePlans},
        {"ZoneLegend", "MainMenu_ZoneLegend", &IDrawingCanvasSettings::ShowZoneLegend, &IDrawingCanvasSettings::SetShowZoneLegend},
        {"CommentCounts", "MainMenu_CommentCounts", &IDrawingCanvasSettings::ShowCommentsCount, &IDrawingCanvasSettings::SetShowCommentsCount},
    };
    for (const Setting& t : toggles) {
        QAction* action = add(m_view, QString::fromLatin1(t.name), qtTrId(t.key));
        const auto get = t.get;
        const auto set = t.set;
        bindToggle(
            action, [settings, get]() -> std::optional<bool> { return settings ? std::optional<bool>(((*settings).*get)()) : std::nullopt; },
            [settings, set](bool checked) {
                if (settings)
                    ((*settings).*set)(checked);
            });
    }
    QAction* navigation = add(m_view, QStringLiteral("NavigationButtons"), qtTrId("MainMenu_NavigationButtons"));
    bindToggle(
        navigation,
        [model]() -> std::optional<bool> { return model() ? std::optional<bool>(model()->ShowNavigationButtons()) : std::nullopt; },
        [model](bool checked) {
            if (model())
                model()->SetShowNavigationButtons(checked);
        });
    QAction* flags = add(m_view, QStringLiteral("PlanFlags"), qtTrId("MainMenu_PlanFlags"));
    bindToggle(
        flags, [settings]() -> std::optional<bool> { return settings ? std::optional<bool>(settings->ShowFlagsOnPlan()) : std::nullopt; },
        [settings](bool checked) {
            if (settings)
                settings->SetShowFlagsOnPlan(checked);
        });
    QAction* resolved = add(m_view, QStringLiteral("ResolvedPlanFlags"), qtTrId("MainMenu_ResolvedPlanFlags"));
    bindToggle(
        resolved,
        [settings]() -> std::optional<bool> { return settings ? std::optional<bool>(settings->ShowResolvedFlagsOnPlan()) : std::nullopt; },
        [settings](bool checked) {
            if (settings)
                settings->SetShowResolvedFlagsOnPlan(checked);
        });
    // Turning the flags off disables the resolved ones but leaves their check as it is.
    m_refreshers.push_back([settings, resolved] { resolved->setEnabled(settings && settings->ShowFlagsOnPlan()); });

    QAction* focus = add(m_view, QStringLiteral("FocusOnSelection"), qtTrId("MainMenu_FocusOnSelection"), VanrikFontIcon::CenterElement);
    bindCommand(focus, [model] { return model() ? model()->FocusOnSelection() : nullptr; });
    QAction* deselect = add(m_view, QStringLiteral("DeselectAll"), qtTrId("MainMenu_DeselectAll"), VanrikFontIcon::ClearSelection);
    bindCommand(deselect, [model] { return model() ? model()->DeselectAllCommand() : nullptr; });
}

void MainMenu::buildImportExport()
{
    m_importExport = addMenu(qtTrId("MainMenu_ImportExport"));
    m_importExport->setObjectName(QStringLiteral("ImportExportMenu"));
    MainMenuVM* vm = m_vm.get();
    QAction* exportEntry = add(m_importExport, QStringLiteral("Export"), qtTrId("MainMenu_Export"), VanrikFontIcon::Share);
    QAction* exportQuillet = add(m_importExport, QStringLiteral("ExportQuillet"), qtTrId("MainMenu_ExportQuillet"), VanrikFontIcon::Share);
    for (QAction* a : {exportEntry, exportQuillet})
        bindCommand(a, [vm] { return vm->OpenExportWindow(); });
    // The Quillet variant of the entry is described with it.
    DocumentationService::SetShowInDocumentation(exportQuillet, false);
    QAction* pdf = add(m_importExport, QStringLiteral("ExportPdf"), qtTrId("MainMenu_ExportPdf"), VanrikFontIcon::PDF);
    bindCommand(pdf, [vm] { return vm->ExportAsPDF(); });
    for (QAction* a : {exportEntry, exportQuillet, pdf})
        leadsTo(a, WindowKind::Export);
    QAction* comments = add(m_importExport, QStringLiteral("ExportComments"), qtTrId("MainMenu_ExportComments"));
    connect(comments, &QAction::triggered, this, [this] { fireAndForget(ExportComments()); });
    m_importExport->addSeparator();
    QAction* lists = add(m_importExport, QStringLiteral("ImportLists"), qtTrId("MainMenu_ImportLists"), VanrikFontIcon::Import);
    bindCommand(lists, [vm] { return vm->OpenImportWindow(); });
    QAction* importComments = add(m_importExport, QStringLiteral("ImportComments"), qtTrId("MainMenu_ImportComments"));
    bindCommand(importComments, [vm] { return vm->OpenImportComments(); });
    leadsTo(lists, WindowKind::Import);
    leadsTo(importComments, WindowKind::ImportComments);
    m_refreshers.push_back([vm, exportEntry, exportQuillet, comments] {
        exportEntry->setVisible(vm->IsNotInQuilletMode());
        exportQuillet->setVisible(!vm->IsNotInQuilletMode());
        comments->setVisible(vm->CanExportComments());
    });
}

void MainMenu::buildDeveloper()
{
    m_developer = addMenu(qtTrId("MainMenu_Developer"));
    m_developer->setObjectName(QStringLiteral("DeveloperMenu"));
    // Tools of the maker's staff stay out of the help site's menu outline.
    DocumentationService::SetShowInDocumentation(m_developer, false);
    MainMenuVM* vm = m_vm.get();
    QAction* docuGen = add(m_developer, QStringLiteral("DocuGen"), qtTrId("MainMenu_DocuGen"));
    bindCommand(docuGen, [vm] { return vm->OpenDocuGen(); });
    leadsTo(docuGen, WindowKind::Documentation);
    QAction* testData = add(m_developer, QStringLiteral("TestDataGenerator"), qtTrId("MainMenu_TestDataGenerator"));
    bindCommand(testData, [vm] { return vm->OpenTestDataGenerator(); });
    leadsTo(testData, WindowKind::TestDataGenerator);
}

void MainMenu::listen()
{
    const auto refreshOn = [this](Signal<const QString&>& signal) {
        m_connections.emplace_back(signal.connect([this](const QString&) { refresh(); }));
    };
    refreshOn(m_vm->PropertyChanged);
    if (const auto& info = m_vm->ProjectInfo())
        refreshOn(info->PropertyChanged);
    if (const auto& model = m_vm->Model())
        refreshOn(model->PropertyChanged);
    if (const auto& settings = m_vm->DrawingCanvasSettings())
        refreshOn(settings->PropertyChanged);
    if (const auto& selection = m_vm->SelectionService()) {
        m_connections.emplace_back(selection->PropertyChanged.connect([this](const QString&) {
            followSelectedElement();
            refresh();
        }));
    }
    std::vector<Command> commands{m_vm->OpenElementProperties(), m_vm->MoveToDrawerCommand(), m_vm->DeleteSomething(),
                                  m_vm->AddZoneCommand()};
    if (const auto& model = m_vm->Model()) {
        for (const Command& c : {model->CutCurrentSelection(), model->CopyCurrentSelection(), model->PasteCurrentSelection(),
                                 model->InsertActuatorCommand(), model->InsertSensorCommand(), model->ShowSystemsCommand(),
                                 model->FocusOnSelection(), model->DeselectAllCommand()})
            commands.push_back(c);
    }
    for (const Command& c : commands)
        m_connections.emplace_back(c->CanExecuteChanged.connect([this] { refresh(); }));
    followSelectedElement();
}

void MainMenu::followSelectedElement()
{
    const auto& selection = m_vm->SelectionService();
    auto element = selection ? selection->SelectedPlanElement() : nullptr;
    if (element == m_followedElement)
        return;
    m_followedElement = element;
    m_followedElementChanged = element ? ScopedConnection(element->PropertyChanged.connect([this](const QString& name) {
        if (name.isEmpty() || name == QLatin1String(PlanElement::IsFavoriteProperty))
            refresh();
    }))
                                       : ScopedConnection();
}

void MainMenu::refresh()
{
    for (const auto& refresher : m_refreshers)
        refresher();
}

void MainMenu::SetDrawingCanvas(QWidget* canvas)
{
    m_canvas = canvas;
    rebuildShortcuts();
}

void MainMenu::rebuildShortcuts()
{
    for (const auto& shortcut : m_canvasShortcuts)
        delete shortcut.data();
    m_canvasShortcuts.clear();
    if (!m_canvas)
        return;
    const std::pair<QKeySequence::StandardKey, const char*> keys[] = {
        {QKeySequence::Cut, "Cut"}, {QKeySequence::Copy, "Copy"}, {QKeySequence::Paste, "Paste"}};
    for (const auto& [key, name] : keys) {
        // The clipboard keys belong to the plan: elsewhere (a text field) they keep their usual meaning.
        auto* shortcut = new QShortcut(key, m_canvas, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        QAction* entry = Entry(QString::fromLatin1(name));
        connect(shortcut, &QShortcut::activated, this, [entry] {
            if (entry && entry->isEnabled())
                entry->trigger();
        });
        m_canvasShortcuts.emplace_back(shortcut);
    }
}

QCoro::Task<void> MainMenu::ExportComments()
{
    if (!m_pickers)
        co_return;
    auto vm = m_vm;
    const auto messages = AppServices::Get<IMessageBoxService>();
    // Without the exchange key no file can be written: said before a name is chosen in vain.
    if (!vm->CommentsKeyIsSet()) {
        if (messages) {
            auto shown = messages->Show(qtTrId("MainMenu_CommentsKeyMissing"), qtTrId("MainMenu_ExportComments"));
            co_await std::move(shown);
        }
        co_return;
    }
    VanrikFileSavePicker picker(m_pickers, window(), messages);
    const QString extension = QStringLiteral(".vanrik-comments");
    const auto folders = AppServices::Get<SaveFolders>();
    picker.Request().startFolder = folders ? folders->ForExport(extension) : SaveFolders::Documents();
    picker.Request().saveChoices.push_back({qtTrId("MainMenu_CommentFileTypeLabel"), extension});
    picker.Request().suggestedFileName = vm->SuggestedCommentsFileName();
    const VanrikFileSavePicker::SaveAction save = [vm, folders](QSaveFile& file) -> QCoro::Task<void> {
        co_await vm->WriteCommentsFile(file, file.fileName());
        if (folders)
            folders->Saved(file.fileName());
    };
    auto task = picker.PickAndSaveFromAction(save, m_logger, nullptr, nullptr);
    co_await std::move(task);
}

} // namespace vanrik
