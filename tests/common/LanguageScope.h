#pragma once

#include <QLocale>

namespace vanrik {

// Switches the user-interface language (the default locale) for one scope.
struct LanguageScope
{
    QLocale saved;
    explicit LanguageScope(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    ~LanguageScope() { QLocale::setDefault(saved); }
};

} // namespace vanrik
