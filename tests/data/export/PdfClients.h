#pragma once

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

namespace vanrik::test {

// The real PDF clients run over a written file.
struct PdfClients
{
    // Standard output; the test fails when the client fails.
    static QString run(const QString& program, const QStringList& arguments, int expectedExit = 0)
    {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), expectedExit)
            << program.toStdString() << ": " << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    static QString check(const QString& path) { return run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}); }

    // The value of one pdfinfo line ("Author", "Page size", ...).
    static QString info(const QString& path, const QString& key)
    {
        const QString out = run(QStringLiteral("pdfinfo"), {path});
        for (const QString& line : out.split(u'\n'))
            if (line.startsWith(key + u':'))
                return line.mid(key.size() + 1).trimmed();
        return QStringLiteral("<none>");
    }

    struct Word
    {
        QString text;
        double xMin, yMin, xMax, yMax;
        int page;
    };

    static std::vector<Word> words(const QString& path)
    {
        const QString out = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
        std::vector<Word> result;
        static const QRegularExpression word(QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
        int page = 0;
        for (const QString& line : out.split(u'\n')) {
            if (line.contains(QStringLiteral("<page ")))
                ++page;
            const auto m = word.match(line);
            if (m.hasMatch())
                result.push_back({m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&")),
                                  m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                  m.captured(4).toDouble(), page});
        }
        return result;
    }

    static std::optional<Word> find(const std::vector<Word>& all, const QString& text)
    {
        for (const Word& w : all)
            if (w.text == text)
                return w;
        return std::nullopt;
    }

    // All words of a page joined by blanks.
    static QString text(const std::vector<Word>& all, int page = 0)
    {
        QStringList parts;
        for (const Word& w : all)
            if (page == 0 || w.page == page)
                parts << w.text;
        return parts.join(u' ');
    }

    // The first page as an image through pdftoppm.
    static QImage firstPage(const QString& path, const QString& outputStem, int dpi = 36)
    {
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), QStringLiteral("-singlefile"), path, outputStem});
        return QImage(outputStem + QStringLiteral(".png"));
    }
};

} // namespace vanrik::test
