#include "utility/ILogger.h"

namespace vanrik {

namespace {
class NullLogger final : public ILogger
{
public:
    bool IsEnabled(LogLevel) const override { return false; }
    void Log(LogLevel, const QString&, const QString&, const QVariantList&, const std::exception*) override {}
};

QString argText(const QVariant& v)
{
    if (!v.isValid())
        return QStringLiteral("(null)");
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}
} // namespace

QString formatLogTemplate(const QString& t, const QVariantList& args)
{
    QString out;
    out.reserve(t.size() + 16);
    int next = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'{' && i + 1 < t.size() && t[i + 1] == u'{') {
            out += u'{';
            ++i;
        } else if (c == u'}' && i + 1 < t.size() && t[i + 1] == u'}') {
            out += u'}';
            ++i;
        } else if (c == u'{') {
            const qsizetype end = t.indexOf(u'}', i + 1);
            if (end < 0) {
                out += t.mid(i);
                break;
            }
            if (next < args.size())
                out += argText(args[next]);
            else
                out += t.mid(i, end - i + 1);
            ++next;
            i = end;
        } else {
            out += c;
        }
    }
    return out;
}

std::shared_ptr<ILogger> nullLogger()
{
    static const auto logger = std::make_shared<NullLogger>();
    return logger;
}

} // namespace vanrik
