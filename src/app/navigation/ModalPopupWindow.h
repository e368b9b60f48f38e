#pragma once

#include "app/services/IOverlayHost.h"
#include "app/navigation/PageType.h"
#include "data/model/VanrikColor.h"
#include "utility/ObservableObject.h"
#include "utility/Signal.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <any>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace vanrik {

class Frame;

// A modal panel over a page: a dimmed layer that covers its host panel (and follows its size), and on it
// a box with a title bar (back, maximize, close) around a frame that shows pages or a fixed piece of
// content. Escape goes back in the frame, else closes the pop-up.
class ModalPopupWindow : public QWidget, public IModalPopup, public ObservableObject
{
    Q_OBJECT
public:
    static constexpr int kTitleBarHeight = 30;
    static constexpr auto kDefaultTitleBarColor = u"#202020FF";

    explicit ModalPopupWindow(QWidget* host);
    ~ModalPopupWindow() override;

    QString WindowTitle() const { return m_windowTitle; }
    void SetWindowTitle(const QString& title);
    QWidget* WindowContent() const { return m_content; }
    // The pop-up takes the content as its child.
    void SetWindowContent(QWidget* content);
    bool InLargeWindowMode() const { return m_largeMode; }
    void SetInLargeWindowMode(bool value);
    QMargins InnerMargin() const { return m_innerMargin; }
    void SetInnerMargin(QMargins margin);
    VanrikColor TitelBarColor() const { return m_titleBarColor; }
    void SetTitelBarColor(VanrikColor color);
    bool DisableClosing() const override { return m_disableClosing; }
    void SetDisableClosing(bool value) override;
    bool CanMaximizePopUp() const { return m_canMaximize; }
    void SetCanMaximizePopUp(bool value);
    // The content is a frame that can go back.
    bool IsBackButtonVisible() const;
    bool HasTitleBar() const;
    // The box, title bar included.
    QWidget* Box() const { return m_box; }

    // Removes the pop-up from its host panel; it is deleted once the current event has run.
    void CloseOverlay();
    // Fixes the box to the content size plus the title bar.
    void SetContentSize(int width, int height);
    // Back in the content frame when it can, else CloseOverlay (the back button).
    void GoBack();

    // The nearest pop-up around the widget (the widget itself included), or null.
    static ModalPopupWindow* Enclosing(QWidget* element);
    static void SetTitle(QWidget* element, const QString& title);
    static void GoBackOrClose(QWidget* element);
    static void CloseParentOverlay(QWidget* element);
    static bool NavigateWindow(QWidget* element, const PageType& type, std::any parameter);
    template <typename T>
    static bool NavigateWindow(QWidget* element, std::any parameter)
    {
        return NavigateWindow(element, PageType::Of<T>(), std::move(parameter));
    }

Q_SIGNALS:
    void Closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Frame* contentFrame() const;
    void updateTitleBar();
    void updateBoxGeometry();
    void updateButtons();
    void followFrame();

    QString m_windowTitle;
    QPointer<QWidget> m_content;
    bool m_largeMode = false;
    QMargins m_innerMargin;
    VanrikColor m_titleBarColor;
    bool m_disableClosing = false;
    bool m_canMaximize = true;
    bool m_closed = false;
    QSize m_fixedContentSize;

    QWidget* m_box;
    QWidget* m_titleBar;
    QToolButton* m_backButton;
    QLabel* m_titleLabel;
    QToolButton* m_maximizeButton;
    QToolButton* m_closeButton;
    QWidget* m_contentArea;
    QVBoxLayout* m_contentLayout;
    ScopedConnection m_navigating;
    ScopedConnection m_navigated;
};

} // namespace vanrik
