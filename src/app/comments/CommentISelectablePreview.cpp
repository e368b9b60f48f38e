#include "app/comments/CommentISelectablePreview.h"

#include "app/controls/VanrikFontIcon.h"
#include "app/controls/ZonePreview.h"
#include "app/converters/PlanElementIconConverter.h"
#include "app/converters/PlanFlagColorConverter.h"
#include "data/model/Actor.h"
#include "data/model/PlanFlag.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"

#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <typeinfo>

namespace vanrik {

namespace {
constexpr int kSize = 28;
}

CommentISelectablePreview::CommentISelectablePreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CommentISelectablePreview"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_empty = new QWidget(this);
    m_picture = new QLabel(this);
    m_picture->setFixedSize(kSize, kSize);
    m_picture->setAlignment(Qt::AlignCenter);
    m_systemName = new QLabel(this);
    m_systemName->setObjectName(QStringLiteral("CommentPreviewSystemName"));
    m_zone = new vanrik::ZonePreview(this);
    m_flag = new QLabel(this);
    m_flag->setFixedSize(kSize, kSize);
    m_flag->setAlignment(Qt::AlignCenter);
    for (QWidget* w : {m_empty, static_cast<QWidget*>(m_picture), static_cast<QWidget*>(m_zone),
                       static_cast<QWidget*>(m_systemName), static_cast<QWidget*>(m_flag)})
        m_stack->addWidget(w);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    showTemplate();
}

CommentISelectablePreview::~CommentISelectablePreview() = default;

CommentISelectablePreview::Template CommentISelectablePreview::SelectTemplate(const ISelectable* item)
{
    if (!item)
        return Template::None;
    const std::type_info& kind = typeid(*item);
    if (kind == typeid(Sensor) || kind == typeid(Actor))
        return Template::PlanElement;
    if (kind == typeid(Zone))
        return Template::Zone;
    if (kind == typeid(VanrikSystem))
        return Template::VanrikSystem;
    if (kind == typeid(PlanFlag))
        return Template::PlanFlag;
    return Template::None;
}

void CommentISelectablePreview::SetSelectable(std::shared_ptr<ISelectable> value)
{
    if (value == m_selectable)
        return;
    m_selectable = std::move(value);
    showTemplate();
    PropertyChanged.emit(QString::fromLatin1(SelectableProperty));
}

void CommentISelectablePreview::showTemplate()
{
    m_changes.disconnect();
    m_template = SelectTemplate(m_selectable.get());
    m_zone->SetZone(m_template == Template::Zone ? std::dynamic_pointer_cast<Zone>(m_selectable) : nullptr);
    if (auto* observable = dynamic_cast<ObservableObject*>(m_selectable.get())) {
        // The template follows the one change it shows; the preview does not keep the object alive through it.
        std::weak_ptr<ISelectable> weak = m_selectable;
        m_changes = observable->PropertyChanged.connect([this, weak](const QString& name) {
            if (weak.expired())
                return;
            const bool relevant = (m_template == Template::PlanElement && name.isEmpty())
                                  || (m_template == Template::VanrikSystem
                                      && name == QLatin1String(VanrikSystem::BeautifulNameProperty))
                                  || (m_template == Template::VanrikSystem && name == QLatin1String("Name"))
                                  || (m_template == Template::PlanFlag
                                      && name == QLatin1String(PlanFlag::AllCommentsResolvedProperty));
            if (relevant)
                refresh();
        });
    }
    refresh();
}

void CommentISelectablePreview::refresh()
{
    switch (m_template) {
    case Template::None:
        m_stack->setCurrentWidget(m_empty);
        break;
    case Template::PlanElement: {
        const auto element = std::dynamic_pointer_cast<PlanElement>(m_selectable);
        m_picture->setPixmap(element ? PlanElementIconConverter::TypePixmap(element->ElementType(), kSize) : QPixmap());
        m_stack->setCurrentWidget(m_picture);
        break;
    }
    case Template::Zone:
        m_stack->setCurrentWidget(m_zone);
        break;
    case Template::VanrikSystem:
        if (const auto system = std::dynamic_pointer_cast<VanrikSystem>(m_selectable))
            m_systemName->setText(system->BeautifulName());
        m_stack->setCurrentWidget(m_systemName);
        break;
    case Template::PlanFlag: {
        QIcon icon = VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Announcement, kSize - 4);
        QPixmap glyph = icon.pixmap(kSize - 4, kSize - 4);
        QPixmap tinted(glyph.size());
        tinted.fill(Qt::transparent);
        {
            QPainter p(&tinted);
            p.drawPixmap(0, 0, glyph);
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(tinted.rect(), FlagColor());
        }
        m_flag->setPixmap(tinted);
        m_stack->setCurrentWidget(m_flag);
        break;
    }
    }
    updateGeometry();
}

QColor CommentISelectablePreview::FlagColor() const
{
    const auto flag = std::dynamic_pointer_cast<PlanFlag>(m_selectable);
    return PlanFlagColorConverter::GetFlagBrush(flag && flag->AllCommentsResolved()).color();
}

} // namespace vanrik
