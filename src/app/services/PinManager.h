#pragma once

#include "data/service/IPinManager.h"
#include "utility/ILogger.h"

#include <memory>

namespace vanrik {

class PinManager final : public IPinManager
{
public:
    // `executable` is the program the shortcut starts; empty means this process's own executable.
    explicit PinManager(std::shared_ptr<ILogger> logger, QString executable = QString());

    QCoro::Task<bool> PinToStart() override;
    QCoro::Task<bool> PinToTaskbar() override;
    void CreateShortcut(const QString& path) override;

    // The desktop entry's text for an executable and its icon (empty: none).
    static QString DesktopEntry(const QString& executable, const QString& icon, const QString& comment);
    // Quotes a path as one argument of a desktop entry's Exec key.
    static QString QuoteExecArgument(const QString& argument);

private:
    std::shared_ptr<ILogger> m_logger;
    QString m_executable;
};

} // namespace vanrik
