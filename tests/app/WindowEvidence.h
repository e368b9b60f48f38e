#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace vanrik::test {

// Saves what the window shows as evidence/<name> under the working folder.
inline void saveEvidence(QWidget* window, const QString& name)
{
    QDir().mkpath(QStringLiteral("evidence"));
    EXPECT_TRUE(window->grab().save(QStringLiteral("evidence/") + name));
}

} // namespace vanrik::test
