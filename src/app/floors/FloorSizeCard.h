#pragma once

#include <QWidget>
#include <memory>

class QLabel;

namespace vanrik {

class ElidedLabel;
class FloorSizeViewModel;

// One floor of the size comparison: its paper drawn to the comparison's scale (the chosen size filled, the
// previous one dashed), its name and its size below. The card is as wide as its box or its size text; a longer
// name is cut with "…" and shown whole in its tool tip.
class FloorSizeCard : public QWidget
{
    Q_OBJECT
public:
    explicit FloorSizeCard(std::shared_ptr<const FloorSizeViewModel> item, QWidget* parent = nullptr);

    const std::shared_ptr<const FloorSizeViewModel>& Item() const noexcept { return m_item; }
    ElidedLabel* NameText() const { return m_name; }
    QLabel* SizeText() const { return m_size; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintPaper();

    std::shared_ptr<const FloorSizeViewModel> m_item;
    QWidget* m_paper;
    ElidedLabel* m_name;
    QLabel* m_size;
};

} // namespace vanrik
