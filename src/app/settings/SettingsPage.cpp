#include "app/settings/SettingsPage.h"

#include "app/AppServices.h"
#include "app/controls/ImagePicker.h"
#include "app/controls/ColorPickerButton.h"
#include "app/controls/FocusCommitLineEdit.h"
#include "app/controls/PageLayout.h"
#include "app/controls/FocusCommitTextEdit.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/services/IFilePickerBackend.h"
#include "data/service/IThemeSelectionService.h"
#include "app/services/VanrikFileOpenPicker.h"
#include "app/navigation/Frame.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/settings/SettingsNavigation.h"
#include "app/settings/SettingsSection.h"
#include "app/settings/SystemProxySettings.h"
#include "data/model/ColorSchema.h"
#include "data/service/IHttpService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/ISystemRequirementsChecker.h"
#include "data/settings/IAppSettings.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/WebAddress.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace vanrik {

namespace {

constexpr const char* kConfirmClosing = "ShowAppClosingConfirmation";
constexpr const char* kEnhancedLogging = "EnhancedLogging";
constexpr const char* kProxyAuth = "ProxyServerNeedsAuthentication";
constexpr const char* kProxyUser = "ProxyUsername";

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

QString css(const VanrikColor& c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.R).arg(c.G).arg(c.B).arg(c.A);
}

// The theme choice of the page (0 light, 1 follow the system, 2 dark) and the theme service's numbering.
int themeOfIndex(int index)
{
    switch (index) {
    case -1:
    case 0:
        return IThemeSelectionService::Light;
    case 1:
        return IThemeSelectionService::FollowSystem;
    case 2:
        return IThemeSelectionService::Dark;
    default:
        throw NotSupportedError(QStringLiteral("The theme choice %1 is not implemented").arg(index));
    }
}

int indexOfTheme(int theme)
{
    switch (theme) {
    case IThemeSelectionService::FollowSystem:
        return 1;
    case IThemeSelectionService::Light:
        return 0;
    case IThemeSelectionService::Dark:
        return 2;
    default:
        throw NotSupportedError(QStringLiteral("The theme %1 is not implemented").arg(theme));
    }
}

} // namespace

SettingsPage::SettingsPage(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("SettingsPage"));
    m_settings = AppServices::Require<IAppSettings>();
    m_http = AppServices::Get<IHttpService>();
    m_theme = AppServices::Get<IThemeSelectionService>();
    m_requirements = AppServices::Get<ISystemRequirementsChecker>();
    m_messages = AppServices::Get<IMessageBoxService>();
    m_pickers = AppServices::Get<IFilePickerBackend>();

    m_self = PropertyChanged.connect([this](const QString& name) {
        if (name == u"CompanyLogo")
            m_settings->SetCompanyLogo(m_companyLogo);
        else if (name == u"SelectedThemeIndex")
            ComboBoxSelectionChanged();
        refresh(name);
    });
    m_companyLogo = m_settings->CompanyLogo();
    if (m_theme)
        m_selectedThemeIndex = indexOfTheme(m_theme->CurrentRequestedTheme());
    build();
    refresh(QString());
    connect(this, &Page::Loaded, this, [this] { ModalPopupWindow::SetTitle(this, qtTrId("SettingsPage_WindowTitle")); });
    connect(this, &Page::Unloaded, this, [this] { m_settings->Save(); });
}

SettingsPage::~SettingsPage() = default;

// ---- plain values ----

void SettingsPage::setField(bool& field, bool value, const char* property)
{
    if (field == value)
        return;
    field = value;
    OnPropertyChanged(QLatin1String(property));
}

bool SettingsPage::setBool(const char* settingKey, const char* property, bool value)
{
    if (m_settings->Get(key(settingKey), false) == value)
        return false;
    m_settings->Set(key(settingKey), value);
    OnPropertyChanged(QLatin1String(property));
    return true;
}

void SettingsPage::setText(const char* settingKey, const char* property, const NText& value)
{
    if (ordinalEquals(m_settings->Get(key(settingKey), NText()), value))
        return;
    m_settings->Set(key(settingKey), value);
    OnPropertyChanged(QLatin1String(property));
}

