#include "data/viewmodel/floors/PdfPageSelectorViewModel.h"

#include "data/model/Floor.h"
#include "data/service/IPDFImportService.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/floors/FloorSizeViewModel.h"
#include "utility/FireAndForget.h"
#include "utility/ILogger.h"

#include <QLocale>

namespace vanrik {

PdfPageSelectorViewModel::PdfPageSelectorViewModel(std::shared_ptr<IPDFImportService> pdfImport,
                                                   std::shared_ptr<ILogger> logger)
    : m_pdfImport(std::move(pdfImport)), m_logger(std::move(logger))
{
    m_rotateLeft = std::make_shared<ManualRelayCommand>([this](const QVariant&) { SetRotation(m_rotation - 90); }, true);
    m_rotateRight = std::make_shared<ManualRelayCommand>([this](const QVariant&) { SetRotation(m_rotation + 90); }, true);
    m_confirm = std::make_shared<ManualRelayCommand>([this](const QVariant&) { fireAndForget(Confirm()); },
                                                     ManualRelayCommand::EnabledQuery([this] { return m_selectedPageIndex >= 0; }));
    m_cancel = std::make_shared<ManualRelayCommand>([this](const QVariant&) { Cancel(); }, true);
}

PdfPageSelectorViewModel::~PdfPageSelectorViewModel()
{
    *m_alive = false;
}

QCoro::Task<void> PdfPageSelectorViewModel::InitializeAsync(PdfPageSelectorParameter parameter)
{
    m_pdf = parameter.PdfData;
    SetTargetFloor(parameter.TargetFloor);
    m_onConfirm = parameter.OnConfirm;
    m_onCancel = parameter.OnCancel;
    auto load = LoadPagesAsync();
    co_await std::move(load);
}

QCoro::Task<void> PdfPageSelectorViewModel::LoadPagesAsync()
{
    const std::shared_ptr<bool> alive = m_alive;
    std::exception_ptr failure;
    if (m_pdf.isEmpty() || !m_pdfImport)
        co_return;
    m_pages.Clear();
    OnPropertyChanged(PageCountProperty);
    Set(m_isLoadingPages, true, IsLoadingPagesProperty);
    auto stream = streamPages();
    try {
        co_await std::move(stream);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    // A page that cannot be rendered ends the list; the pages listed so far stay choosable.
    if (failure && m_logger) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            m_logger->LogError(QStringLiteral("Listing the PDF pages stopped after page {Count}"), {m_pages.Count()}, &e);
        } catch (...) {
            m_logger->LogError(QStringLiteral("Listing the PDF pages stopped after page {Count}"), {m_pages.Count()});
        }
    }
    Set(m_isLoadingPages, false, IsLoadingPagesProperty);
}

QCoro::Task<void> PdfPageSelectorViewModel::streamPages()
{
    // Everything that lives across a suspension is declared at function scope (see PDFImportService).
    const std::shared_ptr<bool> alive = m_alive;
    auto previews = m_pdfImport->StreamPdfPagePreviews(m_pdf);
    auto it = co_await previews.begin();
    int index = 0;
    for (; it != previews.end(); co_await ++it, ++index) {
        if (!*alive)
            co_return;
        m_pages.Add(std::make_shared<PdfPageViewModel>(index, (*it).SizeInMM, (*it).Preview));
        OnPropertyChanged(PageCountProperty);
        if (index == 0)
            SetSelectedPageIndex(0);
    }
}

void PdfPageSelectorViewModel::SetTargetFloor(const std::shared_ptr<Floor>& floor)
{
    if (floor == m_targetFloor)
        return;
    m_targetFloor = floor;
    OnPropertyChanged(TargetFloorProperty);
    OnPropertyChanged(HasFloorWithNameProperty);
    OnPropertyChanged(WindowTitleProperty);
}

bool PdfPageSelectorViewModel::HasFloorWithName() const
{
    return m_targetFloor && m_targetFloor->InternalName() && !m_targetFloor->ShortName().isEmpty();
}

