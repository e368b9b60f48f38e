#pragma once

#include "platform/IStateSaver.h"

namespace vanrik {

// Keeps values in $XDG_CONFIG_HOME/vanrik/viewstate.ini under prefix + "_" + name. Holds only its
// prefix; every call reads or writes the file afresh, so savers may be made freely.
class UnpackagedStateSaver final : public IStateSaver
{
public:
    explicit UnpackagedStateSaver(QString prefix);

    static QString StoreFile();

    void SaveValue(const QString& name, const std::optional<TypedIniValue>& value) override;
    std::optional<TypedIniValue> LoadValue(const QString& name) override;
    void RemoveProperty(const QString& name) override;

private:
    QString valueName(const QString& name) const { return m_prefix + u'_' + name; }

    QString m_prefix;
};

} // namespace vanrik