bool SettingsPage::SettingsConfirmClosing()
{
    return m_settings->Get(key(kConfirmClosing), false);
}
void SettingsPage::SetSettingsConfirmClosing(bool value)
{
    setBool(kConfirmClosing, "SettingsConfirmClosing", value);
}
bool SettingsPage::SettingsEnhancedLogging()
{
    return m_settings->Get(key(kEnhancedLogging), false);
}
void SettingsPage::SetSettingsEnhancedLogging(bool value)
{
    setBool(kEnhancedLogging, "SettingsEnhancedLogging", value);
}
bool SettingsPage::ProxyServerNeedsAuthentication()
{
    return m_settings->Get(key(kProxyAuth), false);
}
void SettingsPage::SetProxyServerNeedsAuthentication(bool value)
{
    setBool(kProxyAuth, "ProxyServerNeedsAuthentication", value);
}
QString SettingsPage::ProxyUsername()
{
    return m_settings->Get(key(kProxyUser), NText()).value_or(QString());
}
void SettingsPage::SetProxyUsername(const QString& value)
{
    setText(kProxyUser, "ProxyUsername", value);
}
QString SettingsPage::ProxyPassword()
{
    return m_settings->ProxyPassword();
}
void SettingsPage::SetProxyPassword(const QString& value)
{
    // The protected value changes with every write: an unchanged password is not written again.
    if (value == m_settings->ProxyPassword())
        return;
    m_settings->SetProxyPassword(value);
    OnPropertyChanged("ProxyPassword");
}
NText SettingsPage::CreatorName()
{
    return m_settings->Get(QStringLiteral("CreatorName"), NText());
}
void SettingsPage::SetCreatorName(const NText& value)
{
    setText("CreatorName", "CreatorName", value);
}
NText SettingsPage::CreatorCompanyName()
{
    return m_settings->Get(QStringLiteral("CreatorCompanyName"), NText());
}
void SettingsPage::SetCreatorCompanyName(const NText& value)
{
    setText("CreatorCompanyName", "CreatorCompanyName", value);
}
NText SettingsPage::CreatorCompanyAddress()
{
    return m_settings->Get(QStringLiteral("CreatorCompanyAddress"), NText());
}
void SettingsPage::SetCreatorCompanyAddress(const NText& value)
{
    setText("CreatorCompanyAddress", "CreatorCompanyAddress", value);
}
void SettingsPage::SetCompanyLogo(VanrikImagePtr value)
{
    if (m_companyLogo == value)
        return;
    m_companyLogo = std::move(value);
    OnPropertyChanged("CompanyLogo");
}

// ---- colours ----

VanrikColor SettingsPage::ExportColorScheme()
{
    return m_settings->ExportColorScheme().value_or(kDefaultExportColor);
}

void SettingsPage::SetExportColorScheme(const VanrikColor& value)
{
    // The default colour is not stored: the exporters fall back to it themselves.
    const std::optional<VanrikColor> stored =
        value == kDefaultExportColor ? std::nullopt : std::optional<VanrikColor>(value);
    if (stored == m_settings->ExportColorScheme())
        return;
    m_settings->Set(QStringLiteral("ExportColorScheme"), stored);
    for (const char* name : {"ExportColorScheme", "ExportColorSchemeSub", "ExportColorSchemeSub2",
                             "ExportColorSchemeIdealText", "ExportColorSchemeSubIdealText", "ExportColorSchemeSub2IdealText"})
        OnPropertyChanged(QLatin1String(name));
}

VanrikColor SettingsPage::ExportColorSchemeSub()
{
    return ExportColorScheme().GenerateColorFamily().System;
}
VanrikColor SettingsPage::ExportColorSchemeSub2()
{
    return ExportColorScheme().GenerateColorFamily().SubSystem;
}
VanrikColor SettingsPage::ExportColorSchemeIdealText()
{
    return ExportColorScheme().IdealTextColor();
}
VanrikColor SettingsPage::ExportColorSchemeSubIdealText()
{
    return ExportColorSchemeSub().IdealTextColor();
}
VanrikColor SettingsPage::ExportColorSchemeSub2IdealText()
{
    return ExportColorSchemeSub2().IdealTextColor();
}

