#include "app/controls/VanrikCheckBox.h"

namespace vanrik {

namespace {

Qt::CheckState toState(std::optional<bool> value)
{
    if (!value)
        return Qt::PartiallyChecked;
    return *value ? Qt::Checked : Qt::Unchecked;
}

} // namespace

VanrikCheckBox::VanrikCheckBox(QWidget* parent) : VanrikCheckBox(QString(), parent) {}

VanrikCheckBox::VanrikCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    setTristate(true);
    setCheckState(Qt::PartiallyChecked);
    connect(this, &QCheckBox::stateChanged, this, [this](int) { isCheckedChanged(); });
}

std::optional<bool> VanrikCheckBox::IsChecked() const
{
    switch (checkState()) {
    case Qt::Checked:
        return true;
    case Qt::Unchecked:
        return false;
    default:
        return std::nullopt;
    }
}

void VanrikCheckBox::SetRealValue(std::optional<bool> value)
{
    if (value == m_realValue)
        return;
    m_realValue = value;
    m_updating = true;
    try {
        if (IsChecked() != value)
            setCheckState(toState(value));
    } catch (...) {
        m_updating = false;
        throw;
    }
    m_updating = false;
    OnPropertyChanged(RealValueProperty);
}

void VanrikCheckBox::isCheckedChanged()
{
    if (m_updating)
        return;
    const std::optional<bool> shown = IsChecked();
    if (shown != m_realValue)
        SetRealValue(shown);
}

void VanrikCheckBox::nextCheckState()
{
    switch (checkState()) {
    case Qt::Unchecked:
        setCheckState(Qt::Checked);
        break;
    case Qt::Checked:
        setCheckState(Qt::PartiallyChecked);
        break;
    default:
        setCheckState(Qt::Unchecked);
        break;
    }
}

} // namespace vanrik
