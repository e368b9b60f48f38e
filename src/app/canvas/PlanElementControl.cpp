#include "app/canvas/PlanElementControl.h"
#include "app/canvas/CommentsAdorner.h"
#include "app/canvas/ConnectedAdorner.h"
#include "app/canvas/EqualAdorner.h"
#include "app/canvas/FavoritesAdorner.h"
#include "app/canvas/SystemAdorner.h"
#include "app/controls/ShownPictureCache.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/converters/PlanElementIconConverter.h"
#include "app/canvas/PlanElementSymbolLayer.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "data/model/Actor.h"
#include "data/model/Comment.h"
#include "data/model/CommonStringFormatters.h"
#include "data/model/Floor.h"
#include "data/model/PlanElementType.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IPasteBoardService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/service/QuickConnectService.h"
#include "data/service/SystemHelperService.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/FireAndForget.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QThread>

#include <algorithm>

namespace vanrik {

namespace {

constexpr qreal kLabelHeight = 14;

const QFont& labelFont()
{
    static const QFont font = [] {
        QFont f;
        f.setPixelSize(10);
        return f;
    }();
    return font;
}

} // namespace

// What stands in for a type without a picture: a disc for a sensor type, a square for an actuator type, with the
// type's abbreviation, so that no element is invisible on the plan or in the sidebar.
QPixmap PlanElementControl::TypePictogram(const std::shared_ptr<PlanElementType>& type, bool sensor, int size)
{
    const QPixmap pictogram = PlanElementIconConverter::TypePixmap(type, size);
    if (!pictogram.isNull())
        return pictogram;
    return QPixmap::fromImage(GeneratedSymbol(type.get(), sensor).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QImage PlanElementControl::GeneratedSymbol(const PlanElementType* type, bool sensor)
{
    const int size = int(kSymbolSize) * 2;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2, 2, size - 4, size - 4);
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(sensor ? QColor(255, 235, 235) : QColor(230, 240, 255));
    if (sensor)
        p.drawEllipse(r);
    else
        p.drawRect(r);
    const QString text = type ? type->Abbreviation().value_or(QString()) : QString();
    if (!text.isEmpty()) {
        QFont font;
        font.setBold(true);
        font.setPixelSize(text.size() > 3 ? 13 : 18);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, text.left(5));
    }
    return image;
}

PlanElementControl::PlanElementControl(PlanElementServices services, std::shared_ptr<VisualModel> model,
                                       QGraphicsItem* parent)
    : PlanSymbol(parent), m_s(std::move(services)), m_model(std::move(model))
{
    setAcceptHoverEvents(true);

    m_system = new SystemAdorner(m_s.selection, m_s.projectInfo, this);

    if (m_s.canvasSettings)
        m_connections.emplace_back(m_s.canvasSettings->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IDrawingCanvasSettings::ShowCommentsCountProperty)) {
                if (m_comments)
                    m_comments->SetWanted(ShowCommentsAdorner());
                raise(ShowCommentsAdornerProperty);
            }
        }));
    if (m_s.comments)
        ListenToComments(*m_s.comments);
    relayout();
    placeAdorners();
    UpdatePosition();
}

PlanElementControl::~PlanElementControl()
{
    SetSymbolLayer(nullptr);
    Dispose();
    // Not yet shown, the outline is not a child item and so still ours to free.
    if (m_system && !m_system->parentItem())
        delete m_system;
}

ConnectedAdorner* PlanElementControl::GetConnectedAdorner()
{
    if (!m_connected) {
        m_connected = new ConnectedAdorner(this);
        placeAdorners();
    }
    return m_connected;
}

void PlanElementControl::SetConnectedStates(const std::vector<ConnectedAdorner::StatePair>& pairs)
{
    if (pairs.empty() && !m_connected)
        return;
    GetConnectedAdorner()->SetStates(pairs);
}

