#include "app/controls/PropertyBinder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace vanrik {

void PropertyBinder::OneWay(ObservableObject& source, const QStringList& names, std::function<void()> update)
{
    update();
    m_sources.emplace_back(source.PropertyChanged.connect([names, update](const QString& name) {
        if (names.isEmpty() || names.contains(name))
            update();
    }));
}

void PropertyBinder::Text(QLineEdit* box, ObservableObject& source, const QStringList& names,
                          std::function<QString()> read, std::function<void(const QString&)> write)
{
    OneWay(source, names, [box, read] {
        const QString value = read();
        // Setting the same text again would move the cursor of the user who is typing.
        if (box->text() != value)
            box->setText(value);
    });
    if (write)
        m_controls.push_back(QObject::connect(box, &QLineEdit::textEdited, box, [write](const QString& t) { write(t); }));
}

void PropertyBinder::Checked(QAbstractButton* button, ObservableObject& source, const QStringList& names,
                             std::function<bool()> read, std::function<void(bool)> write)
{
    OneWay(source, names, [button, read] {
        const QSignalBlocker quiet(button);
        button->setChecked(read());
    });
    if (write)
        m_controls.push_back(QObject::connect(button, &QAbstractButton::clicked, button, [button, read, write](bool on) {
            write(on);
            // The box shows what the model made of the click, not the toggled state.
            const QSignalBlocker quiet(button);
            button->setChecked(read());
        }));
}

void PropertyBinder::Index(QComboBox* box, ObservableObject& source, const QStringList& names,
                           std::function<int()> read, std::function<void(int)> write)
{
    OneWay(source, names, [box, read] {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(read());
    });
    if (write)
        m_controls.push_back(QObject::connect(box, &QComboBox::activated, box, [write](int index) { write(index); }));
}

void PropertyBinder::Clear()
{
    m_sources.clear();
    for (const auto& c : m_controls)
        QObject::disconnect(c);
    m_controls.clear();
}

} // namespace vanrik
