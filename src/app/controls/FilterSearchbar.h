#pragma once

#include "utility/ObservableObject.h"

#include <QWidget>

class QLineEdit;

namespace vanrik {

// The one-line filter box of lists: FilterString follows every keystroke; Escape empties it and goes no
// further.
class FilterSearchbar : public QWidget, public ObservableObject
{
    Q_OBJECT

public:
    static constexpr QStringView FilterStringProperty = u"FilterString";
    static constexpr QStringView PlaceholderTextProperty = u"PlaceholderText";

    explicit FilterSearchbar(QWidget* parent = nullptr);
    ~FilterSearchbar() override;

    QString FilterString() const { return m_filter; }
    void SetFilterString(const QString& value);
    QString PlaceholderText() const { return m_placeholder; }
    void SetPlaceholderText(const QString& value);
    QLineEdit* TextBox() const { return m_box; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh(const QString& name);

    QLineEdit* m_box = nullptr;
    QString m_filter;
    QString m_placeholder;
    ScopedConnection m_selfConnection;
};

} // namespace vanrik
