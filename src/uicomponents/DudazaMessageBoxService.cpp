#include "uicomponents/DudazaMessageBoxService.h"

#include "uicomponents/ContentDialog.h"
#include "utility/Errors.h"
#include "utility/NotImplementedError.h"

#include <QPushButton>

namespace vanrik {

namespace {

const QString kOk = QStringLiteral("OK");
const QString kCancel = QStringLiteral("Abbrechen");
const QString kYes = QStringLiteral("Ja");
const QString kNo = QStringLiteral("Nein");

ContentDialogButton styleDefaultDialogButton(MessageBoxStyleOptions::Button button)
{
    switch (button) {
    case MessageBoxStyleOptions::Button::Primary: return ContentDialogButton::Primary;
    case MessageBoxStyleOptions::Button::Secondary: return ContentDialogButton::Secondary;
    case MessageBoxStyleOptions::Button::Close: return ContentDialogButton::Close;
    }
    return ContentDialogButton::None;
}

QString titleOrDefault(const NText& title)
{
    return title.value_or(QString::fromLatin1(DudazaMessageBoxService::kDefaultTitle));
}

QString rgba(const VanrikColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.R).arg(c.G).arg(c.B).arg(c.A);
}

} // namespace

DudazaMessageBoxService::DudazaMessageBoxService() = default;
DudazaMessageBoxService::~DudazaMessageBoxService() = default;

std::vector<qint64> DudazaMessageBoxService::WindowIds() const
{
    std::vector<qint64> ids;
    for (const auto& [id, root] : m_windows)
        ids.push_back(id);
    return ids;
}

QWidget* DudazaMessageBoxService::rootFor(std::optional<qint64> targetWindowId) const
{
    if (targetWindowId) {
        for (const auto& [id, root] : m_windows)
            if (id == *targetWindowId)
                return root;
    }
    return m_windows.empty() ? nullptr : m_windows.front().second.data();
}

void DudazaMessageBoxService::setContent(ContentDialog& dialog, const QString& message, const QVariant& content)
{
    if (auto* widget = qobject_cast<QWidget*>(content.value<QObject*>()))
        dialog.SetContent(widget);
    else if (content.metaType() == QMetaType::fromType<QString>())
        dialog.SetContent(content.toString());
    else
        dialog.SetContent(message);
}

QString DudazaMessageBoxService::CreatePrimaryButtonStyle(const std::optional<MessageBoxStyleOptions>& style)
{
    if (!style || style->IsEmpty())
        return QString();
    QString rules;
    if (style->PrimaryButtonBackgroundColor)
        rules += QStringLiteral("background-color: %1;").arg(rgba(*style->PrimaryButtonBackgroundColor));
    if (style->PrimaryButtonForegroundColor)
        rules += QStringLiteral("color: %1;").arg(rgba(*style->PrimaryButtonForegroundColor));
    return QStringLiteral("QPushButton { %1 }").arg(rules);
}

QCoro::Task<void> DudazaMessageBoxService::Show(QString message, NText title, QVariant content,
                                                std::optional<qint64> targetWindowId, bool hideCurrent)
{
    const QString shownTitle = titleOrDefault(title);
    if (m_windows.empty()) {
        m_queue.push_back(QueuedMessage{message, shownTitle});
        co_return;
    }
    QPointer<ContentDialog> dialog = new ContentDialog();
    dialog->SetTitle(shownTitle);
    setContent(*dialog, message, content);
    dialog->SetDefaultButton(ContentDialogButton::Close);
    dialog->SetCloseButtonText(kOk);
    co_await showOnce(dialog, targetWindowId, hideCurrent);
}

QCoro::Task<MessageBoxResult> DudazaMessageBoxService::ShowOkCancel(QString message, NText title, NText primaryText,
                                                                    NText closeText, QVariant content,
                                                                    std::optional<qint64> targetWindowId,
                                                                    std::optional<MessageBoxStyleOptions> style,
                                                                    bool hideCurrent)
{
    co_return co_await ask(std::move(message), std::move(title), primaryText.value_or(kOk), QString(),
                           closeText.value_or(kCancel), ContentDialogButton::Primary, std::move(content),
                           targetWindowId, std::move(style), hideCurrent, MessageBoxResult::Cancel,
                           MessageBoxResult::OK, MessageBoxResult::Cancel);
}

QCoro::Task<MessageBoxResult> DudazaMessageBoxService::ShowYesNo(QString message, NText title, NText primaryText,
                                                                 NText closeText, QVariant content,
                                                                 std::optional<qint64> targetWindowId,
                                                                 std::optional<MessageBoxStyleOptions> style,
                                                                 bool hideCurrent)
{
    co_return co_await ask(std::move(message), std::move(title), primaryText.value_or(kYes), QString(),
                           closeText.value_or(kNo), ContentDialogButton::None, std::move(content), targetWindowId,
                           std::move(style), hideCurrent, MessageBoxResult::No, MessageBoxResult::Yes,
                           MessageBoxResult::No);
}