template <typename Mark>
Mark* PlanElementControl::hiddenMark(Mark*& slot)
{
    if (!slot) {
        slot = new Mark(this);
        slot->setVisible(false);
        slot->setOpacity(IsHiddenOpacity());
        placeAdorners();
    }
    return slot;
}

FavoritesAdorner* PlanElementControl::GetFavoritesAdorner()
{
    return hiddenMark(m_favorite);
}

EqualAdorner* PlanElementControl::GetEqualAdorner()
{
    return hiddenMark(m_equal);
}

CommentsAdorner* PlanElementControl::GetCommentsAdorner()
{
    if (!m_comments) {
        m_comments = new CommentsAdorner(this);
        m_comments->SetWanted(ShowCommentsAdorner());
        placeAdorners();
    }
    return m_comments;
}

void PlanElementControl::Dispose()
{
    // A released control waits for its deletion off the scene; the layer must not paint it meanwhile.
    SetSymbolLayer(nullptr);
    StopListeningToComments();
    m_connections.clear();
    m_elementConnection.disconnect();
    if (m_system)
        m_system->Unload();
}

void PlanElementControl::SetPlanElement(std::shared_ptr<vanrik::PlanElement> value)
{
    if (m_element == value)
        return;
    m_elementConnection.disconnect();
    m_element = std::move(value);
    if (m_element)
        m_elementConnection = m_element->PropertyChanged.connect(
            [this](const QString& name) { onElementPropertyChanged(name); });
    m_system->SetPlanElement(m_element);
    m_detailsPictureOf.reset();
    m_detailsPicture.clear();
    refreshSymbol();
    refreshDetails();
    fireAndForget(LoadPlanElementCommentsAndAttachments());
    raise(IsForSensorProperty);
    raise(IsNotForSensorOrNotInQuilletModeProperty);
}

void PlanElementControl::onElementPropertyChanged(const QString& name)
{
    // The symbol shows nothing of its connections; an actuator placed with default connections changes those of
    // thousands of sensors at once.
    if (name == QLatin1String(PlanElement::RelatedElementsProperty))
        return;
    if (name.isEmpty())
        refreshSymbol();
    if (name.isEmpty() || name == QLatin1String(PlanElement::PrimaryImageProperty)) {
        m_detailsPictureOf.reset();
        m_detailsPicture.clear();
        if (isUnderMouse())
            showDetailsPicture();
    }
    refreshDetails();
}

void PlanElementControl::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    showDetailsPicture();
    PlanSymbol::hoverEnterEvent(event);
}

void PlanElementControl::showDetailsPicture()
{
    const VanrikImagePtr image = m_element ? m_element->PrimaryImage() : nullptr;
    if (!image || !m_s.pictures || image == m_detailsPictureOf)
        return;
    const QSize size(kDetailsPictureSide, kDetailsPictureSide);
    const QImage kept = m_s.pictures->Peek(image, size);
    if (!kept.isNull()) {
        setDetailsPicture(image, kept);
        return;
    }
    m_detailsPictureOf = image;
    fireAndForget(applyDetailsPicture(image, m_s.pictures->Get(image, size)));
}

QCoro::Task<void> PlanElementControl::applyDetailsPicture(VanrikImagePtr image, QCoro::Task<QImage> decoding)
{
    QPointer<PlanElementControl> self(this);
    const QImage picture = co_await std::move(decoding);
    // Only the picture the element still has.
    if (self && m_element && m_element->PrimaryImage() == image)
        setDetailsPicture(image, picture);
}

void PlanElementControl::setDetailsPicture(const VanrikImagePtr& image, const QImage& picture)
{
    m_detailsPictureOf = image;
    m_detailsPicture.clear();
    if (!picture.isNull()) {
        // The hover card is rich text: the picture travels inside it, as PNG.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        const QSizeF shown = QSizeF(picture.size()) / picture.devicePixelRatio();
        m_detailsPicture = QStringLiteral("<br/><img src=\"%1\" width=\"%2\" height=\"%3\"/>")
                               .arg(VanrikImage(png).GetAsDataUrl())
                               .arg(qRound(shown.width()))
                               .arg(qRound(shown.height()));
    }
    refreshDetails();
}

