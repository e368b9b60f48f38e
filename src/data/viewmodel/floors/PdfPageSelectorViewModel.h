#pragma once

#include "data/model/VanrikImage.h"
#include "data/viewmodel/floors/FloorSelectorViewModel.h"
#include "data/viewmodel/floors/PdfPageViewModel.h"
#include "utility/ManualRelayCommand.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QCoroTask>
#include <QVector2D>
#include <memory>

namespace vanrik {

class Floor;
class ILogger;
class IPDFImportService;

// Choosing the page of a PDF and its quarter turn before the page becomes a floor's plan: the page list with
// small previews, a large preview of the chosen page in its turn, and the paper size that results.
class PdfPageSelectorViewModel : public ViewModelBase
{
public:
    static constexpr const char* TargetFloorProperty = "TargetFloor";
    static constexpr const char* HasFloorWithNameProperty = "HasFloorWithName";
    static constexpr const char* WindowTitleProperty = "WindowTitle";
    static constexpr const char* PageCountProperty = "PageCount";
    static constexpr const char* SelectedPageIndexProperty = "SelectedPageIndex";
    static constexpr const char* SelectedPageProperty = "SelectedPage";
    static constexpr const char* RotationProperty = "Rotation";
    static constexpr const char* RotationTextProperty = "RotationText";
    static constexpr const char* SelectedPageSizeWithRotationProperty = "SelectedPageSizeWithRotation";
    static constexpr const char* SelectedPageSizeTextProperty = "SelectedPageSizeText";
    static constexpr const char* SelectedPagePreviewDataProperty = "SelectedPagePreviewData";
    static constexpr const char* IsLoadingPagesProperty = "IsLoadingPages";
    static constexpr const char* IsLoadingPreviewProperty = "IsLoadingPreview";

    static constexpr int kPreviewHeight = 500;

    PdfPageSelectorViewModel(std::shared_ptr<IPDFImportService> pdfImport, std::shared_ptr<ILogger> logger);
    ~PdfPageSelectorViewModel() override;
    PdfPageSelectorViewModel(const PdfPageSelectorViewModel&) = delete;
    PdfPageSelectorViewModel& operator=(const PdfPageSelectorViewModel&) = delete;

    QCoro::Task<void> InitializeAsync(PdfPageSelectorParameter parameter);
    QCoro::Task<void> LoadPagesAsync();
    QCoro::Task<void> LoadSelectedPagePreviewAsync();

    const std::shared_ptr<Floor>& TargetFloor() const noexcept { return m_targetFloor; }
    void SetTargetFloor(const std::shared_ptr<Floor>& floor);
    bool HasFloorWithName() const;
    QString WindowTitle() const;

    ObservableCollection<std::shared_ptr<PdfPageViewModel>>& Pages() noexcept { return m_pages; }
    int PageCount() const noexcept { return m_pages.Count(); }
    int SelectedPageIndex() const noexcept { return m_selectedPageIndex; }
    // Values outside the list, and the current one, are ignored.
    void SetSelectedPageIndex(int index);
    std::shared_ptr<PdfPageViewModel> SelectedPage() const;
    int Rotation() const noexcept { return m_rotation; }
    // Stored within 0 to 359; the same value renders the preview again.
    void SetRotation(int degrees);
    QString RotationText() const;
    QVector2D SelectedPageSizeWithRotation() const;
    QString SelectedPageSizeText() const;
    const VanrikImagePtr& SelectedPagePreviewData() const noexcept { return m_preview; }
    bool IsLoadingPages() const noexcept { return m_isLoadingPages; }
    bool IsLoadingPreview() const noexcept { return m_isLoadingPreview; }

    const std::shared_ptr<ManualRelayCommand>& RotateLeftCommand() const noexcept { return m_rotateLeft; }
    const std::shared_ptr<ManualRelayCommand>& RotateRightCommand() const noexcept { return m_rotateRight; }
    const std::shared_ptr<ManualRelayCommand>& ConfirmCommand() const noexcept { return m_confirm; }
    const std::shared_ptr<ManualRelayCommand>& CancelCommand() const noexcept { return m_cancel; }
    // The bodies of the confirm and cancel commands.
    QCoro::Task<void> Confirm();
    void Cancel();

private:
    void startPreview();
    QCoro::Task<void> streamPages();

    std::shared_ptr<IPDFImportService> m_pdfImport;
    std::shared_ptr<ILogger> m_logger;
    QByteArray m_pdf;
    std::shared_ptr<Floor> m_targetFloor;
    std::function<QCoro::Task<void>(int, int)> m_onConfirm;
    std::function<void()> m_onCancel;
    ObservableCollection<std::shared_ptr<PdfPageViewModel>> m_pages;
    int m_selectedPageIndex = -1;
    int m_rotation = 0;
    VanrikImagePtr m_preview;
    bool m_isLoadingPages = false;
    bool m_isLoadingPreview = false;
    // Numbers the large-preview requests; only the latest may show its picture.
    quint64 m_previewRequest = 0;
    std::shared_ptr<ManualRelayCommand> m_rotateLeft;
    std::shared_ptr<ManualRelayCommand> m_rotateRight;
    std::shared_ptr<ManualRelayCommand> m_confirm;
    std::shared_ptr<ManualRelayCommand> m_cancel;
    // Shared with running renderings, which may outlive the view model.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik
