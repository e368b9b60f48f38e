#include "app/properties/ZonePropertiesFlyin.h"

#include "app/controls/ColorPickerButton.h"
#include "data/model/Zone.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/FireAndForget.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

ZonePropertiesFlyin::ZonePropertiesFlyin(std::shared_ptr<VisualModel> model, QWidget* parent)
    : MoveableFlyIn(model, QStringLiteral("ZonePropertiesFlyin"), parent), m_model(model), m_band(new QWidget),
      m_editing(new QWidget), m_name(new QLineEdit), m_description(new QLineEdit), m_color(new ColorPickerButton)
{
    QVBoxLayout* layout = Content();
    m_band->setParent(this);
    m_band->setObjectName(QStringLiteral("ZoneColorBand"));
    m_band->setFixedHeight(6);
    m_band->setAutoFillBackground(true);
    layout->addWidget(m_band);
    auto* title = new QLabel(qtTrId("ZonePropertiesFlyin_Title"), this);
    title->setObjectName(QStringLiteral("FlyInTitle"));
    layout->addWidget(title);

    m_editing->setParent(this);
    m_editing->setObjectName(QStringLiteral("EditingGrid"));
    auto* form = new QFormLayout(m_editing);
    form->setContentsMargins(8, 0, 8, 0);
    m_name->setObjectName(QStringLiteral("NameBox"));
    m_description->setObjectName(QStringLiteral("DescriptionBox"));
    m_color->setObjectName(QStringLiteral("ColorButton"));
    // The colours offered are those new zones receive.
    m_color->SetCustomPalette(ZoneColorPalette());
    form->addRow(qtTrId("ZonePropertiesFlyin_Name"), m_name);
    form->addRow(qtTrId("ZonePropertiesFlyin_Description"), m_description);
    form->addRow(qtTrId("ZonePropertiesFlyin_Color"), m_color);
    layout->addWidget(m_editing);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    m_combine = FlyInButton(this, "CombineToggle", VanrikFontIcon::Zones, qtTrId("ZonePropertiesFlyin_Combine"), true);
    m_combine->setText(qtTrId("ZonePropertiesFlyin_Combine"));
    m_combine->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_properties = FlyInButton(this, "PropertiesButton", VanrikFontIcon::Properties, qtTrId("ZonePropertiesFlyin_Properties"));
    m_comments = FlyInButton(this, "CommentsButton", VanrikFontIcon::Announcement, qtTrId("ZonePropertiesFlyin_Comments"));
    m_delete = FlyInButton(this, "DeleteButton", VanrikFontIcon::Delete, qtTrId("ZonePropertiesFlyin_Delete"));
    buttons->addWidget(m_combine);
    buttons->addStretch(1);
    for (auto* b : {m_properties, m_comments, m_delete})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(m_properties, &QToolButton::clicked, this, [this] {
        auto z = zone();
        if (z && m_model->GetServices().windows)
            fireAndForget(m_model->GetServices().windows->OpenZonePropertiesPage(z, std::nullopt, nullptr));
    });
    connect(m_comments, &QToolButton::clicked, this, [this] {
        if (auto z = zone())
            m_model->OpenCommentProperties()->Execute(VisualModel::CommandParameter(z));
    });
    connect(m_delete, &QToolButton::clicked, this, [this] {
        if (auto z = zone())
            m_model->DeleteZoneCommand()->Execute(VisualModel::CommandParameter(z));
    });
    connect(m_color, &ColorPickerButton::SelectedColorChanged, this, [this](const VanrikColor& colour) {
        if (auto z = zone(); z && IsEditableZoneSelected())
            z->SetZoneColor(colour);
    });

    const auto& s = m_model->GetServices();
    RaiseOnInputState(IsCombiningZonesProperty);
    if (s.projectInfo) {
        Keep(s.projectInfo->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IProjectInfo::InViewerModeProperty))
                OnPropertyChanged(IsEditableZoneSelectedProperty);
        }));
    }
    bind();
    FollowSelection([this] { return zone() != nullptr; }, IsEditableZoneSelectedProperty);
}