std::optional<VanrikColor> SettingsPage::OverrideNewZoneColor()
{
    return m_settings->OverrideNewZoneColor();
}

void SettingsPage::SetOverrideNewZoneColor(const std::optional<VanrikColor>& value)
{
    if (value == m_settings->OverrideNewZoneColor())
        return;
    // A picker showing "no colour" reports opaque black; that is not a choice.
    if (value == VanrikColor(0, 0, 0, 255))
        return;
    m_settings->Set(QStringLiteral("OverrideNewZoneColor"), value);
    OnPropertyChanged("OverrideNewZoneColor");
    OnPropertyChanged("UserSetOverrideNewZoneColor");
}

bool SettingsPage::UserSetOverrideNewZoneColor()
{
    return m_settings->OverrideNewZoneColor().has_value();
}

void SettingsPage::SetUserSetOverrideNewZoneColor(bool value)
{
    if (value)
        SetOverrideNewZoneColor(m_settings->OverrideNewZoneColor().value_or(kDefaultNewZoneColor));
    else
        SetOverrideNewZoneColor(std::nullopt);
}

// ---- theme ----

void SettingsPage::SetSelectedThemeIndex(int value)
{
    if (m_selectedThemeIndex == value)
        return;
    m_selectedThemeIndex = value;
    OnPropertyChanged("SelectedThemeIndex");
}

void SettingsPage::ComboBoxSelectionChanged()
{
    const int theme = themeOfIndex(m_selectedThemeIndex);
    if (m_theme)
        m_theme->SetCurrentRequestedTheme(theme);
}

// ---- actions ----

QCoro::Task<void> SettingsPage::ResetTeachingTips()
{
    m_settings->ResetTeachingSettings();
    setField(m_settingResetSuccess, true, "SettingResetSuccess");
    co_return;
}

QCoro::Task<void> SettingsPage::TestConnection()
{
    setField(m_connectionTestSuccess, false, "ConnectionTestSuccess");
    setField(m_connectionTestLoading, true, "ConnectionTestLoading");
    QString failure;
    bool failed = false;
    try {
        if (!m_http)
            throw HttpRequestError(QStringLiteral("No connection service"));
        auto client = m_http->CreateHttpClient(ProxyUsername(), m_settings->ProxyPassword(), ProxyServerNeedsAuthentication());
        const QUrl url = WebAddress::Join(m_settings->ApiEndpoint(), QStringLiteral("/category/updates/feed/"));
        HttpRequest get = HttpRequest::Get(url);
        get.Headers.Set(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
        auto request = client->Send(std::move(get));
        const HttpResponse response = co_await std::move(request);
        setField(m_connectionTestSuccess, response.IsSuccessStatusCode(), "ConnectionTestSuccess");
        if (!response.IsSuccessStatusCode()) {
            failed = true;
            failure = qtTrId("SettingsPage_ConnectionTestFailed") + response.ReasonPhrase;
        }
    } catch (const HttpRequestError& e) {
        setField(m_connectionTestSuccess, false, "ConnectionTestSuccess");
        failed = true;
        failure = e.message();
    } catch (...) {
        setField(m_connectionTestLoading, false, "ConnectionTestLoading");
        throw;
    }
    if (failed && m_messages) {
        auto shown = m_messages->Show(failure, std::nullopt, QVariant(), SettingsNavigation::kWindowId);
        co_await std::move(shown);
    }
    setField(m_connectionTestLoading, false, "ConnectionTestLoading");
}

QCoro::Task<void> SettingsPage::ChooseLogo()
{
    auto add = qobject_cast<ImagePicker*>(m_controls.value(QStringLiteral("LogoPreview")))->AddImage();
    co_await std::move(add);
}

// ---- arrival and leaving ----

void SettingsPage::OnNavigatedTo(const NavigationEventArgs& e)
{
    Page::OnNavigatedTo(e);
    // Another process may have saved settings meanwhile.
    m_settings->ReloadFromStoreIfChanged();
    m_companyLogo = m_settings->CompanyLogo();
    setField(m_showBack, Frame() && Frame()->CanGoBack(), "ShowBack");
    refresh(QString());
}

void SettingsPage::OnNavigatedFrom(const NavigationEventArgs& e)
{
    m_settings->Save();
    Page::OnNavigatedFrom(e);
}

QWidget* SettingsPage::Control(const QString& name) const
{
    return m_controls.value(name);
}

} // namespace vanrik