void PlanElementControl::SetIsHidden(bool value)
{
    if (m_isHidden == value)
        return;
    m_isHidden = value;
    refreshDetails();
    raise(IsHiddenOpacityProperty);
}

void PlanElementControl::SetIsSameShown(bool value)
{
    if (m_isSameShown == value)
        return;
    m_isSameShown = value;
    if (value || m_equal)
        GetEqualAdorner()->setVisible(value);
}

void PlanElementControl::SetShowLabel(bool value)
{
    if (m_showLabel == value)
        return;
    m_showLabel = value;
    relayout();
}

void PlanElementControl::SetIsSelected(bool value)
{
    if (m_isSelected == value)
        return;
    m_isSelected = value;
    repaint();
    raise(InnerBorderBrushProperty);
    raise(OuterBorderBrushProperty);
}

bool PlanElementControl::IsForSensor() const
{
    return std::dynamic_pointer_cast<Sensor>(m_element) != nullptr;
}

bool PlanElementControl::IsNotForSensorOrNotInQuilletMode() const
{
    return !m_element || !IsForSensor() || !inQuilletMode();
}

QColor PlanElementControl::InnerBorderBrush() const
{
    return m_isSelected ? QColor(247, 149, 34, 255) : QColor(Qt::transparent);
}

QColor PlanElementControl::OuterBorderBrush() const
{
    return m_isSelected ? QColor(Qt::black) : QColor(Qt::transparent);
}

bool PlanElementControl::ShowCommentsAdorner() const
{
    return m_s.canvasSettings && m_s.canvasSettings->ShowCommentsCount();
}

bool PlanElementControl::inViewerMode() const
{
    return m_s.projectInfo && m_s.projectInfo->InViewerMode();
}

bool PlanElementControl::inQuilletMode() const
{
    return m_s.projectInfo && m_s.projectInfo->InQuilletMode();
}

QVector2D PlanElementControl::GetMiddle() const
{
    return QVector2D(float(m_width / 2), float(kAnchorY));
}

void PlanElementControl::UpdatePosition()
{
    setPos(double(m_position.x()) - m_width / 2, double(m_position.y()) - kAnchorY);
}

QRectF PlanElementControl::SymbolRect() const
{
    return QRectF(m_width / 2 - kSymbolSize / 2, kAnchorY - kSymbolSize / 2, kSymbolSize, kSymbolSize);
}

void PlanElementControl::relayout()
{
    m_label = m_element && m_element->Number() ? *m_element->Number() : QString();
    m_labelWidth = m_showLabel && !m_label.isEmpty() ? QFontMetricsF(labelFont()).horizontalAdvance(m_label) : 0;
    qreal width = kMinWidth;
    if (m_showLabel && !m_label.isEmpty())
        width = std::max(width, m_labelWidth + 8);
    const QRectF before = boundingRect();
    const qreal oldWidth = m_width;
    m_width = width;
    const bool resized = boundingRect() != before;
    m_width = oldWidth;
    if (resized) {
        // The old place is repainted too when a layer paints the symbol.
        if (m_layer)
            m_layer->Invalidate(sceneBoundingRect());
        prepareGeometryChange();
        m_width = width;
        placeAdorners();
        // The size changed: keep the element's point on the anchor.
        UpdatePosition();
    }
    repaint();
}

void PlanElementControl::placeAdorners()
{
    const QRectF s = SymbolRect();
    if (m_favorite)
        m_favorite->setPos(s.left() - FavoritesAdorner::kSize + 4, s.top() - 4);
    if (m_equal)
        m_equal->setPos(s.left() - EqualAdorner::kSize + 4, s.bottom() - EqualAdorner::kSize + 4);
    if (m_connected)
        m_connected->setPos(s.right() - 2, s.top() - ConnectedAdorner::kDiameter + 2);
    if (m_comments)
        m_comments->setPos(s.right() - 4, s.bottom() - CommentsAdorner::kHeight + 4);
    m_system->SetOutlineRect(s.adjusted(-5, -5, 5, 5));
}

