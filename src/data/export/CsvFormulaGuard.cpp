#include "data/export/CsvFormulaGuard.h"

namespace vanrik {

namespace {

constexpr char16_t kApostrophe = u'\'';

// A sign followed by digits, with a decimal part after a point or a comma: a value, not a formula.
bool isPlainNumber(QStringView field)
{
    qsizetype i = field.front() == u'+' || field.front() == u'-' ? 1 : 0;
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < field.size() && field[i] >= u'0' && field[i] <= u'9')
            ++i;
        return i > from;
    };
    if (!digits())
        return false;
    if (i < field.size() && (field[i] == u'.' || field[i] == u',')) {
        ++i;
        if (!digits())
            return false;
    }
    return i == field.size();
}

// A spreadsheet program takes a field that begins like this for a formula and runs it.
bool startsLikeAFormula(QStringView field)
{
    if (field.isEmpty())
        return false;
    const QChar first = field.front();
    if (first != u'=' && first != u'+' && first != u'-' && first != u'@' && first != u'\t' && first != u'\r')
        return false;
    return !isPlainNumber(field);
}

} // namespace

bool CsvFormulaGuard::Needs(const QString& field)
{
    qsizetype apostrophes = 0;
    while (apostrophes < field.size() && field[apostrophes] == kApostrophe)
        ++apostrophes;
    return startsLikeAFormula(QStringView(field).mid(apostrophes));
}

QString CsvFormulaGuard::Apply(const QString& field)
{
    return Needs(field) ? QChar(kApostrophe) + field : field;
}

QString CsvFormulaGuard::Remove(const QString& field)
{
    return field.startsWith(kApostrophe) && Needs(field) ? field.mid(1) : field;
}

} // namespace vanrik
