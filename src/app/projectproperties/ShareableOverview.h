#pragma once

#include "app/navigation/Page.h"

#include <QFrame>
#include <QHash>
#include <QImage>
#include <QList>
#include "utility/Signal.h"

#include <QCoroTask>
#include <memory>
#include <optional>
#include <stop_token>

class QBoxLayout;
class QFrame;
class QIODevice;
class QLabel;
class QRadioButton;

namespace vanrik {

class ILogger;

class DataTransferManagerHelper;
class IDelay;
class IExplorerService;
class IFilePickerBackend;
class IMessageBoxService;
class IThemeSelectionService;
class IVanrikAnalytics;
class ShareableOverviewVM;

// The project in numbers as a square card that the planner saves as a picture or shares.
class ShareableOverview : public Page
{
    Q_OBJECT
public:
    // The picture: 900 by 900 pixels at 144 dots per inch, whatever the display's scale.
    static constexpr int kImageSize = 900;
    static constexpr int kImageDpi = 144;

    explicit ShareableOverview(QWidget* parent = nullptr);
    ~ShareableOverview() override;

    ShareableOverviewVM* ViewModel() const { return m_vm.get(); }
    QWidget* Card() const { return m_card; }
    QWidget* SuccessBar() const { return m_successBar; }
    QRadioButton* TileChoice(int index) const { return m_tileChoices[index]; }
    QRadioButton* DesignChoice(int index) const { return m_designChoices[index]; }
    DataTransferManagerHelper* Share() const { return m_share.get(); }
    const std::optional<QString>& SavedFile() const { return m_savedFile; }

    QImage RenderCard() const;
    QCoro::Task<QByteArray> RenderImage();
    // PNG when the extension is ".png" in any letter case, else JPEG; false (after the message) when the
    // picture could not be written.
    QCoro::Task<bool> WriteImageToStream(QIODevice& stream, QString extension);
    QCoro::Task<void> Save();
    QCoro::Task<void> ShareCard();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildCard();
    void arrange();
    void refreshCard();
    void applyTheme();
    void onLoaded();
    void onUnloaded();
    void startSuccessTimer();
    void closeSuccessBar();

    std::shared_ptr<ShareableOverviewVM> m_vm;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<IExplorerService> m_explorer;
    std::shared_ptr<IThemeSelectionService> m_theme;
    std::shared_ptr<IFilePickerBackend> m_pickers;
    std::shared_ptr<IVanrikAnalytics> m_analytics;
    std::shared_ptr<IDelay> m_delay;
    std::shared_ptr<ILogger> m_logger;
    std::unique_ptr<DataTransferManagerHelper> m_share;
    std::optional<QString> m_savedFile;
    std::shared_ptr<std::stop_source> m_successTimer;
    QFrame* m_card = nullptr;
    // The card beside or above the options; the option groups below or beside each other.
    QBoxLayout* m_columns = nullptr;
    QBoxLayout* m_optionGroups = nullptr;
    QWidget* m_options = nullptr;
    QList<QWidget*> m_groups;
    QWidget* m_successBar = nullptr;
    QRadioButton* m_tileChoices[3] = {};
    QRadioButton* m_designChoices[2] = {};
    QHash<QString, QLabel*> m_figures;
    QHash<QString, QWidget*> m_tiles;
    ScopedConnection m_vmChanged;
};

} // namespace vanrik
