#include "data/viewmodel/start/ProjectJournalEntryViewModel.h"

#include "data/strings/Resources.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace vanrik {

namespace {

// The date text's template, split once per process into the text around "{0:format}" and the format.
struct DateTemplate
{
    QString before;
    QString format;
    QString after;
};

const DateTemplate& dateTemplate()
{
    static const DateTemplate parsed = [] {
        const QString text = Resources::Text(u"ProjectJournalEntryViewModel_LastChanged");
        static const QRegularExpression placeholder(QStringLiteral("\\{0(?::([^}]*))?\\}"));
        const auto match = placeholder.match(text);
        if (!match.hasMatch())
            return DateTemplate{text, QString(), QString()};
        return DateTemplate{text.left(match.capturedStart()), match.captured(1), text.mid(match.capturedEnd())};
    }();
    return parsed;
}

QString formatDate(const QDateTime& date, const QString& format)
{
    // "g" is the culture's short date and time, anything else a custom pattern.
    if (format.isEmpty() || format == QLatin1String("g"))
        return QLocale().toString(date, QLocale::ShortFormat);
    return date.toString(format);
}

} // namespace

ProjectJournalEntryViewModel::ProjectJournalEntryViewModel(RecentProjectEntry entry, ProjectViewVM* parent)
    : m_entry(std::move(entry)), m_parent(parent)
{
    const QFileInfo info(m_entry.Path);
    if (info.isFile()) {
        const QDateTime modified = info.lastModified();
        if (modified.isValid())
            m_modified = modified.toLocalTime();
    }
}

void ProjectJournalEntryViewModel::SetModifiedDate(std::optional<QDateTime> value)
{
    if (m_modified == value)
        return;
    m_modified = std::move(value);
    OnPropertyChanged(ModifiedDateProperty);
    OnPropertyChanged(LastChangedGermanStringProperty);
}

QString ProjectJournalEntryViewModel::ProjectName() const
{
    return QFileInfo(m_entry.Path).completeBaseName();
}

QString ProjectJournalEntryViewModel::FolderPath() const
{
    return QFileInfo(m_entry.Path).path();
}

QString ProjectJournalEntryViewModel::LastChangedGermanString() const
{
    if (!m_modified)
        return QString();
    const auto& t = dateTemplate();
    if (t.format.isNull() && t.after.isNull())
        return t.before;
    return t.before + formatDate(*m_modified, t.format) + t.after;
}

bool ProjectJournalEntryViewModel::IsQuilletProject() const
{
    return m_entry.Path.endsWith(QStringLiteral(".VANRIK-QUILLET"), Qt::CaseInsensitive);
}

} // namespace vanrik