namespace {

// A symbol made for a type, with what it was made from.
struct TypeSymbol
{
    const PlanElementType* type = nullptr;
    std::weak_ptr<PlanElementType> alive;
    bool sensor = false;
    QByteArray icon;
    NText iconPath;
    NText abbreviation;
    QImage image;
};

// The symbol of an element of this type. Most elements of a floor share a few types, and decoding the type's
// picture (or drawing the stand-in) for each of them was most of a floor's element repaint. A type's symbol is
// made again when its picture, picture file or abbreviation changed. Only the GUI thread makes symbols.
QImage typeSymbol(const std::shared_ptr<PlanElement>& element)
{
    static std::vector<TypeSymbol> made;
    const std::shared_ptr<PlanElementType> type = element->ElementType();
    const bool sensor = dynamic_cast<const Sensor*>(element.get()) != nullptr;
    const QByteArray icon = type && type->Icon() ? type->Icon()->RawData() : QByteArray();
    const NText iconPath = type ? type->IconPath() : NText();
    const NText abbreviation = type ? type->Abbreviation() : NText();
    const auto same = [&](const TypeSymbol& s) {
        return s.type == type.get() && s.sensor == sensor && (!type || !s.alive.expired()) && s.icon == icon
               && s.iconPath == iconPath && s.abbreviation == abbreviation;
    };
    if (const auto it = std::find_if(made.begin(), made.end(), same); it != made.end())
        return it->image;
    static const PlanElementIconConverter converter;
    const QVariant converted = converter.Convert(QVariant::fromValue(element));
    QImage image = converted.canConvert<QImage>() ? converted.value<QImage>() : QImage();
    if (image.isNull())
        image = PlanElementControl::GeneratedSymbol(type.get(), sensor);
    // Types that went, or whose look changed, make room.
    std::erase_if(made, [&](const TypeSymbol& s) { return (s.type && s.alive.expired()) || s.type == type.get(); });
    made.push_back({type.get(), type, sensor, icon, iconPath, abbreviation, image});
    return image;
}

} // namespace

void PlanElementControl::refreshSymbol()
{
    m_symbol = m_element ? typeSymbol(m_element) : QImage();
    repaint();
}

void PlanElementControl::refreshDetails()
{
    const double opacity = IsHiddenOpacity();
    const bool favourite = m_element && m_element->IsFavorite();
    if (favourite || m_favorite) {
        GetFavoritesAdorner()->setVisible(favourite);
        m_favorite->setOpacity(opacity);
    }
    if (m_equal)
        m_equal->setOpacity(opacity);
    m_system->setOpacity(opacity);
    setToolTip(DetailsText());
    relayout();
}

QString PlanElementControl::DetailsText() const
{
    if (!m_element)
        return {};
    QString html = QStringLiteral("<b>%1</b>").arg(m_element->FullName().toHtmlEscaped());
    const QString states = m_element->CommaFormattedAllAlarmStates();
    if (!states.isEmpty())
        html += QStringLiteral("<br/>%1: %2")
                    .arg(Resources::Text(u"PlanElementControl_DetailsAlarmStates").toHtmlEscaped(), states.toHtmlEscaped());
    if (!inQuilletMode())
        if (auto system = m_element->MainSystem())
            html += QStringLiteral("<br/>%1: %2")
                        .arg(Resources::Text(u"PlanElementControl_DetailsSystem").toHtmlEscaped(),
                             system->BeautifulName().toHtmlEscaped());
    return html + m_detailsPicture;
}

QRectF PlanElementControl::boundingRect() const
{
    const qreal height = m_showLabel && !m_label.isEmpty() ? kAnchorY + kSymbolSize / 2 + 2 + kLabelHeight
                                                          : kAnchorY + kSymbolSize / 2 + 2;
    return QRectF(0, 0, m_width, height);
}

