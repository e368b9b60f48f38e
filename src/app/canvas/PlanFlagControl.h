#pragma once

#include "app/controls/ShownPictureCache.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include "app/canvas/PlanSymbol.h"
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QVector2D>

#include <functional>
#include <memory>
#include <vector>

class QGraphicsSceneMouseEvent;


namespace vanrik {

class Comment;
class CommentsAdorner;
class IAttachmentRepository;
class ICommentRepository;
class IDrawingCanvasSettings;
class IOpenDudazaWindowService;
class IPlanFlagRepository;
class IProjectInfo;
class PlanFlag;

// What a flag symbol works with; attachments may be none.
struct PlanFlagControlServices
{
    std::shared_ptr<ICommentRepository> comments;
    std::shared_ptr<IDrawingCanvasSettings> canvasSettings;
    std::shared_ptr<IPlanFlagRepository> flags;
    std::shared_ptr<IProjectInfo> projectInfo;
    std::shared_ptr<IAttachmentRepository> attachments;
    std::shared_ptr<IOpenDudazaWindowService> windows;
};

// A plan flag on the plan: a flag in the colour of its comment state (red without comments, orange with
// unresolved ones, grey when all are resolved), its caption and picture, the count of unresolved comments and
// a highlight while selected. Its position is its centre.
class PlanFlagControl : public PlanSymbol
{
    Q_OBJECT

public:
    static constexpr const char* NumberOfUnresolvedCommentsProperty = "NumberOfUnresolvedComments";
    static constexpr const char* FlagForegroundProperty = "FlagForeground";
    static constexpr const char* SelectionHighlightVisibilityProperty = "SelectionHighlightVisibility";
    static constexpr const char* ShowCommentsAdornerProperty = "ShowCommentsAdorner";

    explicit PlanFlagControl(PlanFlagControlServices services, QGraphicsItem* parent = nullptr);
    ~PlanFlagControl() override;

    const std::shared_ptr<vanrik::PlanFlag>& PlanFlag() const noexcept { return m_flag; }
    void SetPlanFlag(std::shared_ptr<vanrik::PlanFlag> value);
    bool IsSelected() const noexcept { return m_isSelected; }
    void SetIsSelected(bool value);
    int NumberOfUnresolvedComments() const noexcept { return m_unresolved; }
    QColor FlagForeground() const;
    bool ShowCommentsAdorner() const;
    CommentsAdorner* GetCommentsAdorner() const noexcept { return m_badge; }

    QVector2D Position() const noexcept { return m_position; }
    void SetPosition(const QVector2D& value) { m_position = value; }
    void UpdatePosition();

    // The one-time hint that flags can be dragged.
    void OpenTeachingTip();
    bool IsTeachingTipOpen() const noexcept { return m_tipOpen; }

    QMenu* BuildContextMenu() override;

    QCoro::Task<void> LoadFlagCommentsAndAttachments();
    QCoro::Task<void> ResolveAllComments();
    void Dispose() override;

    Signal<const QString&> PropertyChanged;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    bool OwnsComment(const Comment& comment) const override;
    void ReloadComments() override;

private:
    bool inViewerMode() const;
    void showPicture();
    void setPicture(const QImage& picture);
    QCoro::Task<void> showDecodedPicture(VanrikImagePtr image, QCoro::Task<QImage> decoding);
    void raise(const char* name) { PropertyChanged.emit(QString::fromLatin1(name)); }

    PlanFlagControlServices m_s;
    std::shared_ptr<vanrik::PlanFlag> m_flag;
    bool m_isSelected = false;
    bool m_tipOpen = false;
    int m_unresolved = 0;
    QVector2D m_position;
    QImage m_picture;
    // The flag's picture, decoded once on a worker for as long as the flag is shown.
    ShownPictureCache m_pictures;
    CommentsAdorner* m_badge = nullptr;
    std::vector<ScopedConnection> m_connections;
    ScopedConnection m_flagConnection;
};

} // namespace vanrik
