#include "app/canvas/PlanFlagControl.h"

#include "app/canvas/CommentsAdorner.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "data/model/Comment.h"
#include "data/model/PlanFlag.h"
#include "data/model/VanrikImage.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"
#include "utility/FireAndForget.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QThread>
#include <QToolTip>

namespace vanrik {

namespace {

constexpr qreal kWidth = 30;
constexpr qreal kHeight = 30;
constexpr qreal kPicture = 26;
// The picture is decoded for four times its box, so it stays sharp when the plan is zoomed in.
constexpr int kPictureDecodeSide = int(kPicture) * 4;

QFont captionFont()
{
    QFont font;
    font.setPixelSize(9);
    return font;
}

} // namespace

PlanFlagControl::PlanFlagControl(PlanFlagControlServices services, QGraphicsItem* parent)
    : PlanSymbol(parent), m_s(std::move(services))
{
    m_badge = new CommentsAdorner(this);
    m_badge->setPos(kWidth / 2 + 4, -kHeight / 2 - 2);
    m_badge->SetWanted(ShowCommentsAdorner());
    if (m_s.canvasSettings)
        m_connections.emplace_back(m_s.canvasSettings->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IDrawingCanvasSettings::ShowCommentsCountProperty)) {
                m_badge->SetWanted(ShowCommentsAdorner());
                raise(ShowCommentsAdornerProperty);
            }
        }));
    if (m_s.comments)
        ListenToComments(*m_s.comments);
}

PlanFlagControl::~PlanFlagControl()
{
    Dispose();
}

void PlanFlagControl::Dispose()
{
    StopListeningToComments();
    m_connections.clear();
    m_flagConnection.disconnect();
}

void PlanFlagControl::SetPlanFlag(std::shared_ptr<vanrik::PlanFlag> value)
{
    if (m_flag == value)
        return;
    m_flagConnection.disconnect();
    m_flag = std::move(value);
    if (m_flag)
        m_flagConnection = m_flag->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(PlanFlag::PrimaryImageProperty))
                showPicture();
            prepareGeometryChange();
            update();
            raise(FlagForegroundProperty);
        });
    showPicture();
    fireAndForget(LoadFlagCommentsAndAttachments());
    update();
}

void PlanFlagControl::setPicture(const QImage& picture)
{
    prepareGeometryChange();
    m_picture = picture;
    update();
}

void PlanFlagControl::showPicture()
{
    const VanrikImagePtr image = m_flag ? m_flag->PrimaryImage() : nullptr;
    const QSize size(kPictureDecodeSide, kPictureDecodeSide);
    const QImage kept = m_pictures.Peek(image, size);
    if (!kept.isNull() || !image) {
        setPicture(kept);
        return;
    }
    fireAndForget(showDecodedPicture(image, m_pictures.Get(image, size)));
}

QCoro::Task<void> PlanFlagControl::showDecodedPicture(VanrikImagePtr image, QCoro::Task<QImage> decoding)
{
    QPointer<PlanFlagControl> self(this);
    const QImage picture = co_await std::move(decoding);
    // Only the picture the flag still has.
    if (self && m_flag && m_flag->PrimaryImage() == image)
        setPicture(picture);
}

void PlanFlagControl::SetIsSelected(bool value)
{
    if (m_isSelected == value)
        return;
    m_isSelected = value;
    update();
    raise(SelectionHighlightVisibilityProperty);
}

QColor PlanFlagControl::FlagForeground() const
{
    if (m_flag && m_flag->AllCommentsResolved())
        return QColor(0x80, 0x80, 0x80);
    if (m_flag && m_flag->HasComments())
        return QColor(0xF7, 0x95, 0x22);
    return QColor(0xFF, 0x00, 0x00);
}

bool PlanFlagControl::ShowCommentsAdorner() const
{
    return m_s.canvasSettings && m_s.canvasSettings->ShowCommentsCount();
}

bool PlanFlagControl::inViewerMode() const
{
    return m_s.projectInfo && m_s.projectInfo->InViewerMode();
}

void PlanFlagControl::UpdatePosition()
{
    // Local coordinates are centred, so the position is the item's position.
    setPos(double(m_position.x()), double(m_position.y()));
}

void PlanFlagControl::OpenTeachingTip()
{
    m_tipOpen = true;
    if (!scene() || scene()->views().isEmpty())
        return;
    QGraphicsView* view = scene()->views().first();
    const QPoint at = view->viewport()->mapToGlobal(view->mapFromScene(mapToScene(QPointF(kWidth / 2, 0))));
    QToolTip::showText(at, qtTrId("PlanFlagControl_DraggableTip"), view->viewport());
}

QRectF PlanFlagControl::boundingRect() const
{
    const qreal extra = m_picture.isNull() ? 0 : kPicture + 4;
    return QRectF(-kWidth / 2 - 3, -kHeight / 2 - 3, kWidth + 6 + extra, kHeight + 18);
}