QPainterPath PlanElementControl::shape() const
{
    QPainterPath path;
    path.addRect(SymbolRect().adjusted(-2, -2, 2, 2));
    if (m_showLabel && !m_label.isEmpty())
        path.addRect(QRectF(0, SymbolRect().bottom() + 2, m_width, kLabelHeight));
    return path;
}

void PlanElementControl::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!m_layer)
        PaintSymbol(painter);
}

void PlanElementControl::SetSymbolLayer(PlanElementSymbolLayer* layer)
{
    if (m_layer == layer)
        return;
    if (m_layer)
        m_layer->Remove(this);
    m_layer = layer;
    setFlag(QGraphicsItem::ItemHasNoContents, layer != nullptr);
    // Moves must reach the layer.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, layer != nullptr);
    if (layer)
        layer->Add(this);
    update();
}

PlanElementSymbolLayer* PlanElementControl::SymbolLayer() const
{
    return m_layer;
}

void PlanElementControl::repaint()
{
    update();
    if (m_layer)
        m_layer->Invalidate(sceneBoundingRect());
}

QVariant PlanElementControl::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (m_layer) {
        switch (change) {
        case ItemPositionChange: // where it was
        case ItemPositionHasChanged:
        case ItemVisibleHasChanged:
        case ItemOpacityHasChanged:
        case ItemTransformHasChanged:
            m_layer->Invalidate(sceneBoundingRect());
            break;
        case ItemSceneChange:
            if (value.value<QGraphicsScene*>() != scene())
                SetSymbolLayer(nullptr);
            break;
        default:
            break;
        }
    }
    return PlanSymbol::itemChange(change, value);
}

void PlanElementControl::PaintSymbol(QPainter* painter) const
{
    const QRectF s = SymbolRect();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(IsHiddenOpacity());
    if (!m_symbol.isNull())
        painter->drawImage(s, m_symbol);
    if (m_showLabel && !m_label.isEmpty()) {
        const QRectF label(0, s.bottom() + 2, m_width, kLabelHeight);
        painter->setPen(QPen(QColor(60, 60, 60), 0.8));
        painter->setBrush(QColor(255, 255, 255, 230));
        const qreal w = m_labelWidth + 6;
        painter->drawRoundedRect(QRectF(m_width / 2 - w / 2, label.top(), w, label.height()), 3, 3);
        painter->setFont(labelFont());
        painter->setPen(Qt::black);
        painter->drawText(label, Qt::AlignCenter, m_label);
    }
    // The frames keep full strength on a dimmed symbol: the selection must stay visible.
    painter->setOpacity(1.0);
    if (m_isSelected) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(InnerBorderBrush(), 2));
        painter->drawRect(s.adjusted(-1, -1, 1, 1));
        painter->setPen(QPen(OuterBorderBrush(), 1));
        painter->drawRect(s.adjusted(-2.5, -2.5, 2.5, 2.5));
    }
}

bool PlanElementControl::OwnsComment(const Comment& comment) const
{
    return m_element && m_element->PlanElementId() && comment.Type() == CommentType::Element
        && comment.ElementId() == *m_element->PlanElementId();
}

void PlanElementControl::ReloadComments()
{
    fireAndForget(LoadPlanElementCommentsAndAttachments());
}

QCoro::Task<void> PlanElementControl::LoadPlanElementCommentsAndAttachments()
{
    auto element = m_element;
    if (!element || !element->PlanElementId() || !m_s.comments)
        co_return;
    QPointer<PlanElementControl> self(this);
    std::vector<std::shared_ptr<Comment>> comments;
    if (m_knownComments) {
        comments = std::move(*m_knownComments);
        m_knownComments.reset();
    } else {
        auto loading = m_s.comments->LoadCommentsForElement(element);
        comments = co_await loading;
        if (!self || m_element != element)
            co_return;
    }
    const int unresolved =
        CountUnresolved(comments);
    if (unresolved != m_unresolvedComments) {
        m_unresolvedComments = unresolved;
        if (unresolved > 0 || m_comments)
            GetCommentsAdorner()->SetNumberOfComments(QString::number(unresolved));
        raise(NumberOfUnresolvedCommentsProperty);
    }
    if (m_s.attachments) {
        auto image = element->LoadPrimaryImage(m_s.attachments.get());
        co_await image;
    }
}