namespace vanrik {

void SettingsPage::build()
{
    QVBoxLayout* column = PageLayout::ScrollingColumn(this);
    QWidget* content = column->parentWidget();
    auto remember = [this](const char* name, QWidget* w) {
        w->setObjectName(QLatin1String(name));
        m_controls.insert(QLatin1String(name), w);
        return w;
    };
    auto section = [&](const QString& title, const QString& description, QWidget* child) {
        auto* s = new SettingsSection(content);
        s->SetTitle(title);
        s->SetDescription(description);
        s->SetChild(child);
        column->addWidget(s);
        return s;
    };

    // The requirements warning.
    auto* warning = new QLabel(content);
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("background: rgba(255,200,0,60); padding: 8px;"));
    remember("RequirementsWarning", warning);
    column->addWidget(warning);

    // Design.
    auto* design = new QWidget(content);
    auto* designRow = new QHBoxLayout(design);
    designRow->setContentsMargins(0, 0, 0, 0);
    auto* themes = new QButtonGroup(design);
    themes->setExclusive(true);
    const std::pair<VanrikFontIcon::Glyph, const char*> segments[] = {
        {VanrikFontIcon::LightMode, "SettingsPage_ThemeLight"},
        {VanrikFontIcon::LightOrDarkMode, "SettingsPage_ThemeSystem"},
        {VanrikFontIcon::DarkMode, "SettingsPage_ThemeDark"}};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(VanrikFontIcon::CreateFontIcon(segments[i].first), qtTrId(segments[i].second), design);
        button->setCheckable(true);
        themes->addButton(button, i);
        designRow->addWidget(button);
    }
    designRow->addStretch(1);
    remember("ThemeChoice", design);
    connect(themes, &QButtonGroup::idClicked, this, [this](int id) { SetSelectedThemeIndex(id); });
    section(qtTrId("SettingsPage_DesignTitle"), qtTrId("SettingsPage_DesignDescriptionMatrix"), design);

    // Export colours.
    auto* colours = new QWidget(content);
    auto* colourRow = new QHBoxLayout(colours);
    colourRow->setContentsMargins(0, 0, 0, 0);
    for (const char* name : {"Swatch", "SwatchSub", "SwatchSub2"}) {
        auto* swatch = new QLabel(QStringLiteral("Aa"), colours);
        swatch->setFixedSize(56, 32);
        swatch->setAlignment(Qt::AlignCenter);
        remember(name, swatch);
        colourRow->addWidget(swatch);
    }
    auto* exportPicker = new ColorPickerButton(colours);
    exportPicker->setText(qtTrId("SettingsPage_ChooseColor"));
    remember("ExportColorPicker", exportPicker);
    connect(exportPicker, &ColorPickerButton::SelectedColorChanged, this,
            [this](const VanrikColor& c) { SetExportColorScheme(c); });
    colourRow->addWidget(exportPicker);
    auto* resetColour = new QPushButton(qtTrId("SettingsPage_ResetColor"), colours);
    resetColour->setFlat(true);
    remember("ResetExportColor", resetColour);
    connect(resetColour, &QPushButton::clicked, this, [this] { SetExportColorScheme(kDefaultExportColor); });
    colourRow->addWidget(resetColour);
    colourRow->addStretch(1);
    section(qtTrId("SettingsPage_ExportColorTitle"), qtTrId("SettingsPage_ExportColorDescription"), colours);

    // Creator and logo.
    auto* creator = new QWidget(content);
    auto* creatorForm = new QFormLayout(creator);
    creatorForm->setContentsMargins(0, 0, 0, 0);
    auto* company = new FocusCommitLineEdit(creator);
    company->Committed = [this](const QString& t) { SetCreatorCompanyName(t); };
    creatorForm->addRow(qtTrId("SettingsPage_CreatorCompanyName"), remember("CreatorCompanyName", company));
    auto* address = new FocusCommitTextEdit(creator);
    address->setFixedHeight(64);
    address->Committed = [this](const QString& t) { SetCreatorCompanyAddress(t); };
    creatorForm->addRow(qtTrId("SettingsPage_CreatorCompanyAddress"), remember("CreatorCompanyAddress", address));
    auto* person = new FocusCommitLineEdit(creator);
    person->Committed = [this](const QString& t) { SetCreatorName(t); };
    creatorForm->addRow(qtTrId("SettingsPage_CreatorName"), remember("CreatorName", person));
    auto* logoRow = new QHBoxLayout();
    auto* logo = new ImagePicker(creator);
    logo->setFixedSize(160, 80);
    // A company logo keeps its proportions; wide enough to stay sharp on a printed sheet.
    logo->setSquareAspectRatio(false);
    logo->setMaximumResolution(kCompanyLogoWidth);
    remember("LogoPreview", logo);
    m_logoBinding = logo->VanrikImageObjectChanged.connect([this](const VanrikImagePtr& image) {
        if (image != m_companyLogo)
            SetCompanyLogo(image);
    });
    auto* chooseLogo = new QPushButton(qtTrId("SettingsPage_ChooseLogo"), creator);
    remember("ChooseLogo", chooseLogo);
    connect(chooseLogo, &QPushButton::clicked, this, [this] { fireAndForget(ChooseLogo()); });
    logoRow->addWidget(logo);
    logoRow->addWidget(chooseLogo);
    logoRow->addStretch(1);
    creatorForm->addRow(qtTrId("SettingsPage_Logo"), logoRow);
    section(qtTrId("SettingsPage_CreatorTitle"), qtTrId("SettingsPage_CreatorDescription"), creator);

    // New zones.
    auto* zones = new QWidget(content);
    auto* zoneRow = new QHBoxLayout(zones);
    zoneRow->setContentsMargins(0, 0, 0, 0);
    auto* ownColour = new QCheckBox(qtTrId("SettingsPage_OwnZoneColor"), zones);
    remember("UserSetOverrideNewZoneColor", ownColour);
    connect(ownColour, &QCheckBox::toggled, this, [this](bool on) { SetUserSetOverrideNewZoneColor(on); });
    auto* zonePicker = new ColorPickerButton(zones);
    zonePicker->setText(qtTrId("SettingsPage_ChooseColor"));
    remember("NewZoneColorPicker", zonePicker);
    connect(zonePicker, &ColorPickerButton::SelectedColorChanged, this,
            [this](const VanrikColor& c) { SetOverrideNewZoneColor(c); });
    zoneRow->addWidget(ownColour);
    zoneRow->addWidget(zonePicker);
    zoneRow->addStretch(1);
    section(qtTrId("SettingsPage_ZonesTitle"), QString(), zones);

    // Behaviour.
    auto* behaviour = new QWidget(content);
    auto* behaviourColumn = new QVBoxLayout(behaviour);
    behaviourColumn->setContentsMargins(0, 0, 0, 0);
    auto* confirm = new QCheckBox(qtTrId("SettingsPage_ConfirmClosing"), behaviour);
    remember("SettingsConfirmClosing", confirm);
    connect(confirm, &QCheckBox::toggled, this, [this](bool on) { SetSettingsConfirmClosing(on); });
    auto* logging = new QCheckBox(qtTrId("SettingsPage_EnhancedLogging"), behaviour);
    remember("SettingsEnhancedLogging", logging);
    connect(logging, &QCheckBox::toggled, this, [this](bool on) { SetSettingsEnhancedLogging(on); });
    auto* resetTips = new QPushButton(qtTrId("SettingsPage_ResetTeachingTips"), behaviour);
    remember("ResetTeachingTips", resetTips);
    connect(resetTips, &QPushButton::clicked, this, [this] { fireAndForget(ResetTeachingTips()); });
    auto* resetDone = new QLabel(qtTrId("SettingsPage_ResetTeachingTipsDone"), behaviour);
    remember("ResetTeachingTipsDone", resetDone);
    behaviourColumn->addWidget(confirm);
    behaviourColumn->addWidget(logging);
    behaviourColumn->addWidget(resetTips, 0, Qt::AlignLeft);
    behaviourColumn->addWidget(resetDone);
    section(qtTrId("SettingsPage_BehaviourTitle"), QString(), behaviour);

    // Proxy: the proxy itself comes from the system; only its credentials are kept here.
    auto* proxy = new QWidget(content);
    auto* proxyForm = new QFormLayout(proxy);
    proxyForm->setContentsMargins(0, 0, 0, 0);
    // Only where the desktop's own settings program is there to be opened.
    auto* openProxy = new QPushButton(qtTrId("SettingsPage_OpenSystemProxySettings"), proxy);
    remember("OpenSystemProxySettings", openProxy);
    openProxy->setHidden(!SystemProxySettings::Find());
    connect(openProxy, &QPushButton::clicked, this, [this] { fireAndForget(OpenSystemProxySettings()); });
    proxyForm->addRow(openProxy);
    auto* needsAuth = new QCheckBox(qtTrId("SettingsPage_ProxyNeedsAuthentication"), proxy);
    remember("ProxyServerNeedsAuthentication", needsAuth);
    connect(needsAuth, &QCheckBox::toggled, this, [this](bool on) { SetProxyServerNeedsAuthentication(on); });
    proxyForm->addRow(needsAuth);
    auto* user = new FocusCommitLineEdit(proxy);
    user->Committed = [this](const QString& t) { SetProxyUsername(t); };
    proxyForm->addRow(qtTrId("SettingsPage_ProxyUsername"), remember("ProxyUsername", user));
    auto* password = new QLineEdit(proxy);
    password->setEchoMode(QLineEdit::Password);
    connect(password, &QLineEdit::textEdited, this, [this](const QString& t) { SetProxyPassword(t); });
    proxyForm->addRow(qtTrId("SettingsPage_ProxyPassword"), remember("ProxyPassword", password));
    auto* testRow = new QHBoxLayout();
    auto* test = new QPushButton(qtTrId("SettingsPage_TestConnection"), proxy);
    remember("TestConnection", test);
    connect(test, &QPushButton::clicked, this, [this] { fireAndForget(TestConnection()); });
    auto* success = new QLabel(QStringLiteral("✓"), proxy);
    remember("ConnectionTestSuccessMark", success);
    testRow->addWidget(test);
    testRow->addWidget(success);
    testRow->addStretch(1);
    proxyForm->addRow(testRow);
    section(qtTrId("SettingsPage_ProxyTitle"), qtTrId("SettingsPage_ProxyDescription"), proxy);
    column->addStretch(1);
}

