#pragma once

#include "platform/IStateSaver.h"

namespace vanrik {

// Keeps values in $XDG_CONFIG_HOME/vanrik/viewstate.ini under prefix + "_" + name. Holds only its
// prefix, so savers may be made freely. Reads take the file afresh, or the value saved and not yet written;
// writes go to the file off the calling thread, the values of one turn of its event loop in one write.
class UnpackagedStateSaver final : public IStateSaver
{
public:
    explicit UnpackagedStateSaver(QString prefix);

    static QString StoreFile();
    // Returns once every value saved so far is in the file.
    static void WaitForWrites();

    void SaveValue(const QString& name, const std::optional<TypedIniValue>& value) override;
    std::optional<TypedIniValue> LoadValue(const QString& name) override;
    void RemoveProperty(const QString& name) override;

private:
    QString valueName(const QString& name) const { return m_prefix + u'_' + name; }

    QString m_prefix;
};

} // namespace vanrik