QMenu* PlanElementControl::BuildContextMenu()
{
    auto* menu = new QMenu();
    QPointer<PlanElementControl> self(this);
    const bool viewer = inViewerMode();
    const bool quillet = inQuilletMode();
    auto element = m_element;
    auto add = [&](const QString& text, const QIcon& icon, auto action) {
        QAction* a = menu->addAction(icon, text);
        QObject::connect(a, &QAction::triggered, menu, [self, action] {
            if (self && self->m_element)
                action(self.data());
        });
        return a;
    };

    if (!viewer) {
        add(qtTrId("PlanElementControl_MenuCut"), VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Cut),
            [](PlanElementControl* c) { fireAndForget(c->deleteElement(true)); })
            ->setObjectName(QStringLiteral("cut"));
        add(qtTrId("PlanElementControl_MenuCopy"), VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Copy),
            [](PlanElementControl* c) { fireAndForget(c->m_s.pasteBoard->Copy(c->m_element)); })
            ->setObjectName(QStringLiteral("copy"));
        menu->addSeparator();
        add(qtTrId("PlanElementControl_MenuDelete"), VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Delete),
            [](PlanElementControl* c) { fireAndForget(c->deleteElement(false)); })
            ->setObjectName(QStringLiteral("delete"));
        QAction* toDrawer = add(qtTrId("PlanElementControl_MenuToDrawer"), VanrikFontIcon::CreateBitmapIcon(QStringLiteral("ToDrawer")),
                                [](PlanElementControl* c) {
                                    c->m_s.floors->MoveElementToDrawer(c->m_element, c->m_s.zones.get());
                                });
        toDrawer->setObjectName(QStringLiteral("toDrawer"));
        const auto drawer = m_s.floors ? m_s.floors->Drawer() : nullptr;
        toDrawer->setVisible(!(element && drawer && element->IsOnFloor(drawer.get())));
        toDrawer->setEnabled(element != nullptr);

        const bool favourite = element && element->IsFavorite();
        QAction* fav = add(favourite ? qtTrId("PlanElementControl_MenuFavoriteRemove")
                                     : qtTrId("PlanElementControl_MenuFavoriteAdd"),
                           VanrikFontIcon::CreateFontIcon(favourite ? VanrikFontIcon::UnFavorite : VanrikFontIcon::Favorite),
                           [](PlanElementControl* c) { c->m_element->setIsFavorite(!c->m_element->IsFavorite()); });
        fav->setObjectName(QStringLiteral("favorite"));
        fav->setCheckable(true);
        fav->setChecked(favourite);

        QAction* connect = add(qtTrId("PlanElementControl_MenuConnect"), VanrikFontIcon::CreateBitmapIcon(QStringLiteral("Connect")),
                               [](PlanElementControl* c) { fireAndForget(c->m_s.quickConnect->QuickConnect(c->m_element, c)); });
        connect->setObjectName(QStringLiteral("connect"));
        connect->setEnabled(m_s.quickConnect && m_s.quickConnect->CanQuickConnect(element));

        if (!quillet) {
            QAction* combine = add(qtTrId("PlanElementControl_MenuCombineAlarmStates"), QIcon(),
                                   [](PlanElementControl* c) { fireAndForget(c->CombineAlarmStates()); });
            combine->setObjectName(QStringLiteral("combine"));
            const auto target = m_s.selection ? m_s.selection->SelectedPlanElement() : nullptr;
            combine->setEnabled(element && target && m_s.elements
                                && m_s.elements->CanConvertElementToChildElement(element, target));

            const bool adds = m_s.systemHelper && m_s.systemHelper->NeedsToAddToSystemOrRemove(element.get());
            QAction* system = add(adds ? Resources::Text(u"SystemHelperService_AddToSystem")
                                       : Resources::Text(u"SystemHelperService_RemoveFromSystem"),
                                  m_s.systemHelper ? VanrikFontIcon::CreateBitmapIcon(m_s.systemHelper->AddToSystemCommandIcon(element.get()))
                                                   : QIcon(),
                                  [](PlanElementControl* c) { c->m_s.systemHelper->ToggleAddToSystem(c->m_element.get()); });
            system->setObjectName(QStringLiteral("system"));
            system->setEnabled(m_s.selection && m_s.selection->IsSystemSelected());
        }
        menu->addSeparator();
    }
    add(qtTrId("PlanElementControl_MenuProperties"), VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Properties),
        [](PlanElementControl* c) {
            fireAndForget(c->m_s.windows->OpenElementPropertiesPage(c->m_element, std::nullopt, nullptr));
        })
        ->setObjectName(QStringLiteral("properties"));
    if (QAction* properties = menu->findChild<QAction*>(QStringLiteral("properties")))
        properties->setEnabled(AuxWindowInstanceManager::CanOpen(WindowKind::ElementProperties));
    return menu;
}

