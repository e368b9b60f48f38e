#include "app/comments/ImportCommentsPage.h"

#include "app/AppServices.h"
#include "app/controls/DragAndDropHelper.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/services/IFilePickerBackend.h"
#include "app/services/VanrikFileOpenPicker.h"
#include "app/navigation/IWindowIdAware.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/model/CommonStringFormatters.h"
#include "data/service/IImportExportComments.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/ImportExportComments.h"
#include "utility/FireAndForget.h"
#include "utility/PoolWork.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

namespace {

constexpr qsizetype kExtensionLength = 16; // ".vanrik-comments"


bool isCommentsFile(const QString& path)
{
    return path.endsWith(QLatin1String(ImportCommentsPage::kExtension), Qt::CaseInsensitive);
}

QLabel* numberLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    return label;
}

} // namespace

ImportCommentsPage::ImportCommentsPage(QWidget* parent)
    : ImportCommentsPage(AppServices::Get<IImportExportComments>(), AppServices::Get<IMessageBoxService>(),
                         AppServices::Get<IFilePickerBackend>(), parent)
{
}

ImportCommentsPage::ImportCommentsPage(std::shared_ptr<IImportExportComments> exchange,
                                       std::shared_ptr<IMessageBoxService> messages,
                                       std::shared_ptr<IFilePickerBackend> pickers, QWidget* parent)
    : Page(parent), m_exchange(std::move(exchange)), m_messages(std::move(messages)), m_pickers(std::move(pickers))
{
    setObjectName(QStringLiteral("ImportCommentsPage"));
    setAcceptDrops(true);
    build();
    refresh();
    connect(this, &Page::Loaded, this, [this] { ModalPopupWindow::SetTitle(this, qtTrId("ImportCommentsPage_WindowTitle")); });
    connect(this, &Page::Unloaded, this, [this] {
        m_copy.reset();
        ++m_copyNumber;
    });
}

ImportCommentsPage::~ImportCommentsPage()
{
    *m_alive = false;
}

QString ImportCommentsPage::SplitFileExtension(const QString& name)
{
    return name.size() > kExtensionLength ? name.left(name.size() - kExtensionLength) : name;
}

bool ImportCommentsPage::NothingToImport() const
{
    return m_numberOfComments == 0 && m_numberOfWiringUpdates == 0 && m_numberOfDetailsUpdates == 0;
}

QString ImportCommentsPage::UnknownValuesText() const
{
    if (m_elementsWithUnknownValues.isEmpty())
        return QString();
    return CommonStringFormatters::FormatComposite(qtTrId("ImportCommentsPage_UnknownValuesFormat"),
                                                   {m_elementsWithUnknownValues.join(QStringLiteral(", "))});
}

QString ImportCommentsPage::PreviewTitle() const
{
    if (!m_fileName)
        return qtTrId("ImportCommentsPage_PreviewTitle");
    return CommonStringFormatters::FormatComposite(qtTrId("ImportCommentsPage_PreviewTitleFormat"), {*m_fileName});
}

std::optional<qint64> ImportCommentsPage::ParentWindowId() const
{
    return NearestWindowId(parentWidget());
}

