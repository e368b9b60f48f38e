#include "app/settings/Libraries.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace vanrik {

namespace {

struct Component
{
    const char* name;
    const char* link;
    const char* licence;
};

// What the program links, with the licence each is used under.
const Component kComponents[] = {
    {"Qt 6", "https://www.qt.io/", "GNU Lesser General Public License v3"},
    {"QCoro", "https://github.com/qcoro/qcoro", "MIT License"},
    {"SQLite", "https://www.sqlite.org/", "Public domain"},
    {"JSON for Modern C++", "https://github.com/nlohmann/json", "MIT License"},
    {"spdlog", "https://github.com/gabime/spdlog", "MIT License"},
    {"{fmt}", "https://github.com/fmtlib/fmt", "MIT License"},
    {"OpenSSL", "https://www.openssl.org/", "Apache License 2.0"},
    {"zlib / minizip", "https://zlib.net/", "zlib License"},
    {"LZ4", "https://lz4.org/", "BSD 2-Clause License"},
    {"libdeflate", "https://github.com/ebiggers/libdeflate", "MIT License"},
    {"libpng", "http://www.libpng.org/pub/png/libpng.html", "PNG Reference Library License version 2"},
    {"qpdf", "https://qpdf.sourceforge.io/", "Apache License 2.0"},
    {"Material Icons", "https://github.com/google/material-design-icons", "Apache License 2.0"},
};

} // namespace

Libraries::Libraries(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("Libraries"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 16, 24, 16);
    auto* intro = new QLabel(qtTrId("Libraries_Intro"), this);
    intro->setWordWrap(true);
    outer->addWidget(intro);
    auto* list = new QFormLayout();
    for (const Component& c : kComponents) {
        auto* title = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                     .arg(QString::fromLatin1(c.link), QString::fromLatin1(c.name).toHtmlEscaped()),
                                 this);
        title->setOpenExternalLinks(true);
        list->addRow(title, new QLabel(QString::fromLatin1(c.licence), this));
    }
    outer->addLayout(list);
    auto* open = new QPushButton(qtTrId("Libraries_OpenTextFile"), this);
    open->setObjectName(QStringLiteral("OpenTextFile"));
    connect(open, &QPushButton::clicked, this, [this] { OpenTextFile_Click(); });
    outer->addWidget(open, 0, Qt::AlignLeft);
    outer->addStretch(1);
}

Libraries::~Libraries() = default;

QString Libraries::NoticesFilePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("AboutPages/Libraries.txt"));
}

void Libraries::OpenTextFile_Click()
{
    // A missing file simply opens nothing.
    QDesktopServices::openUrl(QUrl::fromLocalFile(NoticesFilePath()));
}

} // namespace vanrik
