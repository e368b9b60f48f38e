#pragma once

#include <QFrame>
#include <QPointer>
#include <QPushButton>

class QLabel;
class QToolButton;

namespace vanrik {

// An inline notification strip above a page's content: title, message, severity, an optional action button and
// a close button. Stays open until the user or a caller closes it.
class InfoBar : public QFrame
{
    Q_OBJECT
public:
    enum class Severity { Informational = 0, Success = 1, Warning = 2, Error = 3 };

    explicit InfoBar(QWidget* parent = nullptr);

    QString Title() const;
    void SetTitle(const QString& title);
    QString Message() const;
    void SetMessage(const QString& message);
    vanrik::InfoBar::Severity GetSeverity() const { return m_severity; }
    void SetSeverity(vanrik::InfoBar::Severity severity);
    bool IsOpen() const { return m_open; }
    // Closing an open bar raises Closed.
    void SetIsOpen(bool open);
    // The bar takes the button; a previous one is deleted.
    QPushButton* ActionButton() const { return m_actionButton; }
    void SetActionButton(QPushButton* button);
    QToolButton* CloseButton() const { return m_close; }

Q_SIGNALS:
    void Closed();

private:
    void applySeverity();

    QLabel* m_title;
    QLabel* m_message;
    QToolButton* m_close;
    QPointer<QPushButton> m_actionButton;
    Severity m_severity = Severity::Informational;
    bool m_open = false;
};

} // namespace vanrik
