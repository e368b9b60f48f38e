#include "app/export/JsonExport.h"

#include "app/AppServices.h"
#include "app/controls/InfoBar.h"
#include "app/controls/VanrikActionBar.h"
#include "app/services/CategoryLogger.h"
#include "app/services/IFilePickerBackend.h"
#include "app/export/ExportSaveFlow.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/export/JsonExporter.h"
#include "data/service/IVanrikAnalytics.h"
#include "utility/FireAndForget.h"

#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace vanrik {

JsonExport::JsonExport(QWidget* parent)
    : Page(parent), m_exporter(AppServices::Require<JsonExporter>()), m_pickers(AppServices::Get<IFilePickerBackend>()),
      m_analytics(AppServices::Get<IVanrikAnalytics>()), m_logger(AppServices::Get<CategoryLogger<JsonExport>>())
{
    setObjectName(QStringLiteral("JsonExport"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);
    auto* heading = new QLabel(qtTrId("JsonExport_Heading"), this);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    heading->setFont(font);
    auto* intro = new QLabel(qtTrId("JsonExport_Intro"), this);
    intro->setWordWrap(true);
    layout->addWidget(heading);
    layout->addWidget(intro);
    layout->addStretch(1);
    m_bar = new InfoBar(this);
    m_bar->setObjectName(QStringLiteral("InfoBar"));
    layout->addWidget(m_bar);
    auto* actions = new VanrikActionBar(this);
    actions->setObjectName(QStringLiteral("ActionBar"));
    m_close = new QPushButton(qtTrId("JsonExport_Close"), actions);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    m_export = new QPushButton(qtTrId("JsonExport_Export"), actions);
    m_export->setObjectName(QStringLiteral("ExportButton"));
    m_export->setDefault(true);
    actions->SetButtons({m_close, m_export});
    layout->addWidget(actions);

    connect(m_export, &QPushButton::clicked, this, [this] { fireAndForget(Save()); });
    connect(m_close, &QPushButton::clicked, this, [this] { ModalPopupWindow::GoBackOrClose(this); });
}

JsonExport::~JsonExport() = default;

QCoro::Task<void> JsonExport::Save()
{
    ExportSaveFlow flow(this, m_bar, m_pickers, m_logger);
    flow.picker().Request().suggestedFileName = qtTrId("JsonExport_SuggestedFileName") + QStringLiteral(".json");
    flow.picker().AddFileTypeJSON();
    auto exporter = m_exporter;
    auto analytics = m_analytics;
    auto run = flow.Run([exporter, analytics](QSaveFile& file) {
        if (analytics)
            analytics->TrackEvent(QStringLiteral("ExportJSON"));
        // The public form; the internal one is for the preview pages.
        exporter->CreateDocumentContent(file, false);
    });
    co_await std::move(run);
}

} // namespace vanrik
