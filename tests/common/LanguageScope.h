#pragma once

#include "data/strings/Resources.h"

#include <QLocale>

namespace vanrik {

// Switches the user-interface language (the default locale) for one scope.
struct LanguageScope
{
    QLocale saved;
    explicit LanguageScope(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    ~LanguageScope() { QLocale::setDefault(saved); }
};

// The program in one interface language for a scope, its texts translated; the language before it afterwards.
class InterfaceLanguage
{
public:
    explicit InterfaceLanguage(QLocale::Language language)
    {
        QLocale::setDefault(QLocale(language));
        Resources::InstallTranslator();
    }
    ~InterfaceLanguage()
    {
        QLocale::setDefault(m_saved);
        Resources::InstallTranslator();
    }
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

private:
    QLocale m_saved;
};

} // namespace vanrik
