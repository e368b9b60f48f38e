#pragma once

#include "app/canvas/ConnectedAdorner.h"
#include "app/canvas/PlanElementServices.h"
#include "data/model/VanrikImage.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include "app/canvas/PlanSymbol.h"
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QVector2D>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGraphicsSceneHoverEvent;
class QGraphicsSceneMouseEvent;


namespace vanrik {

class Comment;
class CommentsAdorner;
class EqualAdorner;
class FavoritesAdorner;
class PlanElement;
class PlanElementSymbolLayer;
class PlanElementType;
class SystemAdorner;
class VisualModel;

// The symbol of one sensor or actuator on the plan: the type's icon in a selection frame, the number below it,
// and its marks (connection bubbles, favourite, wired alike, system outline, unresolved comments). The details
// show as a hover card; a context request opens the element's menu. Pointer gestures go to the handlers its
// owner sets; the control itself only reports them.
class PlanElementControl : public PlanSymbol
{
    Q_OBJECT

public:
    static constexpr const char* IsForSensorProperty = "IsForSensor";
    static constexpr const char* IsNotForSensorOrNotInQuilletModeProperty = "IsNotForSensorOrNotInQuilletMode";
    static constexpr const char* IsHiddenOpacityProperty = "IsHiddenOpacity";
    static constexpr const char* InnerBorderBrushProperty = "InnerBorderBrush";
    static constexpr const char* OuterBorderBrushProperty = "OuterBorderBrush";
    static constexpr const char* NumberOfUnresolvedCommentsProperty = "NumberOfUnresolvedComments";
    static constexpr const char* ShowCommentsAdornerProperty = "ShowCommentsAdorner";

    // Where the element's position falls: this far below the control's top edge, in its horizontal middle.
    static constexpr qreal kAnchorY = 16;
    static constexpr qreal kSymbolSize = 28;
    static constexpr qreal kMinWidth = 44;
    // A combined element keeps at most this many child alarm states.
    static constexpr int kMaxAlarmStates = 8;
    // The longest side of the element's picture on the hover card, in device pixels.
    static constexpr int kDetailsPictureSide = 160;

    PlanElementControl(PlanElementServices services, std::shared_ptr<VisualModel> model,
                       QGraphicsItem* parent = nullptr);
    ~PlanElementControl() override;

    const std::shared_ptr<vanrik::PlanElement>& PlanElement() const noexcept { return m_element; }
    void SetPlanElement(std::shared_ptr<vanrik::PlanElement> value);
    bool IsHidden() const noexcept { return m_isHidden; }
    void SetIsHidden(bool value);
    bool IsSameShown() const noexcept { return m_isSameShown; }
    void SetIsSameShown(bool value);
    bool ShowLabel() const noexcept { return m_showLabel; }
    void SetShowLabel(bool value);
    bool IsSelected() const noexcept { return m_isSelected; }
    void SetIsSelected(bool value);

    bool IsForSensor() const;
    bool IsNotForSensorOrNotInQuilletMode() const;
    double IsHiddenOpacity() const noexcept { return m_isHidden ? 0.3 : 1.0; }
    QColor InnerBorderBrush() const;
    QColor OuterBorderBrush() const;
    int NumberOfUnresolvedComments() const noexcept { return m_unresolvedComments; }
    bool ShowCommentsAdorner() const;

    QVector2D Position() const noexcept { return m_position; }
    void SetPosition(const QVector2D& value) { m_position = value; }
    // The anchor inside the control: (width / 2, 16).
    QVector2D GetMiddle() const;
    // Places the control so that Position falls on its anchor.
    void UpdatePosition();
    // The symbol's square, in the control's coordinates.
    QRectF SymbolRect() const;
    // The picture drawn into that square.
    const QImage& SymbolImage() const noexcept { return m_symbol; }

