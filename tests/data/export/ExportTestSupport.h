#pragma once

#include "common/LanguageScope.h"

#include "common/FakeAppSettings.h"
#include "opendocument/AutoGrid.h"
#include "opendocument/OpenDocument.h"

#include <QHash>
#include <functional>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <any>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace vanrik::test {

// Settings that answer the values a test put in, and the defaults otherwise.
class MapSettings : public FakeAppSettings
{
public:
    QHash<QString, std::any> values;
    // Called on every read, on the reading thread (to see where and how often the exporters read).
    std::function<void(const QString& key)> onRead;

    std::any GetValue(const QString& key, const SettingType&, std::any fallback) override
    {
        if (onRead)
            onRead(key);
        const auto it = values.constFind(key);
        return it == values.constEnd() ? fallback : *it;
    }
    void SetValue(const QString& key, const SettingType&, std::any value) override { values.insert(key, value); }
};

inline QString styleName(const std::shared_ptr<opendocument::OpenDocumentStyle>& style)
{
    return style ? style->Name.value_or(QString()) : QString();
}

// One line per cell that is not an empty default cell: "x,y,text,style,colspan×rowspan,repeat" (line feeds in
// texts as "\n", a frame as "[frame ...]"), then the row and column styles.
inline QString dumpGrid(const opendocument::AutoGrid& grid)
{
    QStringList lines;
    lines << QStringLiteral("sheet %1").arg(grid.Name().value_or(QString()));
    for (int y = 0; y < int(grid.Rows.size()); ++y) {
        const auto& row = grid.Rows[std::size_t(y)];
        for (int x = 0; x < int(row.Count()); ++x) {
            const auto& c = row[x];
            const bool plain = !c.Text && !c.Style && !c.Frame && c.ColumnsSpanned == 1 && c.RowsSpanned == 1
                && c.ColumnsRepeated == 1 && c.Link.isEmpty() && !c.FloatValue;
            if (plain)
                continue;
            QString text = c.Text ? QString(*c.Text).replace(u'\n', QStringLiteral("\\n")) : QStringLiteral("-");
            if (c.Covered)
                text = QStringLiteral("[covered]");
            if (c.Frame) {
                QStringList parts;
                if (c.Frame->Image)
                    parts << QStringLiteral("image %1").arg(c.Frame->Image->Href.value_or(QString()));
                if (c.Frame->TextBox)
                    for (const auto& p : c.Frame->TextBox->Paragraphs)
                        parts << p.Text;
                if (c.Frame->Width)
                    parts << c.Frame->Width->ToString() + u'x'
                            + (c.Frame->Height ? c.Frame->Height->ToString() : QString());
                text += QStringLiteral(" [frame %1: %2]").arg(c.Frame->StyleName.value_or(QString()), parts.join(u'|'));
            }
            if (!c.Link.isEmpty())
                text += QStringLiteral(" [link %1]").arg(c.Link.toString());
            lines << QStringLiteral("%1,%2,%3,%4,%5\u00D7%6,%7")
                         .arg(x)
                         .arg(y)
                         .arg(text, styleName(c.Style))
                         .arg(c.ColumnsSpanned)
                         .arg(c.RowsSpanned)
                         .arg(c.ColumnsRepeated);
        }
    }
    for (int y = 0; y < int(grid.Rows.size()); ++y)
        if (grid.Rows[std::size_t(y)].Style)
            lines << QStringLiteral("row %1 %2").arg(y).arg(styleName(grid.Rows[std::size_t(y)].Style));
    for (int x = 0; x < int(grid.Columns.size()); ++x)
        lines << QStringLiteral("column %1 %2").arg(x).arg(grid.Columns[std::size_t(x)].StyleName.value_or(QString()));
    if (grid.Shapes)
        for (const auto& f : grid.Shapes->Frames) {
            QStringList texts;
            if (f.TextBox)
                for (const auto& p : f.TextBox->Paragraphs)
                    texts << p.Text;
            lines << QStringLiteral("shape %1: %2").arg(f.StyleName.value_or(QString()), texts.join(u'|'));
        }
    return lines.join(u'\n') + u'\n';
}

} // namespace vanrik::test
