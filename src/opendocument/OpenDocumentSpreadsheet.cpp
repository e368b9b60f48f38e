#include "opendocument/OpenDocumentSpreadsheet.h"

#include "opendocument/CompressedSpool.h"
#include "opendocument/OpenDocumentCalculationSettings.h"
#include "opendocument/OpenDocumentDocumentContent.h"
#include "opendocument/OpenDocumentDocumentStyles.h"
#include "opendocument/OpenDocumentManifest.h"
#include "opendocument/OpenDocumentXmlWriter.h"
#include "opendocument/NamespacePrefixes.h"
#include "opendocument/ZipPackageWriter.h"
#include "utility/Errors.h"

#include <QSet>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoroFuture>

namespace vanrik::opendocument {

namespace {

OpenDocumentFontFaceDecls fontFaceDecls()
{
    OpenDocumentFontFaceDecls decls;
    for (const QString& font : {QStringLiteral("Calibri"), QStringLiteral("Arial Narrow")}) {
        OpenDocumentFontFace face;
        face.Name = font;
        face.FontFamily = font;
        decls.Content.push_back(face);
    }
    return decls;
}

// Writes one XML entry: the byte-order mark and declaration, then the root.
void writeXmlEntry(QIODevice& device, const std::function<void(OpenDocumentXmlWriter&)>& writeRoot)
{
    OpenDocumentXmlWriter writer(&device);
    writer.WriteDeclaration();
    // The root has ended itself; no end-of-document line break follows.
    writeRoot(writer);
    if (writer.HasError())
        throw IOError(QStringLiteral("Could not write to the stream."));
}

Measurement points(int value)
{
    return Measurement(Decimal(value), Unit::PT);
}

} // namespace

OpenDocumentSpreadsheet::OpenDocumentSpreadsheet(
    const QString& creator, std::shared_ptr<IClock> clock, std::shared_ptr<ILogger> logger)
    : m_clock(clock ? std::move(clock) : systemClock()), m_logger(logger ? std::move(logger) : nullLogger())
{
    MetaData.Creator = creator;
}

OpenDocumentSpreadsheet::~OpenDocumentSpreadsheet() = default;

QSet<QString> OpenDocumentSpreadsheet::TableNames() const
{
    QSet<QString> names(m_spooledNames.cbegin(), m_spooledNames.cend());
    for (const auto& t : Tables)
        names.insert(t ? t->Name().value_or(QString()) : QString());
    return names;
}

QString OpenDocumentSpreadsheet::GetUniqueTableName(const QString& name) const
{
    return UniqueTableName(name, TableNames());
}

QString OpenDocumentSpreadsheet::UniqueTableName(const QString& name, const QSet<QString>& taken)
{
    const QString candidate = name.left(31);
    if (!taken.contains(OpenDocumentTable::WrittenName(candidate)))
        return candidate;
    for (int i = 1;; ++i) {
        const QString suffix = u'_' + QString::number(i);
        const QString base = name.size() > 31 - suffix.size() ? name.left(31 - suffix.size()) : name;
        if (!taken.contains(OpenDocumentTable::WrittenName(base + suffix)))
            return base + suffix;
    }
}

void OpenDocumentSpreadsheet::ValidateTables() const
{
    if (m_spoolBroken)
        throw InvalidOperationError(QStringLiteral("A sheet could not be written aside; the document is incomplete."));
    if (Tables.empty() && m_spooledNames.isEmpty())
        throw InvalidOperationError(QStringLiteral("At least one table is required to generate a valid ods file"));
    QSet<QString> seen(m_spooledNames.cbegin(), m_spooledNames.cend());
    for (const auto& t : Tables) {
        const QString name = t ? t->Name().value_or(QString()) : QString();
        if (seen.contains(name))
            throw InvalidOperationError(
                QStringLiteral("Table Names must be distinct. (Two or more tables have the same name: \"%1\")")
                    .arg(name));
        seen.insert(name);
    }
}

void OpenDocumentSpreadsheet::SpoolTables()
{
    if (Tables.empty())
        return;
    ValidateTables();
    if (!m_spool)
        m_spool = std::make_unique<CompressedSpool>();
    // A sheet half written aside cannot be taken back: the document then refuses to be written at all.
    m_spoolBroken = true;
    OpenDocumentXmlWriter writer(m_spool.get());
    // The sheets stand inside the body of the content root, which declares these prefixes.
    for (const NamespaceAttribute& a : OpenDocumentDocumentContent().NamespaceDefinitions())
        if (a.namespaceName == NamespacePrefixes::XmlnsNamespace())
            writer.DeclaredAround(a.localName);
    for (const auto& table : Tables)
        table->WriteTable(writer);
    if (writer.HasError())
        throw IOError(QStringLiteral("Could not write to the stream."));
    for (const auto& table : Tables)
        m_spooledNames.append(table->Name().value_or(QString()));
    Tables.clear();
    m_spoolBroken = false;
}

void OpenDocumentSpreadsheet::ValidationBeforeSave()
{
    if (Tables.empty() && m_spooledNames.isEmpty())
        // An empty name is "Tabelle 1" as it stands (the name "Tabelle 1" itself would be escaped).
        Tables.push_back(std::make_shared<OpenDocumentTable>(QStringLiteral("")));
    ValidateTables();
}

QCoro::Task<void> OpenDocumentSpreadsheet::Save(QIODevice* stream, const QString& fontName)
{
    if (!stream)
        throw ArgumentNullError(QStringLiteral("stream"));
    auto work = QtConcurrent::run([this, stream, fontName]() -> std::exception_ptr {
        try {
            ValidationBeforeSave();
            WritePackage(stream, fontName);
            return nullptr;
        } catch (const std::exception& e) {
            m_logger->LogError(QStringLiteral("Could not write spreadsheet to stream! Message: {Message} Stacktrace: "
                                              "{Stacktrace}"),
                {QString::fromUtf8(e.what()), QString()}, &e);
            return std::current_exception();
        }
    });
    const std::exception_ptr failure = co_await std::move(work);
    if (failure)
        std::rethrow_exception(failure);
}

void OpenDocumentSpreadsheet::WritePackage(QIODevice* stream, const QString& fontName)
{
    ValidateTables();
    // The time of saving, in true UTC.
    const DateTime now = m_clock->utcNow();
    const QString date = QString::asprintf(
        "%04d-%02d-%02dT%02d:%02d:%02dZ", now.year(), now.month(), now.day(), now.hour(), now.minute(), now.second());
    ZipPackageWriter zip(stream, {now.year(), now.month(), now.day(), now.hour(), now.minute(), now.second()});
    zip.AddEntry(QStringLiteral("mimetype"), false, QByteArray(kMediaType));
    for (const auto& [path, bytes] : Images())
        zip.AddEntry(path, path.endsWith(u".svg", Qt::CaseInsensitive), bytes);
    zip.AddEntry(QStringLiteral("styles.xml"), true, [&](QIODevice& entry) {
        writeXmlEntry(entry, [&](OpenDocumentXmlWriter& w) { CreateStyleFileRoot(fontName).WriteTo(w); });
    });
    zip.AddEntry(QStringLiteral("content.xml"), true, [&](QIODevice& entry) {
        writeXmlEntry(entry, [&](OpenDocumentXmlWriter& w) { CreateStreamingContentRoot().WriteTo(w); });
    });
    zip.AddEntry(QStringLiteral("meta.xml"), true,
        [&](QIODevice& entry) { writeXmlEntry(entry, [&](OpenDocumentXmlWriter& w) { WriteMeta(w, date); }); });
    zip.AddEntry(QStringLiteral("META-INF/manifest.xml"), true, [&](QIODevice& entry) {
        writeXmlEntry(entry, [&](OpenDocumentXmlWriter& w) { CreateManifestRoot().WriteTo(w); });
    });
    zip.Close();
}

void OpenDocumentSpreadsheet::WriteMeta(OpenDocumentXmlWriter& writer, const QString& date) const
{
    QXmlStreamWriter& x = writer.Xml();
    x.writeStartElement(QStringLiteral("office:document-meta"));
    x.writeAttribute(
        QStringLiteral("xmlns:office"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0"));
    x.writeAttribute(QStringLiteral("xmlns:meta"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0"));
    x.writeAttribute(QStringLiteral("xmlns:dc"), QStringLiteral("http://purl.org/dc/elements/1.1/"));
    x.writeAttribute(QStringLiteral("xmlns:xlink"), QStringLiteral("http://www.w3.org/1999/xlink"));
    x.writeAttribute(QStringLiteral("office:version"), QStringLiteral("1.2"));
    x.writeStartElement(QStringLiteral("office:meta"));
    const auto element = [&](const char* name, const QString& text) {
        x.writeStartElement(name);
        writer.WriteCleanText(text);
        x.writeEndElement();
    };
    element("meta:generator", MetaData.Generator);
    element("meta:initial-creator", MetaData.Creator);
    element("dc:creator", MetaData.Creator);
    element("meta:creation-date", date);
    element("dc:date", date);
    element("meta:editing-duration", QStringLiteral("PT0S"));
    x.writeEndElement();
    x.writeEndElement();
}

OpenDocumentDocumentStyles OpenDocumentSpreadsheet::CreateStyleFileRoot(const QString& fontName) const
{
    OpenDocumentDocumentStyles root;
    root.FontFaceDecls = fontFaceDecls();

    OpenDocumentStyles styles;
    OpenDocumentNumberStyle number;
    number.Name = QStringLiteral("N0");
    number.Number = OpenDocumentNumber();
    number.Number->MinIntegerDigits = QStringLiteral("1");
    styles.NumberStyles.push_back(number);

    auto defaultStyle = std::make_shared<OpenDocumentStyle>(QStringLiteral("Default"), StyleFamily::TableCell);
    defaultStyle->DataStyleName = QStringLiteral("N0");
    defaultStyle->TableCellProperties.emplace();
    defaultStyle->TableCellProperties->VerticalAlign = VerticalAlign::Automatic;
    defaultStyle->TableCellProperties->BackgroundColor = Color::TransparentColor();
    auto& text = defaultStyle->TextProperties.emplace();
    text.Color = Color(0, 0, 0);
    text.FontSize = points(11);
    text.FontName = fontName;
    text.FontNameAsian = fontName;
    text.FontNameComplex = fontName;
    text.FontSizeAsian = points(11);
    text.FontSizeComplex = points(11);
    styles.Styles.append(defaultStyle);

    auto link = std::make_shared<OpenDocumentStyle>(QStringLiteral("Link"), StyleFamily::TableCell);
    link->DataStyleName = QStringLiteral("N0");
    auto& linkText = link->TextProperties.emplace();
    linkText.Color = Color(0x05, 0x63, 0xC1);
    linkText.TextUnderlineStyle = LineStyle::Solid;
    linkText.TextUnderlineType = LineType::SingleLine;
    styles.Styles.append(link);
    root.Styles = std::move(styles);

    root.AutomaticStyles.emplace().Styles = Styles();

    OpenDocumentMasterPage page;
    page.Name = QStringLiteral("mp1");
    page.PageLayoutName = QStringLiteral("pm1");
    page.Header.emplace();
    page.HeaderLeft.emplace().Display = QStringLiteral("false");
    page.Footer.emplace();
    page.FooterLeft.emplace().Display = QStringLiteral("false");
    root.MasterStyles.emplace().MasterPage = page;
    return root;
}

OpenDocumentDocumentContent OpenDocumentSpreadsheet::CreateStreamingContentRoot() const
{
    OpenDocumentDocumentContent root;
    root.FontFaceDecls = fontFaceDecls();
    root.AutomaticStyles.emplace().Styles = Styles();
    root.Body.emplace().StreamingWriter = [this](OpenDocumentXmlWriter& w) { WriteContent(w); };
    return root;
}

void OpenDocumentSpreadsheet::WriteContent(OpenDocumentXmlWriter& writer) const
{
    writer.StartElement(u"office", u"spreadsheet");
    ValidateTables();
    OpenDocumentCalculationSettings settings;
    settings.CaseSensitive = OpenDocBoolean::False;
    settings.SearchCriteriaMustApplyToWholeCell = OpenDocBoolean::True;
    settings.UseWildcards = OpenDocBoolean::True;
    settings.UseRegularExpressions = OpenDocBoolean::False;
    settings.AutomaticFindLabels = OpenDocBoolean::False;
    settings.WriteTo(writer);
    if (m_spool)
        m_spool->ReadBack([&](const QByteArray& block) { writer.WriteRaw(block); });
    for (const auto& table : Tables)
        table->WriteTable(writer);
    writer.EndElement();
}

QString OpenDocumentSpreadsheet::MediaTypeOf(const QString& path)
{
    const QString extension = path.mid(path.lastIndexOf(u'.') + 1).toLower();
    if (extension == u"png")
        return QStringLiteral("image/png");
    if (extension == u"jpg" || extension == u"jpeg")
        return QStringLiteral("image/jpeg");
    if (extension == u"svg")
        return QStringLiteral("image/svg+xml");
    return QStringLiteral("application/octet-stream");
}

OpenDocumentManifest OpenDocumentSpreadsheet::CreateManifestRoot() const
{
    OpenDocumentManifest manifest;
    const auto add = [&](const QString& path, const QString& type) {
        ManifestEntry e;
        e.FullPath = path;
        e.MediaTyp = type;
        manifest.Entries.push_back(e);
    };
    add(QStringLiteral("/"), QString::fromLatin1(kMediaType));
    add(QStringLiteral("styles.xml"), QStringLiteral("text/xml"));
    add(QStringLiteral("content.xml"), QStringLiteral("text/xml"));
    add(QStringLiteral("meta.xml"), QStringLiteral("text/xml"));
    for (const auto& [path, bytes] : Images())
        add(path, MediaTypeOf(path));
    return manifest;
}

} // namespace vanrik::opendocument