QCoro::Task<void> PlanElementControl::deleteElement(bool cut)
{
    auto element = m_element;
    auto model = m_model;
    auto s = m_s;
    if (cut) {
        auto cutting = s.pasteBoard->Cut(element);
        co_await cutting;
    }
    if (s.projectInfo && s.projectInfo->InViewerMode())
        co_return;
    if (s.selection && s.selection->SelectedElement() == element)
        s.selection->SetSelectedElement(nullptr);
    auto deleting = s.elements->DeleteElement(element);
    co_await deleting;
    if (model && model->CopyConnectionsFrom() == element)
        model->SetCopyConnectionsFrom(nullptr);
}

QCoro::Task<void> PlanElementControl::CombineAlarmStates()
{
    auto element = m_element;
    auto s = m_s;
    auto target = s.selection ? s.selection->SelectedPlanElement() : nullptr;
    if (!element || !target)
        co_return;
    const int states = int(target->Children().items().size()) + int(element->Children().items().size()) + 1;
    if (states > kMaxAlarmStates) {
        auto telling = s.messages->Show(qtTrId("PlanElementControl_TooManyAlarmStatesMessage"),
                                        qtTrId("PlanElementControl_TooManyAlarmStatesTitle"));
        co_await telling;
        co_return;
    }
    auto a = std::dynamic_pointer_cast<Actor>(target);
    auto b = std::dynamic_pointer_cast<Actor>(element);
    if (a && b) {
        std::shared_ptr<Sensor> sensor;
        if (!s.elements->AreActuatorsDistinct(a, b, sensor)) {
            static const QString format = qtTrId("PlanElementControl_ActuatorNotDistinctMessageFormat");
            auto telling = s.messages->Show(
                CommonStringFormatters::FormatComposite(format, {sensor ? sensor->FullName() : QString()}),
                qtTrId("PlanElementControl_ActuatorNotDistinctTitle"));
            co_await telling;
            co_return;
        }
    }
    static const QString confirmFormat = qtTrId("PlanElementControl_ConfirmCombineMessageFormat");
    QString message = CommonStringFormatters::FormatComposite(confirmFormat, {element->FullName(), target->FullName()});
    if (element->ElementType() != target->ElementType() && target->ElementType())
        message += qtTrId("PlanElementControl_DifferentTypeWarningFormat")
                   + QStringLiteral("\"%1\"").arg(target->ElementType()->Name().value_or(QString()));
    auto asking = s.messages->ShowOkCancel(message, qtTrId("PlanElementControl_ConfirmCombineTitle"),
                                           qtTrId("PlanElementControl_ConfirmCombineOkButton"));
    if (co_await asking != MessageBoxResult::OK)
        co_return;
    auto converting = s.elements->ConvertElementToChildElement(element, target, s.create.get());
    co_await converting;
}

} // namespace vanrik
