#pragma once

#include "data/strings/Resources.h"

#include <QLocale>

namespace vanrik::test {

// The program in one interface language for the length of a test; the language before it again afterwards.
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

} // namespace vanrik::test