    // The marks are made when first asked for or first shown, and kept: most symbols of a large plan never show
    // one, and each child item, even a hidden one, costs every frame.
    ConnectedAdorner* GetConnectedAdorner();
    FavoritesAdorner* GetFavoritesAdorner();
    EqualAdorner* GetEqualAdorner();
    SystemAdorner* GetSystemAdorner() const noexcept { return m_system; }
    CommentsAdorner* GetCommentsAdorner();
    // The connection bubbles for these pairs; no bubble row is made for an empty list.
    void SetConnectedStates(const std::vector<ConnectedAdorner::StatePair>& pairs);
    // The picture of a type without a pictogram of its own.
    static QImage GeneratedSymbol(const PlanElementType* type, bool sensor);
    // The type's pictogram at most size x size, or its generated symbol when it has none.
    static QPixmap TypePictogram(const std::shared_ptr<PlanElementType>& type, bool sensor, int size);
    // The text of the hover card.
    QString DetailsText() const;

    // Texts, visibility and enabled states of this moment.
    QMenu* BuildContextMenu() override;

    QCoro::Task<void> LoadPlanElementCommentsAndAttachments();
    // The element's comments as its owner read them for a whole floor at once; the next load takes them instead
    // of asking the file. Set before the element.
    void SetKnownComments(std::vector<std::shared_ptr<Comment>> comments) { m_knownComments = std::move(comments); }
    // Merges this element into the selected sensor or actuator, after the limit, distinctness and a confirmation.
    QCoro::Task<void> CombineAlarmStates();

    void Dispose() override;

    Signal<const QString&> PropertyChanged;


    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The symbol, number label and selection frame, in this control's coordinates.
    void PaintSymbol(QPainter* painter) const;
    // While set, the layer paints this control's symbol and the control paints nothing itself.
    void SetSymbolLayer(PlanElementSymbolLayer* layer);
    PlanElementSymbolLayer* SymbolLayer() const;

protected:
    bool OwnsComment(const Comment& comment) const override;
    void ReloadComments() override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;

private:
    // Repaints the symbol, wherever it is painted.
    void repaint();
    // A mark made on first use, hidden until shown.
    template <typename Mark>
    Mark* hiddenMark(Mark*& slot);
    void relayout();
    void placeAdorners();
    void refreshSymbol();
    void refreshDetails();
    void onElementPropertyChanged(const QString& name);
    // The element's picture on the hover card, decoded when the pointer first rests on the symbol.
    void showDetailsPicture();
    QCoro::Task<void> applyDetailsPicture(VanrikImagePtr image, QCoro::Task<QImage> decoding);
    void setDetailsPicture(const VanrikImagePtr& image, const QImage& picture);
    bool inViewerMode() const;
    bool inQuilletMode() const;
    void raise(const char* name) { PropertyChanged.emit(QString::fromLatin1(name)); }
    QCoro::Task<void> deleteElement(bool cut);

    PlanElementServices m_s;
    std::shared_ptr<VisualModel> m_model;
    std::shared_ptr<vanrik::PlanElement> m_element;
    bool m_isHidden = false;
    bool m_isSameShown = false;
    bool m_showLabel = false;
    bool m_isSelected = false;
    int m_unresolvedComments = 0;
    std::optional<std::vector<std::shared_ptr<Comment>>> m_knownComments;
    QVector2D m_position;
    qreal m_width = kMinWidth;
    QImage m_symbol;
    QString m_label;
    qreal m_labelWidth = 0;
    ConnectedAdorner* m_connected = nullptr;
    FavoritesAdorner* m_favorite = nullptr;
    EqualAdorner* m_equal = nullptr;
    SystemAdorner* m_system = nullptr;
    QPointer<PlanElementSymbolLayer> m_layer;
    CommentsAdorner* m_comments = nullptr;
    std::vector<ScopedConnection> m_connections;
    ScopedConnection m_elementConnection;
    VanrikImagePtr m_detailsPictureOf;
    QString m_detailsPicture;
};

} // namespace vanrik
