#pragma once

#include <QString>

namespace vanrik {

// The apostrophe that keeps a spreadsheet program from running a field as a formula. A field is guarded when it
// begins with "=", "+", "-", "@", a tab or a carriage return and is no plain number such as "-3", also behind
// apostrophes of its own ("'=x"), so that taking off one apostrophe on reading gives back every field exactly.
class CsvFormulaGuard
{
public:
    static bool Needs(const QString& field);
    // The field with the apostrophe in front where it needs one.
    static QString Apply(const QString& field);
    // The field without the apostrophe Apply put in front; every other field as it is.
    static QString Remove(const QString& field);
};

} // namespace vanrik
