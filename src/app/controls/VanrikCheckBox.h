#pragma once

#include "utility/ObservableObject.h"

#include <QCheckBox>

#include <optional>

namespace vanrik {

// A three-state check box whose bindable RealValue (none = indeterminate) and its shown state mirror each
// other in both directions without echo. A click moves unchecked to checked, checked to indeterminate, and
// indeterminate to unchecked.
class VanrikCheckBox : public QCheckBox, public ObservableObject
{
    Q_OBJECT

public:
    static constexpr QStringView RealValueProperty = u"RealValue";

    explicit VanrikCheckBox(QWidget* parent = nullptr);
    explicit VanrikCheckBox(const QString& text, QWidget* parent = nullptr);

    std::optional<bool> RealValue() const { return m_realValue; }
    void SetRealValue(std::optional<bool> value);
    // The shown state as a nullable Boolean.
    std::optional<bool> IsChecked() const;

protected:
    void nextCheckState() override;

private:
    void isCheckedChanged();

    std::optional<bool> m_realValue;
    bool m_updating = false;
};

} // namespace vanrik
