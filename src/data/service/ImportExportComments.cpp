#include "data/service/ImportExportComments.h"

#include "data/json/JsonDocument.h"
#include "data/json/VanrikCommentsExportContract.h"
#include "data/model/PlanElement.h"
#include "data/model/Project.h"
#include "data/model/VanrikCommentsExport.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/ProjectWriteUnit.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/comments/CommentTokenText.h"
#include "platform/IPolicySettingsService.h"
#include "utility/Guid.h"
#include "utility/IClock.h"
#include "utility/IDelay.h"
#include "utility/PoolWork.h"
#include "utility/TypeNames.h"

#include <QDateTime>
#include <QIODevice>
#include <QScopeGuard>
#include <QSet>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <unordered_map>

namespace vanrik {

namespace {

constexpr int kKeySize = 32;
constexpr int kBlockSize = 16;
// The longest header line worth reading: "vanrik-comment;version=" and a few digits.
constexpr qint64 kLongestHeader = 64;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytesOf(QByteArrayView bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

QByteArray run(const ImportExportComments::Aes& aes, QByteArrayView input, bool encrypt)
{
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, bytesOf(aes.Key), bytesOf(aes.IV), encrypt ? 1 : 0) != 1)
        throw CryptographicError(QStringLiteral("The cipher could not be set up."));
    // The ciphertext is whole blocks; anything else is cut off or damaged.
    if (!encrypt && input.size() % kBlockSize != 0)
        throw CryptographicError(QStringLiteral("The input data is not a complete block."));
    QByteArray output(input.size() + kBlockSize, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int last = 0;
    // EVP takes int lengths: the body is far below that (the file size is bounded).
    if (EVP_CipherUpdate(ctx.get(), out, &written, bytesOf(input), int(input.size())) != 1)
        throw CryptographicError(QStringLiteral("The data could not be processed."));
    if (EVP_CipherFinal_ex(ctx.get(), out + written, &last) != 1)
        throw CryptographicError(QStringLiteral("Padding is invalid and cannot be removed."));
    output.truncate(written + last);
    return output;
}

VanrikCommentsExportElement recordOf(const PlanElement& e)
{
    VanrikCommentsExportElement r;
    r.ElementId = *e.PlanElementId();
    r.ConnectedByWiringTyp = e.ConnectedByWiringTyp();
    r.ConnectedBy = e.ConnectedBy();
    r.LocationKoppler = e.LocationKoppler();
    r.KopplerPositionInRoom = e.KopplerPositionInRoom();
    r.KopplerISP = e.KopplerISP();
    r.KopplerSteuergruppe = e.KopplerSteuergruppe();
    r.Koppelpunkt = e.Koppelpunkt();
    r.ConnectionDetailsUpdated = e.ConnectionDetailsUpdated();
    r.ConnectionDetailsAuthor = e.ConnectionDetailsAuthor();
    r.ConnectedByWiringTypUpdated = e.ConnectedByWiringTypUpdated();
    r.ConnectedByWiringTypAuthor = e.ConnectedByWiringTypAuthor();
    return r;
}

// The numbers of a record that this version knows (a newer installation may write more members).
bool knownDetails(const VanrikCommentsExportElement& r)
{
    const int connectedBy = int(r.ConnectedBy);
    const int position = int(r.KopplerPositionInRoom);
    return connectedBy >= int(ConnectionType::DIRECT) && connectedBy <= int(ConnectionType::GA)
           && position >= int(PositionInRoom::InRoom) && position <= int(PositionInRoom::InVentilation);
}

bool knownWiring(const VanrikCommentsExportElement& r)
{
    const int wiring = int(r.ConnectedByWiringTyp);
    return wiring >= int(WiringType::NotSpecified) && wiring <= int(WiringType::UEW3);
}

// Newer only by its ticks as they stand; an equal time is not newer.
bool isNewer(const std::optional<DateTime>& incoming, const std::optional<DateTime>& current)
{
    return incoming && (!current || current->ticks() < incoming->ticks());
}

using ElementUpdate = ImportExportComments::ElementUpdate;

// The user interface gets its turn at least this often during an import.
constexpr qint64 kCommentsImportTurnEveryMs = 15;

// An element's connection details and wiring type as they were before an import took them over.
struct ExchangedDetails
{
    ConnectionType connectedBy = {};
    NText locationKoppler, kopplerIsp, kopplerGroup, koppelpunkt, detailsAuthor, wiringAuthor;
    PositionInRoom kopplerPosition = {};
    WiringType wiring = {};
    std::optional<DateTime> detailsUpdated, wiringUpdated;