QCoro::Task<MessageBoxResult> DudazaMessageBoxService::ShowYesNoCancel(QString message, NText title, NText primaryText,
                                                                       NText secondaryText, NText closeText,
                                                                       QVariant content,
                                                                       std::optional<qint64> targetWindowId,
                                                                       std::optional<MessageBoxStyleOptions> style,
                                                                       bool hideCurrent)
{
    co_return co_await ask(std::move(message), std::move(title), primaryText.value_or(kYes),
                           secondaryText.value_or(kNo), closeText.value_or(kCancel), ContentDialogButton::None,
                           std::move(content), targetWindowId, std::move(style), hideCurrent, MessageBoxResult::Cancel,
                           MessageBoxResult::Yes, MessageBoxResult::No);
}

QCoro::Task<MessageBoxResult> DudazaMessageBoxService::ask(QString message, NText title, QString primaryText,
                                                           QString secondaryText, QString closeText,
                                                           ContentDialogButton defaultButton, QVariant content,
                                                           std::optional<qint64> targetWindowId,
                                                           std::optional<MessageBoxStyleOptions> style,
                                                           bool hideCurrent, MessageBoxResult none,
                                                           MessageBoxResult primary, MessageBoxResult secondary)
{
    const QString shownTitle = titleOrDefault(title);
    // Questions are never queued: nobody would be there to answer.
    if (m_windows.empty())
        throw InvalidOperationError(QStringLiteral("Need to register Window first to show messages"));
    QPointer<ContentDialog> dialog = new ContentDialog();
    dialog->SetTitle(shownTitle);
    setContent(*dialog, message, content);
    dialog->SetPrimaryButtonText(primaryText);
    dialog->SetIsPrimaryButtonEnabled(true);
    if (!secondaryText.isEmpty()) {
        dialog->SetSecondaryButtonText(secondaryText);
        dialog->SetIsSecondaryButtonEnabled(true);
    }
    dialog->SetCloseButtonText(closeText);
    dialog->SetDefaultButton(style && style->DefaultButton ? styleDefaultDialogButton(*style->DefaultButton) : defaultButton);
    const QString buttonStyle = CreatePrimaryButtonStyle(style);
    if (!buttonStyle.isEmpty())
        dialog->SetPrimaryButtonStyle(buttonStyle);
    const ContentDialogResult result = co_await showOnce(dialog, targetWindowId, hideCurrent);
    switch (result) {
    case ContentDialogResult::None: co_return none;
    case ContentDialogResult::Primary: co_return primary;
    case ContentDialogResult::Secondary: co_return secondary;
    }
    throw NotImplementedError(QStringLiteral("Unknown dialog result %1.").arg(int(result)));
}

QCoro::Task<ContentDialogResult> DudazaMessageBoxService::showOnce(QPointer<ContentDialog> dialog,
                                                                   std::optional<qint64> targetWindowId,
                                                                   bool hideCurrent)
{
    // The service's own dialogs go once they are closed, also when showing failed.
    std::exception_ptr failure;
    ContentDialogResult result = ContentDialogResult::None;
    try {
        result = co_await ShowPopup(dialog, targetWindowId, hideCurrent);
    } catch (...) {
        failure = std::current_exception();
    }
    if (dialog)
        dialog->deleteLater();
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

QCoro::Task<ContentDialogResult> DudazaMessageBoxService::ShowPopup(ContentDialog* dialog,
                                                                    std::optional<qint64> targetWindowId,
                                                                    bool hideCurrent)
{
    if (!dialog)
        throw ArgumentNullError(QStringLiteral("dialog"));
    dialog->SetRoot(rootFor(targetWindowId));
    if (hideCurrent && m_currentDialog) {
        ContentDialog* open = m_currentDialog;
        m_currentDialog = nullptr;
        open->Hide();
    }
    m_currentDialog = dialog;
    const int result = co_await dialog->ShowAsync();
    // A dialog hidden by the hide flag resumes after its successor became current: that one stays current.
    if (m_currentDialog == dialog)
        m_currentDialog = nullptr;
    co_return ContentDialogResult(result);
}

QCoro::Task<void> DudazaMessageBoxService::RegisterWindow(qint64 windowId, QWidget* root)
{
    if (!root)
        throw ArgumentNullError(QStringLiteral("root"));
    bool replaced = false;
    for (auto& [id, window] : m_windows) {
        if (id == windowId) {
            window = root;
            replaced = true;
        }
    }
    if (!replaced)
        m_windows.emplace_back(windowId, root);
    while (!m_queue.empty()) {
        const QueuedMessage next = m_queue.front();
        m_queue.pop_front();
        co_await Show(next.Message, next.Title, {}, std::nullopt, false);
    }
}

void DudazaMessageBoxService::ClearWindows() { m_windows.clear(); }

void DudazaMessageBoxService::UnregisterWindow(qint64 windowId)
{
    std::erase_if(m_windows, [windowId](const auto& entry) { return entry.first == windowId; });
}

QCoro::Task<void> DudazaMessageBoxService::RegisterThisWindow(IMessageBoxService& service, qint64 windowId, QWidget* root)
{
    if (auto* dudaza = dynamic_cast<DudazaMessageBoxService*>(&service))
        co_await dudaza->RegisterWindow(windowId, root);
}

} // namespace vanrik
