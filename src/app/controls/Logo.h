#pragma once

#include "data/model/VanrikColor.h"

#include <QList>
#include <QWidget>

#include <array>

class QLabel;

namespace vanrik {

class LogoCell;

// The brand mark: 7 x 7 coloured cells, optionally with the name below or beside it. Options grey the whole
// mark or the cells of the viewer variant; with EnableFun a pressed cell fades to its grey.
class Logo : public QWidget
{
    Q_OBJECT

public:
    struct Cell
    {
        VanrikColor color;
        bool viewer;
    };
    static constexpr int kSide = 7;
    static constexpr int kFadeMs = 400;
    static const std::array<Cell, kSide * kSide>& Cells();

    explicit Logo(QWidget* parent = nullptr);

    bool EnableFun() const { return m_enableFun; }
    void SetEnableFun(bool value);
    bool ShowViewerLogo() const { return m_showViewerLogo; }
    void SetShowViewerLogo(bool value);
    bool GrayScale() const { return m_grayScale; }
    void SetGrayScale(bool value);
    bool ShowName() const { return m_showName; }
    void SetShowName(bool value);
    bool ShowHorizontalName() const { return m_showHorizontalName; }
    void SetShowHorizontalName(bool value);

    // Replaces all 49 cells in their colours for the current options.
    void RenderLogo();
    // A press on a cell: fade it to its grey, or rebuild the mark when it is grey already.
    void Rect_PointerPressed(QObject* sender);

    QList<LogoCell*> CellWidgets() const { return m_cells; }
    QLabel* NameLabel() const { return m_name; }
    QLabel* HorizontalNameLabel() const { return m_horizontalName; }
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_grid = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_horizontalName = nullptr;
    QList<LogoCell*> m_cells;
    bool m_enableFun = false;
    bool m_showViewerLogo = false;
    bool m_grayScale = false;
    bool m_showName = true;
    bool m_showHorizontalName = false;
};

} // namespace vanrik