QCoro::Task<void> SettingsPage::OpenSystemProxySettings()
{
    const auto launch = SystemProxySettings::Find();
    if (launch && SystemProxySettings::Open(*launch))
        co_return;
    if (m_messages) {
        auto shown = m_messages->Show(qtTrId("SettingsPage_SystemProxySettingsFailed"), std::nullopt, QVariant(),
                                      SettingsNavigation::kWindowId);
        co_await std::move(shown);
    }
}

void SettingsPage::refresh(const QString& property)
{
    auto is = [&](const char* name) { return property.isEmpty() || property == QLatin1String(name); };
    auto check = [&](const char* name, bool on) {
        auto* box = qobject_cast<QCheckBox*>(m_controls.value(QLatin1String(name)));
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    };
    if (is("SettingsConfirmClosing"))
        check("SettingsConfirmClosing", SettingsConfirmClosing());
    if (is("SettingsEnhancedLogging"))
        check("SettingsEnhancedLogging", SettingsEnhancedLogging());
    if (is("ProxyServerNeedsAuthentication")) {
        const bool on = ProxyServerNeedsAuthentication();
        check("ProxyServerNeedsAuthentication", on);
        m_controls.value(QStringLiteral("ProxyUsername"))->setEnabled(on);
        m_controls.value(QStringLiteral("ProxyPassword"))->setEnabled(on);
    }
    if (is("ProxyUsername"))
        qobject_cast<QLineEdit*>(m_controls.value(QStringLiteral("ProxyUsername")))->setText(ProxyUsername());
    if (property.isEmpty())
        qobject_cast<QLineEdit*>(m_controls.value(QStringLiteral("ProxyPassword")))->setText(ProxyPassword());
    if (is("CreatorName"))
        qobject_cast<QLineEdit*>(m_controls.value(QStringLiteral("CreatorName")))->setText(CreatorName().value_or(QString()));
    if (is("CreatorCompanyName"))
        qobject_cast<QLineEdit*>(m_controls.value(QStringLiteral("CreatorCompanyName")))
            ->setText(CreatorCompanyName().value_or(QString()));
    if (is("CreatorCompanyAddress"))
        static_cast<FocusCommitTextEdit*>(m_controls.value(QStringLiteral("CreatorCompanyAddress")))
            ->SetTextIfChanged(CreatorCompanyAddress().value_or(QString()));
    if (is("CompanyLogo")) {
        qobject_cast<ImagePicker*>(m_controls.value(QStringLiteral("LogoPreview")))->setVanrikImageObject(m_companyLogo);
    }
    if (is("ExportColorScheme")) {
        const std::pair<const char*, std::pair<VanrikColor, VanrikColor>> swatches[] = {
            {"Swatch", {ExportColorScheme(), ExportColorSchemeIdealText()}},
            {"SwatchSub", {ExportColorSchemeSub(), ExportColorSchemeSubIdealText()}},
            {"SwatchSub2", {ExportColorSchemeSub2(), ExportColorSchemeSub2IdealText()}}};
        for (const auto& [name, colours] : swatches)
            m_controls.value(QLatin1String(name))
                ->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 4px;")
                                    .arg(css(colours.first), css(colours.second)));
        auto* picker = static_cast<ColorPickerButton*>(m_controls.value(QStringLiteral("ExportColorPicker")));
        const QSignalBlocker quiet(picker);
        picker->SetSelectedColor(ExportColorScheme());
    }
    if (is("OverrideNewZoneColor") || is("UserSetOverrideNewZoneColor")) {
        check("UserSetOverrideNewZoneColor", UserSetOverrideNewZoneColor());
        auto* picker = static_cast<ColorPickerButton*>(m_controls.value(QStringLiteral("NewZoneColorPicker")));
        const QSignalBlocker quiet(picker);
        picker->SetSelectedColor(OverrideNewZoneColor().value_or(VanrikColor(0, 0, 0, 0)));
        picker->setEnabled(UserSetOverrideNewZoneColor());
    }
    if (is("SelectedThemeIndex")) {
        const auto buttons = m_controls.value(QStringLiteral("ThemeChoice"))->findChildren<QPushButton*>();
        for (int i = 0; i < buttons.size(); ++i)
            buttons[i]->setChecked(i == m_selectedThemeIndex);
    }
    if (is("SettingResetSuccess"))
        m_controls.value(QStringLiteral("ResetTeachingTipsDone"))->setHidden(!m_settingResetSuccess);
    if (is("ConnectionTestLoading"))
        m_controls.value(QStringLiteral("TestConnection"))->setEnabled(!m_connectionTestLoading);
    if (is("ConnectionTestSuccess"))
        m_controls.value(QStringLiteral("ConnectionTestSuccessMark"))->setHidden(!m_connectionTestSuccess);
    if (property.isEmpty()) {
        const bool warn = m_requirements && m_requirements->IsRequirementsNotSatisfied();
        auto* warning = qobject_cast<QLabel*>(m_controls.value(QStringLiteral("RequirementsWarning")));
        warning->setHidden(!warn);
        if (warn)
            warning->setText(m_requirements->GetWarningMessage(true));
    }
}

} // namespace vanrik