QPainterPath PlanFlagControl::shape() const
{
    QPainterPath path;
    path.addRect(QRectF(-kWidth / 2, -kHeight / 2, kWidth, kHeight));
    return path;
}

void PlanFlagControl::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box(-kWidth / 2, -kHeight / 2, kWidth, kHeight);
    if (m_isSelected) {
        painter->setPen(QPen(QColor(247, 149, 34), 2));
        painter->setBrush(QColor(247, 149, 34, 60));
        painter->drawEllipse(box.adjusted(-2, -2, 2, 2));
    }
    // Pole and cloth.
    painter->setPen(QPen(QColor(40, 40, 40), 2, Qt::SolidLine, Qt::RoundCap));
    painter->drawLine(QPointF(-7, 12), QPointF(-7, -12));
    QPolygonF cloth;
    cloth << QPointF(-6, -12) << QPointF(11, -6) << QPointF(-6, 1);
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(FlagForeground());
    painter->drawPolygon(cloth);
    if (!m_picture.isNull())
        painter->drawImage(QRectF(kWidth / 2 + 4, -kPicture / 2, kPicture, kPicture), m_picture);
    if (m_flag) {
        painter->setFont(captionFont());
        painter->setPen(Qt::black);
        painter->drawText(QRectF(-kWidth, kHeight / 2, kWidth * 2, 14), Qt::AlignHCenter | Qt::AlignTop,
                          m_flag->Name());
    }
}

QMenu* PlanFlagControl::BuildContextMenu()
{
    auto* menu = new QMenu();
    auto flag = m_flag;
    auto s = m_s;
    QAction* properties = menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Properties),
                                          qtTrId("PlanFlagControl_MenuProperties"));
    properties->setObjectName(QStringLiteral("properties"));
    properties->setEnabled(AuxWindowInstanceManager::CanOpen(WindowKind::FlagProperties));
    QObject::connect(properties, &QAction::triggered, menu, [flag, s] {
        if (flag && s.windows)
            fireAndForget(s.windows->OpenFlagPropertiesPage(flag, nullptr));
    });
    if (!inViewerMode() && flag && flag->HasComments() && !flag->AllCommentsResolved()) {
        QAction* resolve = menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::CheckboxChecked),
                                           qtTrId("PlanFlagControl_MenuResolveAll"));
        resolve->setObjectName(QStringLiteral("resolveAll"));
        QPointer<PlanFlagControl> self(this);
        QObject::connect(resolve, &QAction::triggered, menu, [self] {
            if (self)
                fireAndForget(self->ResolveAllComments());
        });
    }
    // A flag with comments is pinned: it can neither be moved nor deleted from here.
    if (!inViewerMode() && flag && !flag->HasComments()) {
        QAction* remove = menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Delete),
                                          qtTrId("PlanFlagControl_MenuDelete"));
        remove->setObjectName(QStringLiteral("delete"));
        QObject::connect(remove, &QAction::triggered, menu, [flag, s] { fireAndForget(s.flags->Remove(flag)); });
    }
    return menu;
}

QCoro::Task<void> PlanFlagControl::ResolveAllComments()
{
    auto flag = m_flag;
    auto s = m_s;
    if (!flag || !flag->PlanFlagId() || !s.comments)
        co_return;
    auto loading = s.comments->LoadComments(*flag->PlanFlagId(), CommentType::Flag);
    const auto comments = co_await loading;
    for (const auto& c : comments) {
        if (!c || c->IsChecked())
            continue;
        c->setIsChecked(true);
        auto updating = s.comments->UpdateComment(c);
        co_await updating;
    }
}

bool PlanFlagControl::OwnsComment(const Comment& comment) const
{
    return m_flag && m_flag->PlanFlagId() && comment.Type() == CommentType::Flag
        && comment.ElementId() == *m_flag->PlanFlagId();
}

void PlanFlagControl::ReloadComments()
{
    fireAndForget(LoadFlagCommentsAndAttachments());
}

QCoro::Task<void> PlanFlagControl::LoadFlagCommentsAndAttachments()
{
    auto flag = m_flag;
    if (!flag || !flag->PlanFlagId() || !m_s.comments)
        co_return;
    QPointer<PlanFlagControl> self(this);
    auto loading = m_s.comments->LoadComments(*flag->PlanFlagId(), CommentType::Flag);
    const auto comments = co_await loading;
    if (!self || m_flag != flag)
        co_return;
    m_unresolved =
        CountUnresolved(comments);
    m_badge->SetNumberOfComments(QString::number(m_unresolved));
    raise(NumberOfUnresolvedCommentsProperty);
    raise(FlagForegroundProperty);
    update();
    if (m_s.attachments) {
        auto image = flag->LoadPrimaryImage(m_s.attachments.get());
        co_await image;
    }
}

} // namespace vanrik
