#include "app/settings/Libraries.h"

#include "app/settings/Apache2.h"
#include "app/settings/BSD3Clause.h"
#include "app/settings/LicenseTitle.h"
#include "app/settings/MITLicense.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace vanrik {

namespace {

enum class Licence { MIT, Apache2, BSD3, Other };

struct Component
{
    const char* name;
    const char* link;
    Licence licence;
    // The copyright line of the MIT and BSD licences; the licence's name for the others.
    const char* notice;
};

// What the program links, with the licence each is used under; the notices file holds every text in full.
const Component kComponents[] = {
    {"Qt 6", "https://www.qt.io/", Licence::Other, "GNU Lesser General Public License v3"},
    {"QCoro", "https://github.com/qcoro/qcoro", Licence::MIT, "Copyright (c) 2021-2022 Daniel Vrátil"},
    {"SQLite", "https://www.sqlite.org/", Licence::Other, "Public domain"},
    {"JSON for Modern C++", "https://github.com/nlohmann/json", Licence::MIT, "Copyright (c) 2013-2022 Niels Lohmann"},
    {"spdlog", "https://github.com/gabime/spdlog", Licence::MIT, "Copyright (c) 2014-2016 Gabi Melman"},
    {"{fmt}", "https://github.com/fmtlib/fmt", Licence::MIT, "Copyright (c) 2012-2020 Victor Zverovich"},
    {"OpenSSL", "https://www.openssl.org/", Licence::Apache2, nullptr},
    {"zlib / minizip", "https://zlib.net/", Licence::Other, "zlib License"},
    {"LZ4", "https://lz4.org/", Licence::Other, "BSD 2-Clause License"},
    {"libdeflate", "https://github.com/ebiggers/libdeflate", Licence::MIT, "Copyright 2016 Eric Biggers"},
    {"libpng", "http://www.libpng.org/pub/png/libpng.html", Licence::Other, "PNG Reference Library License version 2"},
    {"libjpeg-turbo", "https://libjpeg-turbo.org/", Licence::Other,
     "IJG License, Modified (3-clause) BSD License and zlib License"},
    {"qpdf", "https://qpdf.sourceforge.io/", Licence::Apache2, nullptr},
    {"ICU", "https://icu.unicode.org/", Licence::MIT, "Copyright (c) 1991-2022 Unicode, Inc."},
    {"Material Icons", "https://github.com/google/material-design-icons", Licence::Apache2, nullptr},
    // Copied beside the program where the build finds them: the runtime of the search by meaning and the code
    // scanner's decoder.
    {"ONNX Runtime", "https://onnxruntime.ai/", Licence::MIT, "Copyright (c) Microsoft Corporation"},
    {"ZXing", "https://github.com/zxing-js/library", Licence::Apache2, nullptr},
};

QWidget* noticeOf(const Component& c, QWidget* parent)
{
    const QString notice = QString::fromUtf8(c.notice ? c.notice : "");
    switch (c.licence) {
    case Licence::MIT: return new MITLicense(notice, parent);
    case Licence::Apache2: return new Apache2(parent);
    case Licence::BSD3: return new BSD3Clause(notice, parent);
    case Licence::Other: break;
    }
    auto* name = new QLabel(notice, parent);
    name->setTextFormat(Qt::PlainText);
    return name;
}

} // namespace

Libraries::Libraries(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("Libraries"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 16, 24, 16);
    auto* intro = new QLabel(qtTrId("Libraries_Intro"), this);
    intro->setWordWrap(true);
    outer->addWidget(intro);
    auto* open = new QPushButton(qtTrId("Libraries_OpenTextFile"), this);
    open->setObjectName(QStringLiteral("OpenTextFile"));
    connect(open, &QPushButton::clicked, this, [this] { OpenTextFile_Click(); });
    outer->addWidget(open, 0, Qt::AlignLeft);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Components"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 12, 0);
    for (const Component& c : kComponents) {
        column->addWidget(new LicenseTitle(QString::fromUtf8(c.name), QUrl(QString::fromLatin1(c.link)), list));
        column->addWidget(noticeOf(c, list));
    }
    column->addStretch(1);
    scroll->setWidget(list);
    outer->addWidget(scroll, 1);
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
