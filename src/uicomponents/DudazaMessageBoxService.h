#pragma once

#include "data/service/IMessageBoxService.h"
#include "uicomponents/ContentDialog.h"
#include "uicomponents/ContentDialogResult.h"
#include "uicomponents/QueuedMessage.h"

#include <QPointer>
#include <QWidget>
#include <deque>
#include <vector>

namespace vanrik {



// The one message-box service of the process. Each request becomes a fresh content dialog shown in one of the
// windows that registered: the one asked for, else the first registered. Plain messages asked for before any
// window registered wait in a queue; questions then fail. Used on the user-interface thread only.
class DudazaMessageBoxService : public IMessageBoxService
{
public:
    static constexpr const char* kDefaultTitle = "Hinweis";

    DudazaMessageBoxService();
    ~DudazaMessageBoxService() override;

    QCoro::Task<void> Show(QString message, NText title, QVariant content, std::optional<qint64> targetWindowId,
                           bool hideCurrent) override;
    QCoro::Task<MessageBoxResult> ShowOkCancel(QString message, NText title, NText primaryText, NText closeText,
                                               QVariant content, std::optional<qint64> targetWindowId,
                                               std::optional<MessageBoxStyleOptions> style, bool hideCurrent) override;
    QCoro::Task<MessageBoxResult> ShowYesNo(QString message, NText title, NText primaryText, NText closeText,
                                            QVariant content, std::optional<qint64> targetWindowId,
                                            std::optional<MessageBoxStyleOptions> style, bool hideCurrent) override;
    QCoro::Task<MessageBoxResult> ShowYesNoCancel(QString message, NText title, NText primaryText, NText secondaryText,
                                                  NText closeText, QVariant content,
                                                  std::optional<qint64> targetWindowId,
                                                  std::optional<MessageBoxStyleOptions> style,
                                                  bool hideCurrent) override;

    // Shows the dialog in the target window (or the first registered one); completes with how it closed.
    QCoro::Task<ContentDialogResult> ShowPopup(ContentDialog* dialog, std::optional<qint64> targetWindowId = std::nullopt,
                                               bool hideCurrent = false);
    // Registers (or re-registers) a window; completes once every queued message has been shown and closed.
    QCoro::Task<void> RegisterWindow(qint64 windowId, QWidget* root) override;
    // A window that goes away takes its registration with it.
    void UnregisterWindow(qint64 windowId) override;
    // Forgets every registered window; the queue and the open dialog stay.
    void ClearWindows();

    // A style sheet for the primary button from the colours; empty when no colour is given.
    static QString CreatePrimaryButtonStyle(const std::optional<MessageBoxStyleOptions>& style);

    ContentDialog* CurrentDialog() const { return m_currentDialog; }
    const std::deque<QueuedMessage>& Queue() const noexcept { return m_queue; }
    // The registered window ids, first registered first.
    std::vector<qint64> WindowIds() const;

    // Windows call this to register: only this service keeps windows; any other one is left alone.
    static QCoro::Task<void> RegisterThisWindow(IMessageBoxService& service, qint64 windowId, QWidget* root);

private:
    QCoro::Task<MessageBoxResult> ask(QString message, NText title, QString primaryText, QString secondaryText,
                                      QString closeText, ContentDialogButton defaultButton, QVariant content,
                                      std::optional<qint64> targetWindowId, std::optional<MessageBoxStyleOptions> style,
                                      bool hideCurrent, MessageBoxResult none, MessageBoxResult primary,
                                      MessageBoxResult secondary);
    QCoro::Task<ContentDialogResult> showOnce(QPointer<ContentDialog> dialog, std::optional<qint64> targetWindowId,
                                              bool hideCurrent);
    static void setContent(ContentDialog& dialog, const QString& message, const QVariant& content);
    QWidget* rootFor(std::optional<qint64> targetWindowId) const;

    QPointer<ContentDialog> m_currentDialog;
    std::deque<QueuedMessage> m_queue;
    std::vector<std::pair<qint64, QPointer<QWidget>>> m_windows;
};

} // namespace vanrik
