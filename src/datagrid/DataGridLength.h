#pragma once

#include <QString>
#include <cstdint>
#include <limits>

namespace vanrik {

enum class DataGridLengthUnitType : std::int32_t { Auto = 0, Pixel = 1, SizeToCells = 2, SizeToHeader = 3, Star = 4 };

// A column width: the requested size with its unit, and the desired and displayed widths the layout worked out.
class DataGridLength
{
public:
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

    // Pixels; desired and display value are the value itself.
    explicit DataGridLength(double value);
    DataGridLength(double value, DataGridLengthUnitType type);
    DataGridLength(double value, DataGridLengthUnitType type, double desiredValue, double displayValue);

    static DataGridLength Auto();
    static DataGridLength SizeToCells();
    static DataGridLength SizeToHeader();

    double Value() const { return m_value; }
    DataGridLengthUnitType UnitType() const { return m_unitType; }
    double DesiredValue() const { return m_desiredValue; }
    double DisplayValue() const { return m_displayValue; }

    bool IsAbsolute() const { return m_unitType == DataGridLengthUnitType::Pixel; }
    bool IsAuto() const { return m_unitType == DataGridLengthUnitType::Auto; }
    bool IsSizeToCells() const { return m_unitType == DataGridLengthUnitType::SizeToCells; }
    bool IsSizeToHeader() const { return m_unitType == DataGridLengthUnitType::SizeToHeader; }
    bool IsStar() const { return m_unitType == DataGridLengthUnitType::Star; }

    // All four numbers equal under floating-point comparison: a NaN desired or display value is never equal.
    bool operator==(const DataGridLength& other) const;
    bool operator!=(const DataGridLength& other) const { return !(*this == other); }
    int GetHashCode() const;

    // Markup text: "Auto", "SizeToCells", "SizeToHeader" in any case, "*" or "2.5*" for star weights, or a
    // number of pixels. Numbers are read invariantly (the decimal point is "."); group separators are refused.
    static DataGridLength ConvertFrom(const QString& text);
    // Any other source; a null source fails.
    static DataGridLength ConvertFrom(double value);
    static DataGridLength ConvertFromNull();

private:
    struct Unchecked {};
    DataGridLength(Unchecked, double value, DataGridLengthUnitType type, double desired, double display)
        : m_desiredValue(desired), m_displayValue(display), m_value(value), m_unitType(type) {}

    double m_desiredValue;
    double m_displayValue;
    double m_value;
    DataGridLengthUnitType m_unitType;
};

} // namespace vanrik