void ImportCommentsPage::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);

    auto* intro = new QLabel(qtTrId("ImportCommentsPage_Intro"), this);
    intro->setObjectName(QStringLiteral("Intro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* fileRow = new QHBoxLayout();
    m_chooseFile = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::OpenFile),
                                   qtTrId("ImportCommentsPage_ChooseFile"), this);
    m_chooseFile->setObjectName(QStringLiteral("ChooseFileButton"));
    fileRow->addWidget(m_chooseFile);
    // Qt draws no caption on a drag: the page says what a drop will do.
    m_dragHint = new QLabel(qtTrId("ImportCommentsPage_DragCaption"), this);
    m_dragHint->setObjectName(QStringLiteral("DragHint"));
    m_dragHint->setStyleSheet(QStringLiteral("font-weight: 600;"));
    m_dragHint->setVisible(false);
    fileRow->addWidget(m_dragHint);
    fileRow->addStretch(1);
    layout->addLayout(fileRow);

    auto* preview = new QFrame(this);
    preview->setObjectName(QStringLiteral("PreviewArea"));
    preview->setFrameShape(QFrame::StyledPanel);
    m_preview = preview;
    auto* box = new QVBoxLayout(preview);
    auto* heading = new QHBoxLayout();
    m_previewTitle = new QLabel(preview);
    m_previewTitle->setObjectName(QStringLiteral("PreviewTitle"));
    m_previewTitle->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 14px;"));
    m_previewTitle->setWordWrap(true);
    heading->addWidget(m_previewTitle, 1);
    m_closePreview = new QToolButton(preview);
    m_closePreview->setObjectName(QStringLiteral("ClosePreview"));
    m_closePreview->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Cancel));
    m_closePreview->setToolTip(qtTrId("ImportCommentsPage_ClosePreview"));
    m_closePreview->setAutoRaise(true);
    heading->addWidget(m_closePreview, 0, Qt::AlignTop);
    box->addLayout(heading);

    auto* numbers = new QGridLayout();
    const std::pair<const char*, QLabel**> rows[] = {
        {"ImportCommentsPage_Comments", &m_commentsNumber},
        {"ImportCommentsPage_WiringUpdates", &m_wiringNumber},
        {"ImportCommentsPage_DetailsUpdates", &m_detailsNumber},
    };
    int row = 0;
    for (const auto& [key, label] : rows) {
        numbers->addWidget(new QLabel(qtTrId(key), preview), row, 0);
        *label = numberLabel(preview, QString::fromLatin1(key).section(u'_', 1) + QStringLiteral("Number"));
        numbers->addWidget(*label, row, 1);
        ++row;
    }
    numbers->setColumnStretch(0, 1);
    box->addLayout(numbers);
    m_nothingHint = new QLabel(qtTrId("ImportCommentsPage_NothingToImport"), preview);
    m_nothingHint->setObjectName(QStringLiteral("NothingToImport"));
    m_nothingHint->setWordWrap(true);
    m_nothingHint->setStyleSheet(QStringLiteral("font-style: italic;"));
    box->addWidget(m_nothingHint);
    m_unknownValuesHint = new QLabel(preview);
    m_unknownValuesHint->setObjectName(QStringLiteral("UnknownValuesHint"));
    m_unknownValuesHint->setWordWrap(true);
    box->addWidget(m_unknownValuesHint);
    layout->addWidget(preview);
    layout->addStretch(1);

    // How far an import is: it writes everything as one unit, which can take a moment for thousands of comments.
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ImportProgress"));
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(true);
    m_progress->setFormat(QStringLiteral("%p %"));
    m_progress->setVisible(false);
    layout->addWidget(m_progress);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_import = new QPushButton(qtTrId("ImportCommentsPage_Import"), this);
    m_import->setObjectName(QStringLiteral("ImportButton"));
    m_import->setDefault(true);
    m_cancel = new QPushButton(qtTrId("ImportCommentsPage_Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(m_import);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_chooseFile, &QPushButton::clicked, this, [this] { fireAndForget(pickFile()); });
    connect(m_import, &QPushButton::clicked, this, [this] { fireAndForget(StartImport()); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { ModalPopupWindow::GoBackOrClose(this); });
    connect(m_closePreview, &QToolButton::clicked, this, [this] {
        m_copy.reset();
        ++m_copyNumber;
        resetPreview();
    });
}

void ImportCommentsPage::refresh()
{
    m_previewTitle->setText(PreviewTitle());
    m_commentsNumber->setText(QString::number(m_numberOfComments));
    m_wiringNumber->setText(QString::number(m_numberOfWiringUpdates));
    m_detailsNumber->setText(QString::number(m_numberOfDetailsUpdates));
    m_preview->setVisible(m_showPreview);
    m_nothingHint->setVisible(NothingToImport());
    m_unknownValuesHint->setText(UnknownValuesText());
    m_unknownValuesHint->setVisible(!m_elementsWithUnknownValues.isEmpty());
    m_import->setEnabled(m_canStartImport && !m_busy);
    m_chooseFile->setEnabled(!m_busy);
    m_progress->setVisible(m_importing);
}

void ImportCommentsPage::resetPreview()
{
    m_fileName.reset();
    m_canStartImport = false;
    m_showPreview = false;
    m_numberOfComments = 0;
    m_numberOfWiringUpdates = 0;
    m_numberOfDetailsUpdates = 0;
    m_elementsWithUnknownValues.clear();
    refresh();
}

QCoro::Task<void> ImportCommentsPage::pickFile()
{
    if (!m_pickers || m_busy)
        co_return;
    std::shared_ptr<bool> alive = m_alive;
    VanrikFileOpenPicker picker(m_pickers, window());
    picker.Request().openExtensions = {QString::fromLatin1(kExtension)};
    picker.Request().startFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    picker.Request().listView = true;
    auto pick = picker.PickSingleFileAsync();
    const std::optional<QString> path = co_await std::move(pick);
    if (!*alive || !path)
        co_return;
    auto load = LoadFile(*path);
    co_await std::move(load);
}

QCoro::Task<void> ImportCommentsPage::LoadFile(QString path)
{
    if (m_busy)
        co_return;
    std::shared_ptr<bool> alive = m_alive;
    const quint64 number = ++m_copyNumber;
    m_busy = true;
    refresh();
    // Read on a worker: a building's file is large, and its disk may be slow or far away.
    auto reading = PoolWork::Run([path] {
        QFile file(path);
        // An unreadable file is an empty copy: the exchange refuses it with its message.
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.read(ImportExportComments::kMaxFileSize + 1); // more than that is refused unread anyway
        return bytes;
    });
    QByteArray bytes = co_await std::move(reading);
    if (!*alive)
        co_return;
    m_busy = false;
    if (number != m_copyNumber) {
        refresh();
        co_return;
    }
    m_fileName = SplitFileExtension(QFileInfo(path).fileName());
    m_copy = std::move(bytes);
    refresh();
    auto preview = makePreview();
    co_await std::move(preview);
}

QCoro::Task<std::optional<ImportResult>> ImportCommentsPage::readCopy(bool preview)
{
    std::shared_ptr<bool> alive = m_alive;
    std::shared_ptr<IImportExportComments> exchange = m_exchange;
    // The exchange reads its own copy: the page's may be replaced or dropped meanwhile.
    QByteArray bytes = *m_copy;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    m_busy = true;
    m_importing = !preview;
    m_progress->setValue(0);
    refresh();
    std::function<void(double)> progress;
    if (!preview)
        progress = [this, alive](double value) {
            if (*alive)
                m_progress->setValue(int(value * 1000 + 0.5));
        };
    auto load = exchange->LoadFile(buffer, preview, std::move(progress));
    const ImportResult result = co_await std::move(load);
    if (!*alive)
        co_return std::nullopt;
    m_busy = false;
    m_importing = false;
    refresh();
    co_return result;
}

QCoro::Task<void> ImportCommentsPage::makePreview()
{
    if (!m_copy || !m_exchange)
        co_return;
    std::shared_ptr<bool> alive = m_alive;
    std::shared_ptr<IMessageBoxService> messages = m_messages;
    const quint64 number = m_copyNumber;
    auto read = readCopy(true);
    const std::optional<ImportResult> outcome = co_await std::move(read);
    // Closed or replaced meanwhile: this preview is of a copy that is gone.
    if (!outcome || number != m_copyNumber)
        co_return;
    const ImportResult& result = *outcome;
    if (result.ErrorOccurred) {
        resetPreview();
        if (messages) {
            auto show = messages->Show(qtTrId("ImportCommentsPage_LoadErrorFormat") + result.ErrorMessage.value_or(QString()),
                                       std::nullopt, {}, ParentWindowId());
            co_await std::move(show);
        }
        if (*alive)
            resetPreview();
        co_return;
    }
    m_canStartImport = result.NumberOfCommentsLoaded > 0 || result.NumberOfConnectedByWiringUpdates > 0
                       || result.NumberOfConnectedByUpdates > 0;
    m_showPreview = true;
    m_numberOfComments = result.NumberOfCommentsLoaded;
    m_numberOfWiringUpdates = result.NumberOfConnectedByWiringUpdates;
    m_numberOfDetailsUpdates = result.NumberOfConnectedByUpdates;
    m_elementsWithUnknownValues = result.ElementsWithUnknownValues;
    refresh();
}

QCoro::Task<void> ImportCommentsPage::StartImport()
{
    if (!m_copy || !m_exchange || m_busy)
        co_return;
    std::shared_ptr<bool> alive = m_alive;
    std::shared_ptr<IMessageBoxService> messages = m_messages;
    auto read = readCopy(false);
    const std::optional<ImportResult> outcome = co_await std::move(read);
    if (!outcome)
        co_return;
    const ImportResult& result = *outcome;
    if (result.ErrorOccurred) {
        if (messages) {
            auto show = messages->Show(qtTrId("ImportCommentsPage_ImportErrorFormat") + result.ErrorMessage.value_or(QString()));
            co_await std::move(show);
        }
        if (!*alive)
            co_return;
        resetPreview();
        m_copy.reset();
        ++m_copyNumber;
        co_return;
    }
    if (messages) {
        // The rest came in; the planner hears which elements kept their values.
        m_elementsWithUnknownValues = result.ElementsWithUnknownValues;
        QString message = qtTrId("ImportCommentsPage_ImportSuccess");
        if (const QString unknown = UnknownValuesText(); !unknown.isEmpty())
            message += QStringLiteral("\n\n") + unknown;
        auto show = messages->Show(message, qtTrId("ImportCommentsPage_ImportSuccessTitle"));
        co_await std::move(show);
    }
    if (*alive)
        ModalPopupWindow::GoBackOrClose(this);
}

void ImportCommentsPage::dragEnterEvent(QDragEnterEvent* event)
{
    if (!m_busy && isCommentsFile(DragAndDropHelper::FirstLocalFile(event->mimeData()))) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        m_dragHint->setVisible(true);
    } else {
        event->ignore();
    }
}

void ImportCommentsPage::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_busy && isCommentsFile(DragAndDropHelper::FirstLocalFile(event->mimeData()))) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ImportCommentsPage::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_dragHint->setVisible(false);
    Page::dragLeaveEvent(event);
}

void ImportCommentsPage::dropEvent(QDropEvent* event)
{
    m_dragHint->setVisible(false);
    const QString path = DragAndDropHelper::FirstLocalFile(event->mimeData());
    // The extension was judged on the way in; only an accepted drag ends here.
    if (path.isEmpty() || m_busy)
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    fireAndForget(LoadFile(path));
}

} // namespace vanrik
