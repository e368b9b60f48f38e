#include "data/viewmodel/export/ExportPDFVM.h"

#include "data/export/PdfElementTypeIndex.h"
#include "data/export/PdfRenderer.h"
#include "data/model/Floor.h"
#include "data/repositories/IFloorRepository.h"
#include "data/service/IProjectInfo.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/export/ExportPDFNoPlansError.h"
#include "platform/IStateSaverFactory.h"
#include "utility/Errors.h"
#include "utility/LinqExtensions.h"
#include "utility/SafeFilename.h"

#include <QStringList>

namespace vanrik {

namespace {

const QString kProductWord = QStringLiteral("vanrik");

QString formatted(const char16_t* key)
{
    QString text = Resources::Text(key);
    return text.replace(QStringLiteral("{0}"), kProductWord);
}

} // namespace

std::shared_ptr<ExportPDFVM> ExportPDFVM::Create(std::shared_ptr<IFloorRepository> floors,
                                                 std::shared_ptr<IProjectRepository> projects,
                                                 std::shared_ptr<IStateSaverFactory> states,
                                                 std::shared_ptr<PdfRenderer> renderer,
                                                 std::shared_ptr<PdfElementTypeIndex> index,
                                                 std::shared_ptr<IProjectInfo> projectInfo)
{
    auto vm = std::make_shared<ExportPDFVM>(floors, std::move(projects), std::move(states), std::move(renderer),
                                            std::move(index), std::move(projectInfo));
    if (floors)
        vm->m_floorsListener = AddWeakFloorsChangedListener(
            *floors, vm,
            [](ExportPDFVM& self, IFloorRepository&, const FloorsChangedEventArgs&) { self.OnFloorsChanged(); });
    return vm;
}

ExportPDFVM::ExportPDFVM(std::shared_ptr<IFloorRepository> floors, std::shared_ptr<IProjectRepository> projects,
                         std::shared_ptr<IStateSaverFactory> states, std::shared_ptr<PdfRenderer> renderer,
                         std::shared_ptr<PdfElementTypeIndex> index, std::shared_ptr<IProjectInfo> projectInfo)
    : m_floors(std::move(floors)),
      m_projects(std::move(projects)),
      m_renderer(std::move(renderer)),
      m_index(std::move(index)),
      m_projectInfo(std::move(projectInfo))
{
    if (states)
        m_state = states->Create(QString::fromLatin1(StatePrefix));
    const QList<std::shared_ptr<Floor>> all = AllFloors();
    if (!all.isEmpty())
        m_pagesSelectedForPrint = all.first();
}

ExportPDFVM::~ExportPDFVM() = default;

void ExportPDFVM::setPagesSelectedForPrint(std::shared_ptr<Floor> value)
{
    if (m_pagesSelectedForPrint == value)
        return;
    m_pagesSelectedForPrint = std::move(value);
    OnPropertyChanged(PagesSelectedForPrintProperty);
}

QList<std::shared_ptr<Floor>> ExportPDFVM::AllFloors() const
{
    return m_floors ? m_floors->AllFloors() : QList<std::shared_ptr<Floor>>();
}

bool ExportPDFVM::HasAtLeastOneSchema() const
{
    for (const auto& floor : AllFloors())
        if (floor->FloorType() == FloorType::Schema)
            return true;
    return false;
}

bool ExportPDFVM::HasPlansWithWronglySizedPlans() const
{
    if (m_projectInfo && m_projectInfo->InViewerMode())
        return false;
    return ListOfPlansWithWrongSize().has_value();
}

std::optional<QString> ExportPDFVM::ListOfPlansWithWrongSize() const
{
    QStringList names;
    for (const auto& floor : AllFloors()) {
        const QVector2D paper = floor->PaperSizeMM();
        if (paper.x() == 0 && paper.y() == 0) {
            const QString name = floor->ShortName();
            names << (name.isEmpty() ? Resources::Text(u"ExportPDFVM_Unnamed") : name);
        }
    }
    if (names.isEmpty())
        return std::nullopt;
    return LinqExtensions::CommaAggregate(names);
}

bool ExportPDFVM::InQuilletMode() const
{
    return m_projectInfo && m_projectInfo->InQuilletMode();
}

QList<std::shared_ptr<Floor>> ExportPDFVM::FloorsOfPageMode() const
{
    const QList<std::shared_ptr<Floor>> all = AllFloors();
    QList<std::shared_ptr<Floor>> result;
    switch (m_selectedPageMode) {
    case 0:
        if (m_pagesSelectedForPrint)
            return {m_pagesSelectedForPrint};
        return all;
    case 1:
    case 2: {
        const FloorType wanted = m_selectedPageMode == 1 ? FloorType::NormalFloor : FloorType::Schema;
        for (const auto& floor : all)
            if (floor->FloorType() == wanted)
                result << floor;
        return result;
    }
    default:
        return all;
    }
}

QCoro::Task<void> ExportPDFVM::CreatePDFExport(QIODevice* output)
{
    const auto keepAlive = shared_from_this();
    const QList<std::shared_ptr<Floor>> floors = FloorsOfPageMode();
    if (floors.isEmpty())
        throw ExportPDFNoPlansError();
    setShowProgressbar(true);
    setIsLoading(true);
    std::exception_ptr failure;
    try {
        const std::weak_ptr<ExportPDFVM> weak = keepAlive;
        PDFExportOptions options;
        options.OptimiseOutput = m_optimiseOutput;
        options.ShowDate = m_showDate;
        options.ShowZoneKey = m_showZoneKey;
        options.OutputZones = m_outputZones;
        options.OutputSensors = m_outputSensors;
        options.OutputActuators = m_outputActuators;
        options.ShowZoneLabels = m_showZoneLabels;
        options.NewExportMode = m_newExportMode;
        // g++ 12 destroys a capturing lambda twice when it is a temporary of a co_await expression (here the
        // weak handle, which then frees the view model's block under its listener): the task is made first.
        std::function<void(int)> progress = [weak](int value) {
            if (const auto self = weak.lock())
                self->setProgressValue(value);
        };
        auto render = m_renderer->RenderExportPDF(std::move(progress), floors, output, options, std::nullopt);
        co_await std::move(render);
    } catch (...) {
        failure = std::current_exception();
    }
    setShowProgressbar(false);
    setIsLoading(false);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> ExportPDFVM::ExportElementTypeIndex(QIODevice* output)
{
    const auto keepAlive = shared_from_this();
    setShowProgressbar(true);
    setIsLoading(true);
    std::exception_ptr failure;
    try {
        co_await m_index->RenderIndex(output);
    } catch (...) {
        failure = std::current_exception();
    }
    setShowProgressbar(false);
    setIsLoading(false);
    if (failure)
        std::rethrow_exception(failure);
}

QString ExportPDFVM::CurrentPlanFileName() const
{
    if (m_selectedPageMode == 0 && m_pagesSelectedForPrint)
        return kProductWord + QStringLiteral("-Plan-")
            + SafeFilename::ConvertToAllowedFileName(m_pagesSelectedForPrint->ShortName());
    if (m_selectedPageMode == 1)
        return HasAtLeastOneSchema() ? formatted(u"ExportPDFVM_FloorsFileName")
                                     : Resources::Text(u"ExportPDFVM_AllPlansFileName");
    if (m_selectedPageMode == 2)
        return formatted(u"ExportPDFVM_SchemaFileName");
    return formatted(u"ExportPDFVM_AllFileName");
}

void ExportPDFVM::OnFloorsChanged()
{
    OnPropertyChanged(ListOfPlansWithWrongSizeProperty);
    OnPropertyChanged(HasPlansWithWronglySizedPlansProperty);
    OnPropertyChanged(HasAtLeastOneSchemaProperty);
    OnPropertyChanged(AllFloorsProperty);
    const QList<std::shared_ptr<Floor>> all = AllFloors();
    if (!all.contains(m_pagesSelectedForPrint))
        setPagesSelectedForPrint(all.isEmpty() ? nullptr : all.first());
    if (!HasAtLeastOneSchema() && m_selectedPageMode > 1) {
        setSelectedPageMode(1);
        m_selectedPageModeViewStateChanged.emit();
    }
}

void ExportPDFVM::RestoreState()
{
    if (!m_state)
        return;
    const auto name = [](const char* property) { return QString::fromLatin1(property); };
    try {
        const auto flag = [&](const char* property, void (ExportPDFVM::*setter)(bool)) {
            m_state->LoadProperty<bool>([this, setter](bool value) { (this->*setter)(value); }, name(property));
        };
        flag(ShowDateProperty, &ExportPDFVM::setShowDate);
        flag(OptimiseOutputProperty, &ExportPDFVM::setOptimiseOutput);
        flag(ShowZoneKeyProperty, &ExportPDFVM::setShowZoneKey);
        flag(OutputActuatorsProperty, &ExportPDFVM::setOutputActuators);
        flag(OutputSensorsProperty, &ExportPDFVM::setOutputSensors);
        flag(OutputZonesProperty, &ExportPDFVM::setOutputZones);
        flag(ShowZoneLabelsProperty, &ExportPDFVM::setShowZoneLabels);
        flag(NewExportModeProperty, &ExportPDFVM::setNewExportMode);
        m_state->LoadProperty<QString>(
            [this](QString shortName) {
                if (shortName.isEmpty())
                    return;
                for (const auto& floor : AllFloors())
                    if (floor->ShortName() == shortName) {
                        setPagesSelectedForPrint(floor);
                        return;
                    }
            },
            name(PagesSelectedForPrintProperty));
        m_state->LoadProperty<int>(
            [this](int mode) {
                setSelectedPageMode(mode);
                m_selectedPageModeViewStateChanged.emit();
            },
            name(SelectedPageModeProperty));
    } catch (const FormatError&) {
        // A value of another kind is forgotten like every other.
    }
    for (const char* property :
         {ShowDateProperty, OptimiseOutputProperty, ShowZoneKeyProperty, SelectedPageModeProperty,
          PagesSelectedForPrintProperty, OutputActuatorsProperty, OutputSensorsProperty, OutputZonesProperty,
          ShowZoneLabelsProperty, NewExportModeProperty})
        m_state->RemoveProperty(name(property));
}

void ExportPDFVM::SaveState()
{
    if (!m_state)
        return;
    const auto name = [](const char* property) { return QString::fromLatin1(property); };
    m_state->SaveProperty(m_showDate, name(ShowDateProperty));
    m_state->SaveProperty(m_optimiseOutput, name(OptimiseOutputProperty));
    m_state->SaveProperty(m_showZoneKey, name(ShowZoneKeyProperty));
    m_state->SaveProperty(m_selectedPageMode, name(SelectedPageModeProperty));
    m_state->SaveProperty(m_pagesSelectedForPrint ? m_pagesSelectedForPrint->ShortName() : QString(),
                          name(PagesSelectedForPrintProperty));
    m_state->SaveProperty(m_outputActuators, name(OutputActuatorsProperty));
    m_state->SaveProperty(m_outputSensors, name(OutputSensorsProperty));
    m_state->SaveProperty(m_outputZones, name(OutputZonesProperty));
    m_state->SaveProperty(m_showZoneLabels, name(ShowZoneLabelsProperty));
    m_state->SaveProperty(m_newExportMode, name(NewExportModeProperty));
}

void ExportPDFVM::Dispose()
{
    m_floorsListener.reset();
}

} // namespace vanrik
