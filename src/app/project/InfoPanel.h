#pragma once

#include "utility/ObservableObject.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QStackedWidget;

namespace vanrik {

class IVanrikWebLauncher;
class InfoPanel;

// One panel of the info panel.
struct InfoPanelContent
{
    QString Title;
    QString Content;
    InfoPanel* Panel = nullptr;
};

// The maker's services for Quillet planners in four short panels: one shown at a time, pips under it that mark
// and switch the shown one, and a link that asks the maker for a call back. Each load, and each time the
// backstage shows it, it jumps to a random panel.
class InfoPanel : public QWidget, public ObservableObject
{
    Q_OBJECT
public:
    // Picks an index from 0 to n − 1.
    using RandomIndex = std::function<int(int n)>;

    // Without a launcher or address the panel takes the program's; without an address it offers no link.
    explicit InfoPanel(QWidget* parent = nullptr, std::shared_ptr<IVanrikWebLauncher> launcher = nullptr,
                       std::optional<QString> contactAddress = std::nullopt);
    ~InfoPanel() override;

    // A new list of the four panels on every read.
    QList<vanrik::InfoPanelContent> InfoPanelContent();
    bool SmallHeader() const { return m_smallHeader; }
    void SetSmallHeader(bool value);
    int SelectedInfoPanel() const { return m_selected; }
    void SetSelectedInfoPanel(int index);
    void SetRandomIndex(RandomIndex random) { m_random = std::move(random); }

    void GoToRandomPanel();
    // The flip view's previous and next.
    void Flip(int step);
    // Opens the call-back mail.
    void RequestCallBack();

    QStackedWidget* FlipView() const { return m_flipView; }
    QList<QAbstractButton*> Pips() const;
    QAbstractButton* CallBackLink() const { return m_link; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyHeaderStyle();

    std::shared_ptr<IVanrikWebLauncher> m_launcher;
    QString m_contactAddress;
    RandomIndex m_random;
    bool m_smallHeader = false;
    int m_selected = 0;
    bool m_loaded = false;
    QStackedWidget* m_flipView;
    QButtonGroup* m_pips;
    QList<QLabel*> m_headings;
    QAbstractButton* m_link;
};

} // namespace vanrik
