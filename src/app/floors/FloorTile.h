#pragma once

#include "data/viewmodel/floors/FloorViewModel.h"
#include "utility/Signal.h"

#include <QFrame>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QToolButton;

namespace vanrik {

class ElidedLabel;

class ConnectionNumber;
class SystemsNumber;

// One page of the floor strip: thumbnail, name, a progress bar while its plan is being imported, the selection
// border, the edit button of the selected tile, the counts of the current selection's elements on it, and a menu
// (right click or the menu key) whose entry opens the floor editing window on the tile's page.
class FloorTile : public QFrame
{
    Q_OBJECT
public:
    explicit FloorTile(FloorViewModelPtr entry, QWidget* parent = nullptr);
    ~FloorTile() override;

    const FloorViewModelPtr& Entry() const { return m_entry; }
    void SetCompact(bool compact);

    QLabel* Thumbnail() const { return m_thumbnail; }
    ElidedLabel* NameText() const { return m_name; }
    QProgressBar* Progress() const { return m_progress; }
    QToolButton* EditButton() const { return m_edit; }
    int BorderThickness() const { return m_entry->PreviewBorderThickness(); }
    // The tile's menu, made when it is first opened; none before.
    QMenu* Menu() const { return m_menu; }
    QAction* EditAction() const { return m_editAction; }

Q_SIGNALS:
    void Pressed(vanrik::FloorTile* tile);
    void EditRequested(vanrik::FloorTile* tile);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void refresh();

    FloorViewModelPtr m_entry;
    QLabel* m_thumbnail;
    ElidedLabel* m_name;
    QProgressBar* m_progress;
    QToolButton* m_edit;
    QMenu* m_menu = nullptr;
    QAction* m_editAction = nullptr;
    ConnectionNumber* m_connections;
    SystemsNumber* m_systems;
    bool m_compact = false;
    QString m_style;
    // The picture the thumbnail shows, decoded when it was handed out; none before the first refresh.
    VanrikImagePtr m_shownThumbnail;
    bool m_thumbnailShown = false;
    std::vector<ScopedConnection> m_watch;
};

} // namespace vanrik
