#pragma once

#include "utility/NText.h"

#include <QLocale>
#include <QString>
#include <QStringView>

namespace vanrik {

// The user texts of every library, kept in the translation files "vanrik_de.ts" (German, the default) and
// "vanrik_en.ts". Keys are the class name, an underscore and the text's name; widgets read them with
// qtTrId(key) once InstallTranslator has run. The user-interface language is the language of the default
// QLocale; only English has a file of its own, every other language reads German.
class Resources
{
public:
    // The text of the current user-interface language; null for an unknown key.
    static NText Get(QStringView key);
    // As Get, but the empty text for an unknown key (for places that format or show the text at once).
    static QString Text(QStringView key);
    // The German and the English text of a key, whatever the current language.
    static NText German(QStringView key);
    static NText English(QStringView key);
    static bool IsEnglishCulture();
    // The culture of the user interface for a system culture: English and German ones as they are, any other
    // German (Germany), so that the formats of numbers and dates speak the language of the texts.
    static QLocale InterfaceCulture(const QLocale& system);
    // Makes the interface culture of the current default locale the default, then installs its translator.
    static void UseInterfaceLanguage();
    // Makes qtTrId answer in the current user-interface language, and Qt's own dialogs and buttons speak it too;
    // again after the language changed.
    static void InstallTranslator();
};

} // namespace vanrik
