#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace vanrik::test {

// Saves what the widget shows as evidence/<name>.png in the build folder.
inline bool saveEvidence(QWidget& widget, const QString& name)
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    dir.mkpath(QStringLiteral("evidence"));
    // Pending layout requests first, so the picture shows the widget as laid out.
    QCoreApplication::sendPostedEvents();
    return widget.grab().save(dir.filePath(QStringLiteral("evidence/%1.png").arg(name)));
}

} // namespace vanrik::test