    static ExchangedDetails Of(const PlanElement& e)
    {
        return {e.ConnectedBy(), e.LocationKoppler(), e.KopplerISP(), e.KopplerSteuergruppe(), e.Koppelpunkt(),
                e.ConnectionDetailsAuthor(), e.ConnectedByWiringTypAuthor(), e.KopplerPositionInRoom(),
                e.ConnectedByWiringTyp(), e.ConnectionDetailsUpdated(), e.ConnectedByWiringTypUpdated()};
    }
    void RestoreTo(PlanElement& e) const
    {
        e.setConnectedBy(connectedBy);
        e.setLocationKoppler(locationKoppler);
        e.setKopplerPositionInRoom(kopplerPosition);
        e.setKopplerISP(kopplerIsp);
        e.setKopplerSteuergruppe(kopplerGroup);
        e.setKoppelpunkt(koppelpunkt);
        e.setConnectedByWiringTyp(wiring);
        // Last: the values above stamp this installation's time and author.
        e.setConnectionDetailsUpdated(detailsUpdated);
        e.setConnectionDetailsAuthor(detailsAuthor);
        e.setConnectedByWiringTypUpdated(wiringUpdated);
        e.setConnectedByWiringTypAuthor(wiringAuthor);
    }
};

} // namespace

QByteArray ImportExportComments::Aes::Encrypt(QByteArrayView plain) const
{
    return run(*this, plain, true);
}

QByteArray ImportExportComments::Aes::Decrypt(QByteArrayView cipher) const
{
    return run(*this, cipher, false);
}

ImportExportComments::ImportExportComments(std::shared_ptr<ICommentRepository> comments,
                                           std::shared_ptr<IElementRepository> elements,
                                           std::shared_ptr<IProjectRepository> project, std::shared_ptr<ILogger> logger,
                                           KeySource key, std::shared_ptr<IPolicySettingsService> policies,
                                           std::shared_ptr<IVanrikAnalytics> analytics, std::shared_ptr<IClock> clock,
                                           std::shared_ptr<IDatabase> db, std::shared_ptr<IDelay> delay)
    : m_comments(std::move(comments)), m_elements(std::move(elements)), m_project(std::move(project)),
      m_logger(logger ? std::move(logger) : nullLogger()), m_key(std::move(key)), m_policies(std::move(policies)),
      m_analytics(std::move(analytics)), m_clock(clock ? std::move(clock) : systemClock()), m_db(std::move(db)),
      m_delay(std::move(delay)),
      m_header(QByteArrayLiteral("vanrik-comment;version=") + QByteArray::number(kVersion) + '\n')
{
}

ImportExportComments::Aes ImportExportComments::CreateAES() const
{
    const NText text = m_key ? m_key() : std::nullopt;
    const QStringList pieces = text ? text->split(u'#', Qt::KeepEmptyParts) : QStringList();
    if (pieces.size() != 2)
        throw InvalidOperationError(QString::fromLatin1(kKeyNotSet));
    Aes aes{pieces[0].toUtf8(), pieces[1].toUtf8()};
    if (aes.Key.size() != kKeySize || aes.IV.size() != kBlockSize)
        throw InvalidOperationError(QString::fromLatin1(kKeyNotSet));
    return aes;
}

bool ImportExportComments::KeyIsSet() const
{
    try {
        CreateAES();
        return true;
    } catch (const InvalidOperationError&) {
        return false;
    }
}

void ImportExportComments::track(const QString& name) const
{
    if (m_analytics && (!m_policies || m_policies->IsTelemetryEnabled()))
        m_analytics->TrackEvent(name);
}

QCoro::Task<void> ImportExportComments::EncryptAndSaveToFileAsync(QIODevice& device, QByteArray body)
{
    const Aes aes = CreateAES();
    const QByteArray cipher = aes.Encrypt(body);
    if (device.write(m_header) != m_header.size() || device.write(cipher) != cipher.size())
        throw IOError(device.errorString());
    co_return;
}

std::optional<QByteArray> ImportExportComments::decryptFrom(QIODevice& device) const
{
    const QByteArray line = device.readLine(kLongestHeader);
    const QByteArray expected = m_header.left(m_header.size() - 1);
    if (!line.endsWith('\n') || line.left(line.size() - 1) != expected)
        return std::nullopt;
    if (!device.seek(line.size()))
        throw IOError(device.errorString());
    const QByteArray cipher = device.readAll();
    const Aes aes = CreateAES();
    // A file cut right after its header has no body at all: nothing to decrypt.
    if (cipher.isEmpty())
        return QByteArray();
    return aes.Decrypt(cipher);
}

QCoro::Task<std::optional<QByteArray>> ImportExportComments::DecryptFromFileAsync(QIODevice& device)
{
    // Reading and decrypting a large file takes its time: the caller's thread stays free meanwhile. The caller
    // awaits this and leaves the device alone until it is done.
    auto decrypting = PoolWork::Run([this, &device] {
        // The cipher library keeps an error queue per thread, which a refused body fills; the pool's thread lives
        // on, so its state is given back with the work.
        const auto release = qScopeGuard([] { OPENSSL_thread_stop(); });
        return decryptFrom(device);
    });
    std::optional<QByteArray> plain = co_await std::move(decrypting);
    if (!plain)
        m_logger->LogError(QStringLiteral("The header of the file does not match the expected value"));
    co_return plain;
}

QCoro::Task<void> ImportExportComments::SaveFile(QIODevice& device)
{
    m_logger->LogInformation(QStringLiteral("SaveFile"));
    auto load = m_comments->LoadAllComments();
    std::vector<CommentPtr> comments = co_await std::move(load);
    // Once written out, a comment is another installation's too: deleting it here would not delete it there.
    for (const CommentPtr& c : comments)
        c->setDeletable(false);

    VanrikCommentsExport body;
    body.Version = kVersion;
    if (const auto project = m_project ? m_project->Project() : nullptr)
        body.ProjectID = project->ProjectID();
    body.Comments = std::move(comments);
    std::vector<std::optional<VanrikCommentsExportElement>> records;
    for (const IElementRepository::Ptr& e : m_elements->GetList()) {
        if (e && e->PlanElementId())
            records.emplace_back(recordOf(*e));
    }
    body.Elements = std::move(records);
    m_logger->LogInformation(QStringLiteral("Object prepared for export"));

    const QByteArray bytes = VanrikCommentsExportContract::toUtf8(body);
    if (bytes.isEmpty()) {
        m_logger->LogError(QStringLiteral("Json serialization failed."));
        throw InvalidOperationError(QStringLiteral("Json serialization failed."));
    }
    m_logger->LogInformation(QStringLiteral("Ready to write file"));
    auto write = EncryptAndSaveToFileAsync(device, bytes);
    co_await std::move(write);
    track(QStringLiteral("ExportComments"));
}

ImportExportComments::ImportResult ImportExportComments::invalid() const
{
    ImportResult r;
    r.ErrorOccurred = true;
    r.ErrorMessage = Resources::Text(u"ImportExportComments_FileInvalid");
    return r;
}

QString ImportExportComments::validate(VanrikCommentsExport& body)
{
    // Unknown enumeration numbers are the import's to judge: a comment type names no owner, an element record's
    // value is not taken over.
    if (!body.Comments)
        return QString();
    for (const CommentPtr& c : *body.Comments) {
        if (!c)
            continue;
        if (c->Id() && !Guid::tryParse(*c->Id()))
            return QStringLiteral("A comment id is not a GUID");
        // A token that does not fit its message is dropped; the comment stays.
        if (c->Tokens()) {
            c->setTokens(CommentTokenText::UsableTokens(c->Message(), c->Tokens()));
        }
    }
    return QString();
}

QCoro::Task<void> ImportExportComments::apply(std::vector<CommentPtr> comments, std::vector<ElementUpdate> updates,
                                              ImportResult& result, std::function<void(double)> progress)
{
    const std::size_t total = comments.size() + updates.size();
    std::size_t done = 0;
    qint64 lastTurn = QDateTime::currentMSecsSinceEpoch();
    if (progress)
        progress(0);
    // Everything goes to the project file as one unit: all of it, or on a failure none of it.
    ProjectWriteUnit unit(m_db);
    auto begin = unit.Begin();
    co_await std::move(begin);
    std::vector<CommentPtr> added;
    std::vector<std::pair<std::shared_ptr<PlanElement>, ExchangedDetails>> before;
    std::exception_ptr failure;
    bool bulkOpen = false;
    try {
        // The values of an element are written once, with the unit, not once per value.
        m_elements->BeginBulkWrite();
        bulkOpen = true;
        const DateTime importedAt = m_clock->now();
        for (std::size_t i = 0; i < total; ++i) {
            if (i < comments.size()) {
                const CommentPtr& c = comments[i];
                c->setImported(importedAt);
                auto add = m_comments->AddComment(c);
                if (co_await std::move(add)) {
                    added.push_back(c);
                    ++result.NumberOfCommentsLoaded;
                }
            } else {
                const ElementUpdate& u = updates[i - comments.size()];
                const VanrikCommentsExportElement& r = *u.Record;
                PlanElement& e = *u.Element;
                before.emplace_back(u.Element, ExchangedDetails::Of(e));
                if (u.Details) {
                    ++result.NumberOfConnectedByUpdates;
                    e.setConnectedBy(r.ConnectedBy);
                    e.setLocationKoppler(r.LocationKoppler);
                    e.setKopplerPositionInRoom(r.KopplerPositionInRoom);
                    e.setKopplerISP(r.KopplerISP);
                    e.setKopplerSteuergruppe(r.KopplerSteuergruppe);
                    e.setKoppelpunkt(r.Koppelpunkt);
                    // The write-through stamped this installation's time and author; the file's replace them.
                    e.setConnectionDetailsUpdated(r.ConnectionDetailsUpdated);
                    e.setConnectionDetailsAuthor(r.ConnectionDetailsAuthor);
                }
                if (u.Wiring) {
                    ++result.NumberOfConnectedByWiringUpdates;
                    e.setConnectedByWiringTyp(r.ConnectedByWiringTyp);
                    e.setConnectedByWiringTypUpdated(r.ConnectedByWiringTypUpdated);
                    e.setConnectedByWiringTypAuthor(r.ConnectedByWiringTypAuthor);
                }
            }
            ++done;
            if (m_delay && QDateTime::currentMSecsSinceEpoch() - lastTurn >= kCommentsImportTurnEveryMs) {
                if (progress)
                    progress(double(done) / double(total + 1));
                auto pause = unit.Pause([this] { return m_delay->delay(std::chrono::milliseconds(1)); });
                co_await std::move(pause);
                lastTurn = QDateTime::currentMSecsSinceEpoch();
            }
        }
        bulkOpen = false;
        auto end = m_elements->EndBulkWrite();
        co_await std::move(end);
        auto commit = unit.Commit();
        co_await std::move(commit);
    } catch (...) {
        failure = std::current_exception();
    }
    if (bulkOpen) {
        auto end = ProjectWriteUnit::KeepFirstFailure(m_elements->EndBulkWrite(), failure);
        co_await std::move(end);
    }
    if (failure) {
        // Taken back in memory; with a unit, the writes of taking back join it and go with it.
        for (auto it = before.rbegin(); it != before.rend(); ++it) {
            try {
                it->second.RestoreTo(*it->first);
            } catch (...) {
                // The next element is restored still.
            }
        }
        for (auto it = added.rbegin(); it != added.rend(); ++it) {
            try {
                auto remove = m_comments->RemoveComment(*(*it)->Id());
                co_await std::move(remove);
            } catch (...) {
                // Gone from the file with the unit.
            }
        }
        result.NumberOfCommentsLoaded = 0;
        result.NumberOfConnectedByUpdates = 0;
        result.NumberOfConnectedByWiringUpdates = 0;
        unit.Rollback();
        std::rethrow_exception(failure);
    }
    if (progress)
        progress(1);
}

QCoro::Task<ImportExportComments::ImportResult> ImportExportComments::LoadFile(QIODevice& file, bool preview,
                                                                               std::function<void(double)> progress)
{
    m_logger->LogInformation(QStringLiteral("LoadFile"));
    try {
        track(QStringLiteral("ImportCommentsStart"));
        if (file.size() > kMaxFileSize) {
            m_logger->LogError(QStringLiteral("The file is larger than a comments file can be"));
            co_return invalid();
        }
        // A body cut off or damaged, or written with another key, fails here with the cipher's words, which the
        // user is told below.
        auto decrypt = DecryptFromFileAsync(file);
        const std::optional<QByteArray> plain = co_await std::move(decrypt);
        if (!plain || plain->isEmpty())
            co_return invalid();
        m_logger->LogInformation(QStringLiteral("Content successfully loaded"));
        // Parsed and checked on a worker as well; the body's objects are no one else's until it is done.
        struct Parsed
        {
            VanrikCommentsExport body;
            QString reason;
        };
        // A body that is no JSON of the contract fails with the parser's words, which the user is told below; the
        // JSON null gives nothing.
        const std::shared_ptr<IClock> clock = m_clock;
        auto parsing = PoolWork::Run([&plain, clock]() -> std::optional<Parsed> {
            const JsonDocument document = JsonDocument::parse(QByteArrayView(*plain));
            if (document.root().kind() == JsonKind::Null)
                return std::nullopt;
            Parsed p{VanrikCommentsExportContract::read(document.root(), *clock), QString()};
            p.reason = validate(p.body);
            return p;
        });
        std::optional<Parsed> parsed = co_await std::move(parsing);
        if (!parsed) {
            m_logger->LogError(QStringLiteral("Content was not deserialized successfully"));
            co_return invalid();
        }
        VanrikCommentsExport& body = parsed->body;
        if (body.Version != kVersion) {
            m_logger->LogError(QStringLiteral("Version of comment file is not compatible with this application version"));
            m_logger->LogCritical(QStringLiteral("Die Version des geladenen Objekts ({Version}) stimmt nicht mit der "
                                                 "erwarteten Version ({ExpVersion}) überein."),
                                  {body.Version, kVersion});
            co_return invalid();
        }
        const auto project = m_project ? m_project->Project() : nullptr;
        const std::optional<Guid> ours = project ? std::optional<Guid>(project->ProjectID()) : std::nullopt;
        if (body.ProjectID != ours) {
            m_logger->LogError(QStringLiteral("Wrong project, the projectID does not match"));
            ImportResult r;
            r.ErrorOccurred = true;
            r.ErrorMessage = Resources::Text(u"ImportExportComments_FileMismatch");
            co_return r;
        }
        if (const QString& reason = parsed->reason; !reason.isNull()) {
            m_logger->LogError(QStringLiteral("The content of the file is not valid: {Reason}"), {reason});
            co_return invalid();
        }

        // Everything to change is settled before the first change. The elements are looked up by id once: a
        // building has thousands, and a file as many comments and records.
        std::unordered_map<qint64, std::shared_ptr<PlanElement>> byId;
        if (body.Comments || body.Elements) {
            for (const IElementRepository::Ptr& e : m_elements->GetList()) {
                if (e && e->PlanElementId())
                    byId.emplace(*e->PlanElementId(), e);
            }
        }
        std::vector<CommentPtr> newComments;
        if (body.Comments) {
            m_logger->LogInformation(QStringLiteral("Importing comments"));
            QSet<QString> seen;
            for (const CommentPtr& c : *body.Comments) {
                if (!c || !c->Id() || seen.contains(*c->Id()))
                    continue;
                seen.insert(*c->Id());
                auto exists = m_comments->Exists(*c->Id());
                if (co_await std::move(exists))
                    continue;
                // A comment whose owner this project lacks would not be stored.
                const bool owned = c->Type() == CommentType::General
                                   || (c->Type() == CommentType::Element ? byId.contains(c->ElementId())
                                                                         : bool(m_comments->GetTarget(*c)));
                if (!owned)
                    continue;
                newComments.push_back(c);
            }
        }
        std::vector<ElementUpdate> updates;
        QStringList withUnknownValues;
        if (body.Elements) {
            m_logger->LogError(QStringLiteral("Importing element details"));
            for (const auto& r : *body.Elements) {
                if (!r)
                    continue;
                const auto it = byId.find(r->ElementId);
                if (it == byId.end())
                    continue;
                bool details = isNewer(r->ConnectionDetailsUpdated, it->second->ConnectionDetailsUpdated());
                bool wiring = isNewer(r->ConnectedByWiringTypUpdated, it->second->ConnectedByWiringTypUpdated());
                const bool unknown = (details && !knownDetails(*r)) || (wiring && !knownWiring(*r));
                details = details && knownDetails(*r);
                wiring = wiring && knownWiring(*r);
                if (unknown) {
                    const QString name = it->second->Name();
                    withUnknownValues.append(name.trimmed().isEmpty() ? QString::number(r->ElementId) : name);
                }
                if (details || wiring)
                    updates.push_back({it->second, &*r, details, wiring});
            }
        }

        if (!withUnknownValues.isEmpty())
            m_logger->LogWarning(QStringLiteral("Element details with values this version does not know were not "
                                                "taken over: {Elements}"),
                                 {withUnknownValues.join(QStringLiteral(", "))});
        ImportResult result;
        result.ElementsWithUnknownValues = withUnknownValues;
        if (preview) {
            result.NumberOfCommentsLoaded = std::int32_t(newComments.size());
            for (const ElementUpdate& u : updates) {
                result.NumberOfConnectedByUpdates += u.Details ? 1 : 0;
                result.NumberOfConnectedByWiringUpdates += u.Wiring ? 1 : 0;
            }
        } else {
            auto change = apply(std::move(newComments), std::move(updates), result, std::move(progress));
            co_await std::move(change);
        }
        if (body.Comments)
            m_logger->LogInformation(QStringLiteral("Added {Number} comments to the project"),
                                     {result.NumberOfCommentsLoaded});
        if (body.Elements)
            m_logger->LogInformation(QStringLiteral("Wrote Element updates from import: {NumberOfConnectedByWiringUpdates} "
                                                    "ConnectedByWiring updates and {NumberOfConnectedByUpdates}"),
                                     {result.NumberOfConnectedByWiringUpdates, result.NumberOfConnectedByUpdates});
        track(QStringLiteral("ImportCommentsSuccess"));
        co_return result;
    } catch (const std::exception& e) {
        m_logger->LogCritical(QStringLiteral("Import failed."), {}, &e);
        ImportResult r;
        r.ErrorOccurred = true;
        r.ErrorMessage = Resources::Text(u"ImportExportComments_ErrorOccurred") + kindAndMessage(e);
        co_return r;
    }
}

} // namespace vanrik
