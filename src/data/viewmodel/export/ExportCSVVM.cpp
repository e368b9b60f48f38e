#include "data/viewmodel/export/ExportCSVVM.h"

#include "data/export/GenerateCSV.h"
#include "data/repositories/ModelSnapshot.h"
#include "data/service/IProjectInfo.h"
#include "data/strings/Resources.h"
#include "platform/IStateSaverFactory.h"
#include "utility/Errors.h"
#include "utility/IClock.h"
#include "utility/PoolWork.h"

#include <QBuffer>
#include <QIODevice>

namespace vanrik {

ExportCSVVM::ExportCSVVM(std::shared_ptr<IElementRepository> elements, std::shared_ptr<IProjectInfo> projectInfo,
                         std::shared_ptr<IStateSaverFactory> states, std::shared_ptr<IClock> clock)
    : m_elements(std::move(elements)), m_clock(clock ? std::move(clock) : systemClock())
{
    if (projectInfo && projectInfo->InViewerMode())
        throw InvalidOperationError(QStringLiteral("ExportCSV is not available in ViewerMode"));
    if (states)
        m_state = states->Create(QString::fromLatin1(StatePrefix));
    RestoreState();
}

ExportCSVVM::~ExportCSVVM() = default;

QString ExportCSVVM::MemberName(ExportCSVTypes type)
{
    switch (type) {
    case ExportCSVTypes::SENSORLIST:
        return QStringLiteral("SENSORLIST");
    case ExportCSVTypes::ACTUATORLIST:
        return QStringLiteral("ACTUATORLIST");
    case ExportCSVTypes::CONNECTIONS:
        return QStringLiteral("CONNECTIONS");
    }
    return QString();
}

std::optional<ExportCSVTypes> ExportCSVVM::FromMemberName(const QString& name)
{
    for (ExportCSVTypes t : {ExportCSVTypes::SENSORLIST, ExportCSVTypes::ACTUATORLIST, ExportCSVTypes::CONNECTIONS})
        if (MemberName(t) == name)
            return t;
    return std::nullopt;
}

void ExportCSVVM::setSelectedExportType(ExportCSVTypes value)
{
    if (m_selected == value)
        return;
    m_selected = value;
    OnPropertyChanged(SelectedExportTypeProperty);
    OnPropertyChanged(IsSensorListExportModeProperty);
    OnPropertyChanged(IsActuatorListExportModeProperty);
    OnPropertyChanged(IsConnectionsExportModeProperty);
}

void ExportCSVVM::setIsSensorListExportMode(bool value)
{
    if (value)
        setSelectedExportType(ExportCSVTypes::SENSORLIST);
}

void ExportCSVVM::setIsActuatorListExportMode(bool value)
{
    if (value)
        setSelectedExportType(ExportCSVTypes::ACTUATORLIST);
}

void ExportCSVVM::setIsConnectionsExportMode(bool value)
{
    if (value)
        setSelectedExportType(ExportCSVTypes::CONNECTIONS);
}

void ExportCSVVM::SaveState()
{
    if (m_state)
        m_state->SaveProperty(MemberName(m_selected), QString::fromLatin1(SelectedExportTypeProperty));
}

void ExportCSVVM::RestoreState()
{
    if (!m_state)
        return;
    const QString name = QString::fromLatin1(SelectedExportTypeProperty);
    try {
        m_state->LoadProperty<QString>(
            [this](QString stored) {
                if (const auto type = FromMemberName(stored))
                    setSelectedExportType(*type);
            },
            name);
    } catch (const FormatError&) {
        // A value of another kind is forgotten like any other.
    }
    m_state->RemoveProperty(name);
}

QString ExportCSVVM::SuggestedFileName() const
{
    const char16_t* key = u"ExportCSV_FileName_Sensors";
    if (m_selected == ExportCSVTypes::ACTUATORLIST)
        key = u"ExportCSV_FileName_ActuatorList";
    else if (m_selected == ExportCSVTypes::CONNECTIONS)
        key = u"ExportCSV_FileName_Connections";
    return Resources::Text(key) + u' '
           + m_clock->now().toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
}

namespace {

void writeList(ExportCSVTypes kind, const IElementRepository* elements, QIODevice& device)
{
    // Spreadsheet programs read the list as UTF-8 only with the byte-order mark.
    static const QByteArray kByteOrderMark("\xEF\xBB\xBF");
    if (device.write(kByteOrderMark) != kByteOrderMark.size())
        throw IOError(QStringLiteral("Could not write the CSV file: %1").arg(device.errorString()));
    switch (kind) {
    case ExportCSVTypes::SENSORLIST:
        GenerateCSV::ExportSensorList(elements, device);
        break;
    case ExportCSVTypes::ACTUATORLIST:
        GenerateCSV::ExportActuatorList(elements, device);
        break;
    case ExportCSVTypes::CONNECTIONS:
        GenerateCSV::ExportConnectionList(elements, device);
        break;
    }
}

} // namespace

void ExportCSVVM::WriteList(QIODevice& device) const
{
    writeList(m_selected, m_elements.get(), device);
}

namespace {

// Kept out of the coroutine: g++ mishandles lambdas with captures in coroutine frames.
QCoro::Task<QByteArray> writeOnPool(std::shared_ptr<ModelSnapshot> snapshot, ExportCSVTypes kind)
{
    return PoolWork::Run([snapshot, kind] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        writeList(kind, snapshot->Elements().get(), buffer);
        return bytes;
    });
}

} // namespace

QCoro::Task<QByteArray> ExportCSVVM::WriteListOnWorker() const
{
    ModelSnapshot::Sources sources;
    sources.elements = m_elements.get();
    auto writing = writeOnPool(ModelSnapshot::Take(sources), m_selected);
    co_return co_await std::move(writing);
}

} // namespace vanrik
