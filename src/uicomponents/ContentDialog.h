#pragma once

#include "uicomponents/ContentDialogResult.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vanrik {

// A modal dialog with a title, a content (text or widget) and up to three buttons: primary, secondary and close.
// A button without text is not shown. It is shown with ShowAsync, which completes when it closes.
class ContentDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ContentDialog(QWidget* parent = nullptr);

    QString Title() const { return windowTitle(); }
    void SetTitle(const QString& title);
    // Text content; replaces a widget content.
    void SetContent(const QString& text);
    // Widget content; the dialog takes it over.
    void SetContent(QWidget* widget);
    QString ContentText() const;
    QWidget* ContentWidget() const { return m_contentWidget; }

    void SetPrimaryButtonText(const QString& text);
    void SetSecondaryButtonText(const QString& text);
    void SetCloseButtonText(const QString& text);
    void SetIsPrimaryButtonEnabled(bool enabled);
    void SetIsSecondaryButtonEnabled(bool enabled);
    void SetDefaultButton(ContentDialogButton button);
    ContentDialogButton DefaultButton() const { return m_defaultButton; }
    // A style sheet for the primary button; empty keeps the application's.
    void SetPrimaryButtonStyle(const QString& styleSheet);
    // The window the dialog belongs to.
    void SetRoot(QWidget* root);
    QWidget* Root() const { return m_root; }

    QPushButton* PrimaryButton() const { return m_primary; }
    QPushButton* SecondaryButton() const { return m_secondary; }
    QPushButton* CloseButton() const { return m_close; }

    // Opens the dialog window-modal to its root and completes with the way it was closed.
    QCoro::Task<int> ShowAsync();
    // Closes the dialog as if no button was pressed.
    void Hide();

private:
    QLabel* m_title;
    QLabel* m_text;
    QVBoxLayout* m_contentLayout;
    QPointer<QWidget> m_contentWidget;
    QPushButton* m_primary;
    QPushButton* m_secondary;
    QPushButton* m_close;
    QPointer<QWidget> m_root;
    ContentDialogButton m_defaultButton = ContentDialogButton::None;
};

} // namespace vanrik
