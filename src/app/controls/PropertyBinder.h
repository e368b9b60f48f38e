#pragma once

#include "utility/ObservableObject.h"
#include "utility/Signal.h"

#include <QMetaObject>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace vanrik {

// Wires controls to view-model properties. One-way bindings run their update at once and again whenever the
// source announces one of the given names. Two-way bindings also write the control's value back, but only from
// the user's own signals (textEdited, activated, clicked): a value the binding itself puts into the control is
// never written back, so a notification cannot echo into a setter.
class PropertyBinder
{
public:
    PropertyBinder() = default;
    PropertyBinder(const PropertyBinder&) = delete;
    PropertyBinder& operator=(const PropertyBinder&) = delete;
    ~PropertyBinder() { Clear(); }

    // An empty list of names follows every notification of the source.
    void OneWay(ObservableObject& source, const QStringList& names, std::function<void()> update);
    void Text(QLineEdit* box, ObservableObject& source, const QStringList& names, std::function<QString()> read,
              std::function<void(const QString&)> write);
    void Checked(QAbstractButton* button, ObservableObject& source, const QStringList& names,
                 std::function<bool()> read, std::function<void(bool)> write);
    // A user pick in the combo box writes its index.
    void Index(QComboBox* box, ObservableObject& source, const QStringList& names, std::function<int()> read,
               std::function<void(int)> write);
    // Stops every update and write-back of this binder.
    void Clear();

private:
    std::vector<ScopedConnection> m_sources;
    std::vector<QMetaObject::Connection> m_controls;
};

} // namespace vanrik
