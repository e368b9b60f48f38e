#include "data/strings/Resources.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace vanrik {

namespace {

// The compiled translation files are built into the data library.
std::unique_ptr<QTranslator> loadTranslator(const QString& language)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/translations/vanrik_%1.qm").arg(language)))
        qWarning("Translation file for '%s' is missing", qPrintable(language));
    return translator;
}

const QTranslator& german()
{
    static const std::unique_ptr<QTranslator> translator = loadTranslator(QStringLiteral("de"));
    return *translator;
}

const QTranslator& english()
{
    static const std::unique_ptr<QTranslator> translator = loadTranslator(QStringLiteral("en"));
    return *translator;
}

// Qt's own texts (file dialogs, standard buttons, the questions they ask) in the program's language. English
// needs none: those texts are English at the source.
QTranslator* qtTranslator(bool inEnglish)
{
    static const std::unique_ptr<QTranslator> german = [] {
        auto translator = std::make_unique<QTranslator>();
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!translator->load(QStringLiteral("qtbase_de"), folder))
            qWarning("Qt's translation file 'qtbase_de' is missing in '%s'", qPrintable(folder));
        return translator;
    }();
    return inEnglish ? nullptr : german.get();
}

NText lookUp(const QTranslator& translator, QStringView key)
{
    // Ids are ASCII; the files carry them with an empty context.
    const QString text = translator.translate("", key.toLatin1().constData());
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

bool Resources::IsEnglishCulture()
{
    return QLocale().language() == QLocale::English;
}

QLocale Resources::InterfaceCulture(const QLocale& system)
{
    if (system.language() == QLocale::English || system.language() == QLocale::German)
        return system;
    return QLocale(QLocale::German, QLocale::Germany);
}

void Resources::UseInterfaceLanguage()
{
    QLocale::setDefault(InterfaceCulture(QLocale()));
    InstallTranslator();
}

NText Resources::Get(QStringView key)
{
    return IsEnglishCulture() ? English(key) : German(key);
}

QString Resources::Text(QStringView key)
{
    return Get(key).value_or(QString());
}

NText Resources::German(QStringView key)
{
    return lookUp(german(), key);
}

NText Resources::English(QStringView key)
{
    return lookUp(english(), key);
}

void Resources::InstallTranslator()
{
    static QTranslator* installed = nullptr;
    static QTranslator* installedQt = nullptr;
    for (QTranslator* old : {installed, installedQt})
        if (old)
            QCoreApplication::removeTranslator(old);
    // Not owned: the translators of each language live for the whole run.
    const bool inEnglish = IsEnglishCulture();
    installed = const_cast<QTranslator*>(inEnglish ? &english() : &german());
    installedQt = qtTranslator(inEnglish);
    QCoreApplication::installTranslator(installed);
    if (installedQt)
        QCoreApplication::installTranslator(installedQt);
}

} // namespace vanrik
