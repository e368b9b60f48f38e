#include "app/properties/ElementPropertiesFlyin.h"

#include "app/converters/PlanElementIconConverter.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanElementType.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/service/IFocusService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/FireAndForget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

ElementPropertiesFlyin::ElementPropertiesFlyin(std::shared_ptr<VisualModel> model, QWidget* parent)
    : MoveableFlyIn(model, QStringLiteral("ElementPropertiesFlyin"), parent), m_model(model),
      m_number(new QLineEdit), m_typeIcon(new QLabel), m_typeName(new QLabel), m_kind(new QLabel)
{
    auto* body = new QWidget(this);
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(8, 0, 8, 0);
    m_kind->setObjectName(QStringLiteral("FlyInTitle"));
    rows->addWidget(m_kind);
    auto* numberRow = new QHBoxLayout;
    auto* numberLabel = new QLabel(qtTrId("ElementPropertiesFlyin_Number"), body);
    m_number->setParent(body);
    m_number->setObjectName(QStringLiteral("NumberBox"));
    numberLabel->setBuddy(m_number);
    numberRow->addWidget(numberLabel);
    numberRow->addWidget(m_number, 1);
    m_favorite = FlyInButton(body, "FavoriteToggle", VanrikFontIcon::UnFavorite, qtTrId("ElementPropertiesFlyin_Favorite"), true);
    numberRow->addWidget(m_favorite);
    rows->addLayout(numberRow);
    auto* typeRow = new QHBoxLayout;
    m_typeIcon->setParent(body);
    m_typeIcon->setFixedSize(24, 24);
    m_typeName->setParent(body);
    m_typeName->setObjectName(QStringLiteral("TypeName"));
    m_typeName->setWordWrap(true);
    typeRow->addWidget(m_typeIcon);
    typeRow->addWidget(m_typeName, 1);
    rows->addLayout(typeRow);

    auto* buttons = new QHBoxLayout;
    m_connect = FlyInButton(body, "ConnectToggle", VanrikFontIcon::Connect, qtTrId("ElementPropertiesFlyin_Connect"), true);
    m_connect->setText(qtTrId("ElementPropertiesFlyin_Connect"));
    m_connect->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_properties = FlyInButton(body, "PropertiesButton", VanrikFontIcon::Properties, qtTrId("ElementPropertiesFlyin_Properties"));
    m_comments = FlyInButton(body, "CommentsButton", VanrikFontIcon::Announcement, qtTrId("ElementPropertiesFlyin_Comments"));
    m_drawer = FlyInButton(body, "DrawerButton", VanrikFontIcon::Drawer, qtTrId("ElementPropertiesFlyin_Drawer"));
    m_delete = FlyInButton(body, "DeleteButton", VanrikFontIcon::Delete, qtTrId("ElementPropertiesFlyin_Delete"));
    buttons->addWidget(m_connect);
    buttons->addStretch(1);
    for (auto* b : {m_properties, m_comments, m_drawer, m_delete})
        buttons->addWidget(b);
    rows->addLayout(buttons);
    Content()->addWidget(body);

    connect(m_properties, &QToolButton::clicked, this, [this] {
        auto e = element();
        if (e && m_model->GetServices().windows)
            fireAndForget(m_model->GetServices().windows->OpenElementPropertiesPage(e, std::nullopt, nullptr));
    });
    connect(m_comments, &QToolButton::clicked, this, [this] {
        if (auto e = element())
            m_model->OpenCommentProperties()->Execute(VisualModel::CommandParameter(e));
    });
    connect(m_delete, &QToolButton::clicked, this, [this] {
        if (auto e = element())
            m_model->DeletePlanElement()->Execute(VisualModel::CommandParameter(e));
    });
    connect(m_drawer, &QToolButton::clicked, this, [this] {
        const auto& s = m_model->GetServices();
        if (auto e = element(); e && CanMoveToDrawer() && s.floors)
            s.floors->MoveElementToDrawer(e, s.zones.get());
    });

    const auto& s = m_model->GetServices();
    RaiseOnInputState(ConnectingElementProperty);
    if (s.elements) {
        Keep(s.elements->OnElementChanged().connect([this](const ElementChangedEventArgs&) { OnPropertyChanged(CanMoveToDrawerProperty); }));
        Keep(s.elements->Elements().CollectionChanged.connect([this](const auto&) { OnPropertyChanged(CanMoveToDrawerProperty); }));
    }
    bind();
    FollowSelection([this] { return element() != nullptr; }, CanMoveToDrawerProperty);
}

std::shared_ptr<PlanElement> ElementPropertiesFlyin::element() const
{
    const auto& s = m_model->GetServices();
    return s.selection ? s.selection->SelectedPlanElement() : nullptr;
}

bool ElementPropertiesFlyin::ConnectingElement() const
{
    return m_model->InputState() == ViewInputState::ConnectingElements;
}

void ElementPropertiesFlyin::SetConnectingElement(bool value)
{
    if (value) {
        if (ConnectingElement())
            return;
        m_model->InputStateChangeSource = this;
        m_model->SetInputState(ViewInputState::ConnectingElements);
        // Another listener may have refused the change.
        if (ConnectingElement())
            m_model->SetSidebarHidden(true);
        return;
    }
    // Unticking ends only the connecting mode; a mode entered elsewhere stays.
    if (!ConnectingElement())
        return;
    m_model->SetInputState(ViewInputState::Normal);
    m_model->SetSidebarHidden(false);
}

