#include "app/floors/FloorTile.h"

#include "app/controls/ConnectionNumber.h"
#include "app/controls/ElidedLabel.h"
#include "app/controls/SystemsNumber.h"
#include "app/controls/VanrikFontIcon.h"
#include "data/model/Floor.h"
#include "data/model/PictureDecoder.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QToolButton>

namespace vanrik {

namespace {

constexpr QSize kThumbnail(150, 100);

} // namespace

FloorTile::FloorTile(FloorViewModelPtr entry, QWidget* parent) : QFrame(parent), m_entry(std::move(entry))
{
    setObjectName(QStringLiteral("FloorTile"));
    setCursor(Qt::PointingHandCursor);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(2);
    m_thumbnail = new QLabel(this);
    m_thumbnail->setObjectName(QStringLiteral("Thumbnail"));
    m_thumbnail->setFixedSize(kThumbnail);
    m_thumbnail->setAlignment(Qt::AlignCenter);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ImportProgress"));
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(6);
    auto* icon = new QLabel(this);
    icon->setPixmap(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Floor, 16).pixmap(16, 16));
    // A long floor name is cut with "…" before the counts beside it, never run under them.
    m_name = new ElidedLabel(this);
    m_name->setObjectName(QStringLiteral("NameText"));
    m_edit = new QToolButton(this);
    m_edit->setObjectName(QStringLiteral("EditButton"));
    m_edit->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Edit, 16));
    m_edit->setAutoRaise(true);
    m_edit->setToolTip(qtTrId("FloorSelector_Edit_Tooltip"));
    m_edit->setAccessibleName(qtTrId("FloorSelector_Edit_Tooltip"));
    m_connections = new ConnectionNumber(this);
    m_systems = new SystemsNumber(this);
    grid->addWidget(m_thumbnail, 0, 0, 1, 5);
    grid->addWidget(m_progress, 1, 0, 1, 5);
    grid->addWidget(icon, 2, 0);
    grid->addWidget(m_name, 2, 1);
    grid->addWidget(m_connections, 2, 2);
    grid->addWidget(m_systems, 2, 3);
    grid->addWidget(m_edit, 2, 4);
    grid->setColumnStretch(1, 1);
    connect(m_edit, &QToolButton::clicked, this, [this] { Q_EMIT EditRequested(this); });

    m_watch.push_back(m_entry->PropertyChanged.connect([this](const QString& name) {
        // The tile shows no element count; a count changes with every element added on the floor.
        if (name != QLatin1String(FloorViewModel::NumberOfElementsOnFloorProperty)
            && name != QLatin1String(FloorViewModel::NumberOfElementsOnFloorGermanStringProperty))
            refresh();
    }));
    m_watch.push_back(m_entry->Floor()->PropertyChanged.connect([this](const QString&) { refresh(); }));
    refresh();
}

FloorTile::~FloorTile() = default;

void FloorTile::SetCompact(bool compact)
{
    m_compact = compact;
    refresh();
}

void FloorTile::refresh()
{
    const bool selected = m_entry->IsSelected();
    const int border = m_entry->PreviewBorderThickness();
    // Every selection on the plan changes the tiles' counts; the frame and the picture are set again only when they
    // change (a style sheet re-polishes the tile, a thumbnail is a decode).
    const QString style = QStringLiteral("QFrame#FloorTile { border: %1px solid %2; border-radius: 4px; }")
                              .arg(border)
                              .arg(selected ? palette().color(QPalette::Highlight).name()
                                            : palette().color(QPalette::Mid).name());
    if (style != m_style) {
        m_style = style;
        setStyleSheet(style);
    }
    m_name->setText(m_entry->Floor()->ShortName());
    m_progress->setVisible(m_entry->Floor()->IsLoading());
    m_edit->setVisible(selected);
    m_connections->SetNumberOfConnections(m_entry->ConnectedElementsWithSelection());
    m_connections->setVisible(m_entry->ShowConnectedElementsNumber());
    m_systems->SetNumberOfSystems(m_entry->ElementsOnFloorInSelectedSystem());
    m_systems->setVisible(m_entry->ShowSystemsNumber());
    const auto thumbnail = m_entry->Thumbnail();
    if (!m_thumbnailShown || thumbnail != m_shownThumbnail) {
        m_thumbnailShown = true;
        m_shownThumbnail = thumbnail;
        QPixmap pixmap;
        if (thumbnail && !thumbnail->RawData().isEmpty())
            pixmap = QPixmap::fromImage(PictureDecoder::DecodeShown(thumbnail->RawData(), kThumbnail * 2));
        if (pixmap.isNull()) {
            m_thumbnail->setPixmap(QPixmap());
            m_thumbnail->setStyleSheet(QStringLiteral("background: palette(base);"));
        } else {
            m_thumbnail->setPixmap(pixmap.scaled(kThumbnail, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
    m_thumbnail->setVisible(!m_compact);
}

void FloorTile::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT Pressed(this);
    QFrame::mousePressEvent(event);
}

void FloorTile::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT EditRequested(this);
    QFrame::mouseDoubleClickEvent(event);
}

void FloorTile::contextMenuEvent(QContextMenuEvent* event)
{
    // The press selects the page, as a left press does, so the editing window opens on it.
    Q_EMIT Pressed(this);
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("FloorTileMenu"));
        m_editAction = m_menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Edit, 16),
                                         qtTrId("FloorSelector_Edit_Tooltip"));
        m_editAction->setObjectName(QStringLiteral("EditFloor"));
        connect(m_editAction, &QAction::triggered, this, [this] { Q_EMIT EditRequested(this); });
    }
    m_menu->popup(event->globalPos());
    event->accept();
}

} // namespace vanrik