std::shared_ptr<Zone> ZonePropertiesFlyin::zone() const
{
    const auto& s = m_model->GetServices();
    return s.selection ? s.selection->SelectedZone() : nullptr;
}

bool ZonePropertiesFlyin::IsCombiningZones() const
{
    return m_model->InputState() == ViewInputState::CombiningZones;
}

void ZonePropertiesFlyin::SetIsCombiningZones(bool value)
{
    if (value) {
        if (!IsCombiningZones())
            m_model->SetInputState(ViewInputState::CombiningZones);
        return;
    }
    // Unticking ends only the combining mode; a mode entered elsewhere stays.
    if (IsCombiningZones())
        m_model->SetInputState(ViewInputState::Normal);
}

bool ZonePropertiesFlyin::IsEditableZoneSelected() const
{
    const auto& info = m_model->GetServices().projectInfo;
    return zone() && !(info && info->InViewerMode());
}

void ZonePropertiesFlyin::bind()
{
    const auto& s = m_model->GetServices();
    Bindings().OneWay(*this, {IsEditableZoneSelectedProperty}, [this] {
        const bool editable = IsEditableZoneSelected();
        m_editing->setVisible(editable);
        for (QWidget* w : std::initializer_list<QWidget*>{m_name, m_description, m_color, m_combine})
            w->setEnabled(editable);
    });
    Bindings().Checked(
        m_combine, *this, {IsCombiningZonesProperty}, [this] { return IsCombiningZones(); },
        [this](bool on) { SetIsCombiningZones(on); });
    if (auto info = s.projectInfo)
        Bindings().OneWay(*info, {IProjectInfo::InQuilletModeProperty}, [this, info] { m_combine->setVisible(!info->InQuilletMode()); });
    auto selection = s.selection;
    if (!selection)
        return;
    Bindings().OneWay(*selection, {IVanrikSelectionService::SelectedElementProperty, IVanrikSelectionService::SelectedZoneProperty,
                                   IVanrikSelectionService::IsZoneSelectedProperty},
                      [this] {
                          const bool selected = zone() != nullptr;
                          m_properties->setEnabled(selected);
                          m_comments->setEnabled(selected);
                          m_delete->setEnabled(selected);
                          SelectedBindings().Clear();
                          auto z = zone();
                          std::weak_ptr<Zone> weak = z;
                          auto paintBand = [this, weak] {
                              auto zz = weak.lock();
                              const VanrikColor c = zz ? zz->ZoneColor() : VanrikColor(0, 0, 0, 255);
                              QPalette p = m_band->palette();
                              p.setColor(QPalette::Window, QColor(c.R, c.G, c.B));
                              m_band->setPalette(p);
                          };
                          if (!z) {
                              // The boxes keep their last text while the fly-in is hidden.
                              paintBand();
                              return;
                          }
                          SelectedBindings().Text(
                              m_name, *z, {Zone::NameProperty.toString()},
                              [weak] {
                                  auto zz = weak.lock();
                                  return zz ? zz->Name() : QString();
                              },
                              [this, weak](const QString& t) {
                                  if (auto zz = weak.lock(); zz && IsEditableZoneSelected())
                                      zz->SetName(t);
                              });
                          SelectedBindings().Text(
                              m_description, *z, {Zone::DescriptionProperty.toString()},
                              [weak] {
                                  auto zz = weak.lock();
                                  return zz ? zz->Description().value_or(QString()) : QString();
                              },
                              [this, weak](const QString& t) {
                                  if (auto zz = weak.lock(); zz && IsEditableZoneSelected())
                                      zz->SetDescription(t);
                              });
                          SelectedBindings().OneWay(*z, {Zone::ZoneColorProperty.toString()}, [this, weak, paintBand] {
                              paintBand();
                              auto zz = weak.lock();
                              if (zz && m_color->SelectedColor() != zz->ZoneColor()) {
                                  const QSignalBlocker quiet(m_color);
                                  m_color->SetSelectedColor(zz->ZoneColor());
                              }
                          });
                      });
}

} // namespace vanrik
