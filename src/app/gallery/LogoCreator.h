#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/IWindowIdAware.h"
#include "app/navigation/Page.h"
#include "data/model/IconMetaData.h"
#include "data/model/VanrikColor.h"
#include "data/model/VanrikImage.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QImage>
#include <QMargins>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;
class QToolButton;

namespace vanrik {

class DataTransferManagerHelper;
class ILogger;
class IMessageBoxService;
class ImagePicker;
class LogoArea;
class LogoCreatorVM;
class SelectedColorPicker;

// The page on which the planner makes an element type's pictogram: a 120 x 120 field with border and padding,
// holding a filtered picture and a line of text. Saving hands the PNG and the settings back to the holder
// shared with the element-type page.
class LogoCreator : public Page, public IWindowAwarePage, public IWindowIdAware
{
    Q_OBJECT
public:
    static constexpr qint64 kWindowId = 491204;
    static constexpr int kLogoSize = 120;
    static constexpr float kDefaultPadding = 10.0f;

    explicit LogoCreator(QWidget* parent = nullptr);
    ~LogoCreator() override;

    qint64 WindowId() const override { return kWindowId; }
    VanrikWindow* CurrentWindow() const override { return m_currentWindow; }
    void SetCurrentWindow(VanrikWindow* window) override { m_currentWindow = window; }

    Signal<const QString&> PropertyChanged;

    const QString& LogoText() const { return m_logoText; }
    void setLogoText(QString value);
    // None stands for a missing brush.
    const std::optional<VanrikColor>& LogoForegroundColor() const { return m_foreground; }
    void setLogoForegroundColor(std::optional<VanrikColor> value);
    const std::optional<VanrikColor>& LogoBorderColor() const { return m_border; }
    void setLogoBorderColor(std::optional<VanrikColor> value);
    const std::optional<VanrikColor>& LogoBackground() const { return m_background; }
    void setLogoBackground(std::optional<VanrikColor> value);
    float InnerPaddingValue() const { return m_padding; }
    void setInnerPaddingValue(float value);
    QMarginsF InnerPadding() const { return {m_padding, m_padding, m_padding, m_padding}; }
    bool IsBorderLessImageEnabled() const { return m_padding == 0.0f; }
    void setIsBorderLessImageEnabled(bool value) { setInnerPaddingValue(value ? 0.0f : kDefaultPadding); }
    bool ShowPictogram() const { return m_showPictogram; }
    void setShowPictogram(bool value);
    bool ShowText() const { return m_showText; }
    void setShowText(bool value);
    bool RemoveBackground() const { return m_removeBackground; }
    void setRemoveBackground(bool value);
    int Threshold() const { return m_threshold; }
    void setThreshold(int value);
    bool ReColorImage() const { return m_reColor; }
    void setReColorImage(bool value);
    bool InvertColor() const { return m_invert; }
    void setInvertColor(bool value);
    const VanrikImagePtr& OriginalImage() const { return m_original; }
    void setOriginalImage(VanrikImagePtr value);
    // The filtered pictogram as shown (premultiplied).
    const QImage& EditedImage() const { return m_edited; }
    bool PictogramLoaded() const { return !m_pixels.isNull(); }
    bool ShowBackButton() const;
    const std::shared_ptr<LogoCreatorVM>& Holder() const { return m_holder; }

    // The settings of the current state.
    vanrik::IconMetaData MakeIconMetaData() const;
    // The name offered for shared and saved pictures: the text and the symbol word, or the word alone.
    QString ShareTitle() const;
    // The logo field as shown, drawn into a 120 x 120 picture and encoded as PNG.
    QCoro::Task<QByteArray> RenderLogo();

    QCoro::Task<void> Save();
    QCoro::Task<void> Share();
    QCoro::Task<void> SaveAsPng();
    QCoro::Task<void> SaveMetadata();

    ImagePicker* Picker() const { return m_picker; }
    LogoArea* Logo() const { return m_logo; }
    QPushButton* ChoosePictureButton() const { return m_choose; }
    QPushButton* SaveButton() const { return m_save; }
    QToolButton* BackButton() const { return m_back; }
    QPushButton* MoreButton() const { return m_more; }
    QAction* SaveMetadataEntry() const { return m_saveMetadata; }
    QCheckBox* ShowPictogramToggle() const { return m_showPictogramBox; }
    QCheckBox* InvertToggle() const { return m_invertBox; }
    QCheckBox* RemoveBackgroundToggle() const { return m_removeBox; }
    QCheckBox* ReColorToggle() const { return m_reColorBox; }
    QCheckBox* BorderLessToggle() const { return m_borderLessBox; }
    QCheckBox* ShowTextToggle() const { return m_showTextBox; }
    QSlider* ThresholdSlider() const { return m_thresholdSlider; }
    QLineEdit* TextBox() const { return m_textBox; }
    SelectedColorPicker* ForegroundPicker() const { return m_foregroundPicker; }

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
    void OnNavigatedFrom(const NavigationEventArgs& e) override;

private:
    void raise(const char* property);
    void onOwnPropertyChanged(const QString& name);
    void decodeOriginal();
    void runPixelPass();
    void guarded(const std::function<void()>& step);
    void showFailure(const QString& reason);
    void refreshControls();
    void onLoaded();
    void onUnloaded();
    void goBack();
    std::unique_ptr<DataTransferManagerHelper> makeShare();

    QString m_logoText;
    std::optional<VanrikColor> m_foreground = VanrikColor(0, 0, 0, 255);
    std::optional<VanrikColor> m_border = VanrikColor(0, 0, 0, 255);
    std::optional<VanrikColor> m_background = VanrikColor(255, 255, 255, 255);
    float m_padding = kDefaultPadding;
    bool m_showPictogram = false;
    bool m_showText = true;
    bool m_removeBackground = false;
    int m_threshold = 255;
    bool m_reColor = false;
    bool m_invert = false;
    VanrikImagePtr m_original;
    QImage m_edited;
    // The chosen picture decoded, straight alpha.
    QImage m_pixels;
    VanrikImagePtr m_pendingPictogram;
    std::shared_ptr<LogoCreatorVM> m_holder;
    VanrikWindow* m_currentWindow = nullptr;
    bool m_updating = false;

    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::unique_ptr<DataTransferManagerHelper> m_share;
    std::vector<ScopedConnection> m_connections;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    QToolButton* m_back = nullptr;
    LogoArea* m_logo = nullptr;
    ImagePicker* m_picker = nullptr;
    QPushButton* m_choose = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_more = nullptr;
    QMenu* m_moreMenu = nullptr;
    QAction* m_saveMetadata = nullptr;
    QCheckBox* m_showPictogramBox = nullptr;
    QCheckBox* m_removeBox = nullptr;
    QSlider* m_thresholdSlider = nullptr;
    QCheckBox* m_reColorBox = nullptr;
    QCheckBox* m_invertBox = nullptr;
    QCheckBox* m_borderLessBox = nullptr;
    QCheckBox* m_showTextBox = nullptr;
    QLineEdit* m_textBox = nullptr;
    SelectedColorPicker* m_foregroundPicker = nullptr;
    SelectedColorPicker* m_backgroundPicker = nullptr;
    SelectedColorPicker* m_borderPicker = nullptr;
};

// The logo field: background, border, padding, pictogram and text, painted at exactly 120 x 120.
class LogoArea : public QWidget
{
    Q_OBJECT
public:
    explicit LogoArea(LogoCreator* page);

Q_SIGNALS:
    void TextDoubleTapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    LogoCreator* m_page;
};

} // namespace vanrik
