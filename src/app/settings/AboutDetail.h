#pragma once

#include "app/navigation/Page.h"
#include "utility/Version.h"

#include <QDate>

class QLabel;

namespace vanrik {

// The details of the installed build: version, copyright, configuration, runtime, user-interface framework
// and processor.
class AboutDetail : public Page
{
    Q_OBJECT
public:
    explicit AboutDetail(QWidget* parent = nullptr);
    ~AboutDetail() override;

    static QString VersionLine(const Version& installed);
    // The copyright text's "{0}" (or "{0:yyyy}") filled with the build date, not today's.
    static QString CopyrightLine(const QDate& buildDate);
    static QString RuntimeLine();
    static QString FrameworkLine();
    static QString ProcessorLine();

    QLabel* Line(const QString& name) const;

private:
    void onLoaded();
};

} // namespace vanrik
