// The administrator's policy files: typed ini values.

#include "FuzzSupport.h"
#include "platform/TypedIniFile.h"
#include "platform/TypedIniValue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vanrik;
using namespace vanrik::fuzz;

namespace {

// A value that was understood is written back as the same value.
void checkRoundTrip(const TypedIniValue& value)
{
    if (value.kind == TypedIniKind::Unknown)
        return;
    const TypedIniValue again = TypedIniValue::parse(value.format());
    if (again.kind != value.kind || again.text != value.text || again.lines != value.lines || again.dword != value.dword
        || again.qword != value.qword || again.bytes != value.bytes)
        fault("a typed value does not read back as itself");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QByteArray bytes = bytesOf(data, size);
    expectOwnErrorsOnly([&] { checkRoundTrip(TypedIniValue::parse(QString::fromUtf8(bytes))); });

    const QString path = QDir(folder.path()).filePath(QStringLiteral("policies.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fault("cannot write the temporary file");
    file.write(bytes);
    file.close();
    expectOwnErrorsOnly([&] {
        for (const auto& [name, value] : TypedIniFile::Read(path))
            checkRoundTrip(value);
    });
    return 0;
}
