#pragma once

#include "data/model/Comment.h"
#include "data/service/IImportExportComments.h"
#include "utility/Errors.h"
#include "utility/ILogger.h"
#include "utility/NText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

class IClock;
class ICommentRepository;
class IDatabase;
class IDelay;
class IElementRepository;
class IPolicySettingsService;
class IProjectRepository;
class IVanrikAnalytics;
class PlanElement;
struct VanrikCommentsExport;
struct VanrikCommentsExportElement;

// A ciphertext that does not decrypt: wrong key, damaged or cut off.
VANRIK_DECLARE_ERROR(CryptographicError, VanrikError)

// Writes and reads comments exchange files: a header line, then the compact JSON body encrypted with AES-256-CBC
// (PKCS7). Key and initialisation vector come from the installation's configuration ("<32>#<16>"); every
// installation that exchanges files holds the same value. There is no authentication code, so the encryption
// keeps the body from casual reading only: a file is outside input and its whole body is checked before any of
// it is applied.
class ImportExportComments final : public IImportExportComments
{
public:
    using ImportResult = vanrik::ImportResult;
    // The installation's comments-exchange key text; none when it has none.
    using KeySource = std::function<NText()>;

    // Larger files are refused unread: a project's comments come nowhere near.
    static constexpr qint64 kMaxFileSize = qint64(64) * 1024 * 1024;
    static constexpr std::int32_t kVersion = 0;
    static constexpr const char* kKeyNotSet = "Comments-Import/Export-Key is not set correctly.";

    // The cipher of the exchange: one key and one initialisation vector for every file.
    struct Aes
    {
        QByteArray Key;
        QByteArray IV;
        QByteArray Encrypt(QByteArrayView plain) const;
        // CryptographicError when the ciphertext is not whole blocks or its padding is wrong.
        QByteArray Decrypt(QByteArrayView cipher) const;
    };

    // db, when given, is the project file the repositories write to: an import is then one unit of it. delay, when
    // given, lets the user interface have its turn (and show the progress) during a long import.
    ImportExportComments(std::shared_ptr<ICommentRepository> comments, std::shared_ptr<IElementRepository> elements,
                         std::shared_ptr<IProjectRepository> project, std::shared_ptr<ILogger> logger, KeySource key,
                         std::shared_ptr<IPolicySettingsService> policies = nullptr,
                         std::shared_ptr<IVanrikAnalytics> analytics = nullptr, std::shared_ptr<IClock> clock = nullptr,
                         std::shared_ptr<IDatabase> db = nullptr, std::shared_ptr<IDelay> delay = nullptr);

    // "vanrik-comment;version=0\n".
    const QByteArray& Header() const noexcept { return m_header; }

    QCoro::Task<void> SaveFile(QIODevice& device) override;
    QCoro::Task<ImportResult> LoadFile(QIODevice& file, bool preview, std::function<void(double)> progress = {}) override;
    bool KeyIsSet() const override;

    // Writes the header and the encrypted body; builds the cipher first, so a bad key writes nothing.
    QCoro::Task<void> EncryptAndSaveToFileAsync(QIODevice& device, QByteArray body);
    // The plain body after a matching header; none when the header differs. Reads and decrypts on a worker.
    QCoro::Task<std::optional<QByteArray>> DecryptFromFileAsync(QIODevice& device);
    // InvalidOperationError kKeyNotSet unless the key splits at "#" into exactly a 32-byte and a 16-byte piece.
    Aes CreateAES() const;

    // One element record's connection details and wiring type to take over.
    struct ElementUpdate
    {
        std::shared_ptr<PlanElement> Element;
        const VanrikCommentsExportElement* Record = nullptr;
        bool Details = false;
        bool Wiring = false;
    };

private:
    ImportResult invalid() const;
    // What DecryptFromFileAsync does, on the calling thread and without logging.
    std::optional<QByteArray> decryptFrom(QIODevice& device) const;
    // Adds the comments and takes the element values over as one unit; on a failure everything is taken back and
    // the failure passes on.
    QCoro::Task<void> apply(std::vector<CommentPtr> comments, std::vector<ElementUpdate> updates, ImportResult& result,
                            std::function<void(double)> progress);
    // Null when the body may be applied; otherwise the reason (for the log).
    static QString validate(VanrikCommentsExport& body);
    void track(const QString& name) const;

    std::shared_ptr<ICommentRepository> m_comments;
    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IProjectRepository> m_project;
    std::shared_ptr<ILogger> m_logger;
    KeySource m_key;
    std::shared_ptr<IPolicySettingsService> m_policies;
    std::shared_ptr<IVanrikAnalytics> m_analytics;
    std::shared_ptr<IClock> m_clock;
    std::shared_ptr<IDatabase> m_db;
    std::shared_ptr<IDelay> m_delay;
    QByteArray m_header;
};

} // namespace vanrik
