#include "data/strings/Resources.h"

#include <QCoreApplication>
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
    if (installed)
        QCoreApplication::removeTranslator(installed);
    // Not owned: the translator of each language lives for the whole run.
    installed = const_cast<QTranslator*>(IsEnglishCulture() ? &english() : &german());
    QCoreApplication::installTranslator(installed);
}

} // namespace vanrik
