#pragma once

#include "app/navigation/Page.h"
#include "data/model/VanrikColor.h"
#include "data/model/VanrikImage.h"
#include "utility/NText.h"
#include "utility/ObservableObject.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QButtonGroup;

namespace vanrik {

class ColorPickerButton;
class IAppSettings;
class IFilePickerBackend;
class IHttpService;
class IMessageBoxService;
class ISystemRequirementsChecker;
class IThemeSelectionService;

// The user's own settings, read from and written to the settings service key by key; the file is written
// when the page is left or unloaded.
class SettingsPage : public Page, public ObservableObject
{
    Q_OBJECT
public:
    static inline const VanrikColor kDefaultExportColor{0xFF, 0xDD, 0x00, 0xFF};
    static inline const VanrikColor kDefaultNewZoneColor{0xC1, 0xC1, 0xC1, 0xFF};

    explicit SettingsPage(QWidget* parent = nullptr);
    ~SettingsPage() override;

    bool SettingsConfirmClosing();
    void SetSettingsConfirmClosing(bool value);
    bool SettingsEnhancedLogging();
    void SetSettingsEnhancedLogging(bool value);
    bool ProxyServerNeedsAuthentication();
    void SetProxyServerNeedsAuthentication(bool value);
    QString ProxyUsername();
    void SetProxyUsername(const QString& value);
    QString ProxyPassword();
    void SetProxyPassword(const QString& value);
    NText CreatorName();
    void SetCreatorName(const NText& value);
    NText CreatorCompanyName();
    void SetCreatorCompanyName(const NText& value);
    NText CreatorCompanyAddress();
    void SetCreatorCompanyAddress(const NText& value);
    VanrikImagePtr CompanyLogo() const { return m_companyLogo; }
    void SetCompanyLogo(VanrikImagePtr value);

    VanrikColor ExportColorScheme();
    void SetExportColorScheme(const VanrikColor& value);
    VanrikColor ExportColorSchemeSub();
    VanrikColor ExportColorSchemeSub2();
    VanrikColor ExportColorSchemeIdealText();
    VanrikColor ExportColorSchemeSubIdealText();
    VanrikColor ExportColorSchemeSub2IdealText();
    std::optional<VanrikColor> OverrideNewZoneColor();
    void SetOverrideNewZoneColor(const std::optional<VanrikColor>& value);
    bool UserSetOverrideNewZoneColor();
    void SetUserSetOverrideNewZoneColor(bool value);

    int SelectedThemeIndex() const { return m_selectedThemeIndex; }
    void SetSelectedThemeIndex(int value);
    void ComboBoxSelectionChanged();

    bool SettingResetSuccess() const { return m_settingResetSuccess; }
    bool ConnectionTestLoading() const { return m_connectionTestLoading; }
    bool ConnectionTestSuccess() const { return m_connectionTestSuccess; }
    bool ShowBack() const { return m_showBack; }

    QCoro::Task<void> ResetTeachingTips();
    QCoro::Task<void> TestConnection();
    // Opens the desktop's own proxy settings; a failed start is reported in a message.
    QCoro::Task<void> OpenSystemProxySettings();
    QCoro::Task<void> ChooseLogo();
    static constexpr int kCompanyLogoWidth = 600;

    // Widgets for the tests.
    QWidget* Control(const QString& name) const;

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
    void OnNavigatedFrom(const NavigationEventArgs& e) override;

private:
    void build();
    void refresh(const QString& property);
    bool setBool(const char* key, const char* property, bool value);
    void setText(const char* key, const char* property, const NText& value);
    void setField(bool& field, bool value, const char* property);

    std::shared_ptr<IAppSettings> m_settings;
    std::shared_ptr<IHttpService> m_http;
    std::shared_ptr<IThemeSelectionService> m_theme;
    std::shared_ptr<ISystemRequirementsChecker> m_requirements;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<IFilePickerBackend> m_pickers;
    VanrikImagePtr m_companyLogo;
    int m_selectedThemeIndex = 0;
    bool m_settingResetSuccess = false;
    bool m_connectionTestLoading = false;
    bool m_connectionTestSuccess = false;
    bool m_showBack = false;
    bool m_saved = false;
    ScopedConnection m_self;
    ScopedConnection m_logoBinding;
    QHash<QString, QWidget*> m_controls;
};

} // namespace vanrik