bool ElementPropertiesFlyin::CanMoveToDrawer() const
{
    return element() != nullptr;
}

void ElementPropertiesFlyin::bind()
{
    const auto& s = m_model->GetServices();
    auto info = s.projectInfo;
    auto selection = s.selection;
    if (info) {
        Bindings().OneWay(*info, {IProjectInfo::InViewerModeProperty, IProjectInfo::InQuilletModeProperty}, [this, info] {
            const bool readOnly = info->InViewerMode();
            m_delete->setVisible(!readOnly);
            m_connect->setVisible(!readOnly);
            m_drawer->setVisible(!readOnly);
            refreshKind();
        });
    }
    Bindings().OneWay(*this, {CanMoveToDrawerProperty}, [this] { m_drawer->setEnabled(CanMoveToDrawer()); });
    Bindings().OneWay(*m_model, {VisualModel::IsEditablePlanElementSelectedProperty}, [this] {
        const bool editable = m_model->IsEditablePlanElementSelected();
        m_number->setEnabled(editable);
        m_favorite->setEnabled(editable);
    });
    Bindings().Checked(
        m_connect, *this, {ConnectingElementProperty}, [this] { return ConnectingElement(); },
        [this](bool on) { SetConnectingElement(on); });
    if (!selection)
        return;
    Bindings().OneWay(*selection,
                      {IVanrikSelectionService::SelectedElementProperty, IVanrikSelectionService::IsPlanElementSelectedProperty,
                       IVanrikSelectionService::SelectedPlanElementProperty},
                      [this, selection, info] {
                          const bool planElement = selection->IsPlanElementSelected();
                          m_properties->setEnabled(planElement);
                          m_comments->setEnabled(planElement);
                          m_connect->setEnabled(planElement);
                          refreshKind();
                          // The element's own properties follow the element now selected.
                          SelectedBindings().Clear();
                          m_typeBindings.Clear();
                          auto e = selection->SelectedPlanElement();
                          if (!e)
                              return;
                          std::weak_ptr<PlanElement> weak = e;
                          SelectedBindings().Text(
                              m_number, *e, {PlanElement::NumberProperty},
                              [weak] {
                                  auto el = weak.lock();
                                  return el ? el->Number().value_or(QString()) : QString();
                              },
                              [weak](const QString& text) {
                                  if (auto el = weak.lock())
                                      el->setNumber(text);
                              });
                          SelectedBindings().Checked(
                              m_favorite, *e, {PlanElement::IsFavoriteProperty},
                              [weak] {
                                  auto el = weak.lock();
                                  return el && el->IsFavorite();
                              },
                              [weak](bool on) {
                                  if (auto el = weak.lock())
                                      el->setIsFavorite(on);
                              });
                          SelectedBindings().OneWay(*e, {PlanElement::IsFavoriteProperty}, [this, weak] {
                              auto el = weak.lock();
                              m_favorite->setIcon(VanrikFontIcon::CreateFontIcon(
                                  el && el->IsFavorite() ? VanrikFontIcon::Favorite : VanrikFontIcon::UnFavorite));
                          });
                          SelectedBindings().OneWay(*e, {"ElementType"}, [this, weak] {
                              auto el = weak.lock();
                              showType(el ? el->ElementType() : nullptr);
                          });
                      });
}

void ElementPropertiesFlyin::showType(const std::shared_ptr<PlanElementType>& type)
{
    // The type's name and picture follow a rename or a new picture of the type while its element stays selected.
    m_typeBindings.Clear();
    if (!type) {
        m_typeName->setText(QString());
        m_typeIcon->setPixmap(QPixmap());
        return;
    }
    std::weak_ptr<PlanElementType> weak = type;
    m_typeBindings.OneWay(*type,
                          {PlanElementType::NameProperty, PlanElementType::IconProperty, PlanElementType::IconPathProperty},
                          [this, weak] {
                              auto shown = weak.lock();
                              m_typeName->setText(shown ? shown->Name().value_or(QString()) : QString());
                              m_typeIcon->setPixmap(shown ? PlanElementIconConverter::TypePixmap(shown, 24) : QPixmap());
                          });
}

void ElementPropertiesFlyin::refreshKind()
{
    const auto& s = m_model->GetServices();
    if (!s.selection)
        return;
    // A Quillet project calls its actuators systems.
    if (s.selection->IsSensorSelected())
        m_kind->setText(qtTrId("ElementPropertiesFlyin_Sensor"));
    else if (s.selection->IsActorSelected())
        m_kind->setText(s.projectInfo && s.projectInfo->InQuilletMode() ? qtTrId("ElementPropertiesFlyin_ActuatorQuillet")
                                                                       : qtTrId("ElementPropertiesFlyin_Actuator"));
}

void ElementPropertiesFlyin::mouseReleaseEvent(QMouseEvent* event)
{
    MoveableFlyIn::mouseReleaseEvent(event);
    const auto& s = m_model->GetServices();
    if (auto e = element(); e && s.focus && event->button() == Qt::LeftButton)
        fireAndForget(s.focus->FocusAndSelectElement(e));
}

} // namespace vanrik
