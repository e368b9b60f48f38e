#include "app/controls/Logo.h"

#include "app/controls/LogoCell.h"
#include "utility/Errors.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QShowEvent>

namespace vanrik {

namespace {

// Lays its cells out as a centred square of 7 x 7 equal cells with a small gap.
class CellGrid : public QWidget
{
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return QSize(84, 84); }
    QSize minimumSizeHint() const override { return QSize(14, 14); }

    void arrange()
    {
        const auto cells = findChildren<LogoCell*>(Qt::FindDirectChildrenOnly);
        const qreal side = std::min(width(), height());
        const qreal pitch = side / Logo::kSide;
        const qreal gap = pitch * 0.12;
        const qreal x0 = (width() - side) / 2;
        const qreal y0 = (height() - side) / 2;
        int i = 0;
        for (LogoCell* cell : cells) {
            if (cell->property("dropped").toBool())
                continue;
            const int row = i / Logo::kSide;
            const int column = i % Logo::kSide;
            cell->setGeometry(QRectF(x0 + column * pitch + gap / 2, y0 + row * pitch + gap / 2, pitch - gap, pitch - gap)
                                  .toRect());
            ++i;
        }
    }

protected:
    void resizeEvent(QResizeEvent*) override { arrange(); }
};

VanrikColor c(const char* text)
{
    return VanrikColor::FromString(QString::fromLatin1(text), 255);
}

std::array<Logo::Cell, Logo::kSide * Logo::kSide> buildCells()
{
    // A warm diagonal from dark red at the top left to pale sand at the bottom right; the viewer variant is
    // the V in the middle of the mark.
    const VanrikColor palette[] = {c("#AA1D2E"), c("#BE1D2C"), c("#ED1B24"), c("#EF4136"), c("#F25A29"),
                                   c("#F7941D"), c("#F8BD55"), c("#F8CA7C"), c("#FFE2AA"), c("#FEE9CC")};
    auto isViewer = [](int r, int col) {
        if (r < 1 || r > 5)
            return false;
        const int inset = (r - 1) / 2;
        return col == 1 + inset || col == 5 - inset;
    };
    std::array<Logo::Cell, Logo::kSide * Logo::kSide> cells{};
    for (int r = 0; r < Logo::kSide; ++r) {
        for (int col = 0; col < Logo::kSide; ++col)
            cells[std::size_t(r * Logo::kSide + col)] = {palette[(r + col) * 9 / 12], isViewer(r, col)};
    }
    return cells;
}

} // namespace

const std::array<Logo::Cell, Logo::kSide * Logo::kSide>& Logo::Cells()
{
    static const auto cells = buildCells();
    return cells;
}

Logo::Logo(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new CellGrid(this);
    m_grid->setObjectName(QStringLiteral("CellGrid"));
    m_grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_grid, 0, 0);
    m_horizontalName = new QLabel(QStringLiteral("Vanrik"), this);
    m_horizontalName->setObjectName(QStringLiteral("HorizontalName"));
    QFont big = m_horizontalName->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    m_horizontalName->setFont(big);
    layout->addWidget(m_horizontalName, 0, 1, Qt::AlignVCenter);
    m_name = new QLabel(QStringLiteral("Vanrik"), this);
    m_name->setObjectName(QStringLiteral("Name"));
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    layout->addWidget(m_name, 1, 0, Qt::AlignHCenter);
    m_name->setVisible(m_showName);
    m_horizontalName->setVisible(m_showHorizontalName);
}

QSize Logo::sizeHint() const
{
    return QWidget::sizeHint();
}

void Logo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        RenderLogo();
}

void Logo::SetEnableFun(bool value)
{
    m_enableFun = value;
    RenderLogo();
}

void Logo::SetShowViewerLogo(bool value)
{
    m_showViewerLogo = value;
    RenderLogo();
}

void Logo::SetGrayScale(bool value)
{
    m_grayScale = value;
    RenderLogo();
}

void Logo::SetShowName(bool value)
{
    m_showName = value;
    m_name->setVisible(value);
}

void Logo::SetShowHorizontalName(bool value)
{
    m_showHorizontalName = value;
    m_horizontalName->setVisible(value);
}

void Logo::RenderLogo()
{
    // The pressed cell may be the one being replaced, so old cells go once the event is done.
    for (LogoCell* old : m_cells) {
        old->setProperty("dropped", true);
        old->hide();
        old->deleteLater();
    }
    m_cells.clear();
    for (const Cell& cell : Cells()) {
        const bool grey = (cell.viewer && m_showViewerLogo) || m_grayScale;
        auto* rect = new LogoCell(grey ? cell.color.GrayscaleFilter() : cell.color, m_grid);
        rect->SetReactsToPresses(m_enableFun);
        if (m_enableFun)
            connect(rect, &LogoCell::Pressed, this, [this, rect] { Rect_PointerPressed(rect); });
        rect->show();
        m_cells.append(rect);
    }
    static_cast<CellGrid*>(m_grid)->arrange();
}

void Logo::Rect_PointerPressed(QObject* sender)
{
    auto* rect = qobject_cast<LogoCell*>(sender);
    if (!rect)
        throw InvalidOperationError(QStringLiteral("Sender is not a rectangle."));
    const VanrikColor current = rect->Fill();
    const VanrikColor grey = current.GrayscaleFilter();
    if (current == grey)
        RenderLogo();
    rect->FadeTo(grey, kFadeMs);
}

} // namespace vanrik