QString PdfPageSelectorViewModel::WindowTitle() const
{
    const QString name = m_targetFloor && m_targetFloor->InternalName() ? m_targetFloor->ShortName()
                                                                         : Resources::Text(u"PdfPageSelector_UnnamedFloor");
    return Resources::Text(u"PdfPageSelector_WindowTitle").replace(QStringLiteral("{0}"), name);
}

void PdfPageSelectorViewModel::SetSelectedPageIndex(int index)
{
    if (index == m_selectedPageIndex || index < 0 || index >= m_pages.Count())
        return;
    m_selectedPageIndex = index;
    OnPropertyChanged(SelectedPageProperty);
    OnPropertyChanged(SelectedPageIndexProperty);
    OnPropertyChanged(SelectedPageSizeTextProperty);
    OnPropertyChanged(SelectedPageSizeWithRotationProperty);
    m_confirm->RefreshEnabledStatus();
    startPreview();
}

std::shared_ptr<PdfPageViewModel> PdfPageSelectorViewModel::SelectedPage() const
{
    if (m_selectedPageIndex < 0 || m_selectedPageIndex >= m_pages.Count())
        return nullptr;
    return m_pages.at(m_selectedPageIndex);
}

void PdfPageSelectorViewModel::SetRotation(int degrees)
{
    m_rotation = ((degrees % 360) + 360) % 360;
    OnPropertyChanged(RotationProperty);
    OnPropertyChanged(RotationTextProperty);
    OnPropertyChanged(SelectedPageSizeTextProperty);
    OnPropertyChanged(SelectedPageSizeWithRotationProperty);
    startPreview();
}

QString PdfPageSelectorViewModel::RotationText() const
{
    if (m_rotation == 0)
        return Resources::Text(u"PdfPageSelector_NoRotation");
    return QLocale().toString(m_rotation) + u'\u00B0';
}

QVector2D PdfPageSelectorViewModel::SelectedPageSizeWithRotation() const
{
    const auto page = SelectedPage();
    if (!page)
        return QVector2D(0, 0);
    const QVector2D size = page->SizeInMM();
    return m_rotation == 90 || m_rotation == 270 ? QVector2D(size.y(), size.x()) : size;
}

QString PdfPageSelectorViewModel::SelectedPageSizeText() const
{
    const QVector2D size = SelectedPageSizeWithRotation();
    if (size.x() == 0 && size.y() == 0)
        return QStringLiteral("-");
    return FloorSizeViewModel::FormatSize(size);
}

void PdfPageSelectorViewModel::startPreview()
{
    fireAndForget(LoadSelectedPagePreviewAsync());
}

QCoro::Task<void> PdfPageSelectorViewModel::LoadSelectedPagePreviewAsync()
{
    const std::shared_ptr<bool> alive = m_alive;
    VanrikImagePtr image;
    quint64 request = 0;
    if (m_pdf.isEmpty() || m_selectedPageIndex < 0 || !m_pdfImport)
        co_return;
    request = ++m_previewRequest;
    Set(m_isLoadingPreview, true, IsLoadingPreviewProperty);
    auto render = m_pdfImport->RenderPagePreview(m_pdf, m_selectedPageIndex, kPreviewHeight, m_rotation);
    try {
        image = co_await std::move(render);
    } catch (...) {
        image.reset();
    }
    // A rendering that a later request overtook never replaces the newer picture.
    if (!*alive || request != m_previewRequest)
        co_return;
    if (!image)
        image = std::make_shared<const VanrikImage>(QByteArray(""));
    m_preview = image;
    OnPropertyChanged(SelectedPagePreviewDataProperty);
    Set(m_isLoadingPreview, false, IsLoadingPreviewProperty);
}

QCoro::Task<void> PdfPageSelectorViewModel::Confirm()
{
    if (m_selectedPageIndex < 0 || !m_onConfirm)
        co_return;
    auto confirm = m_onConfirm(m_selectedPageIndex, m_rotation);
    co_await std::move(confirm);
}

void PdfPageSelectorViewModel::Cancel()
{
    if (m_onCancel)
        m_onCancel();
}

} // namespace vanrik
