#include "datagrid/DataGridError.h"

#include "utility/DotNetFormat.h"

#include <QLocale>

namespace vanrik {

QString DataGridError::FormatNumber(double value)
{
    QString text = DotNetFormat::formatDouble(value);
    const QLocale locale;
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    if (text.startsWith(QLatin1Char('-')))
        text.replace(0, 1, locale.negativeSign());
    return text;
}

InvalidOperationError DataGridError::CannotChangeItemsWhenLoadingRows()
{
    return InvalidOperationError(
        QStringLiteral("Items cannot be added, removed or reset while rows are loading or unloading."));
}

InvalidOperationError DataGridError::CannotChangeColumnCollectionWhileAdjustingDisplayIndexes()
{
    return InvalidOperationError(QStringLiteral("Column collection cannot be changed while adjusting display indexes."));
}

InvalidOperationError DataGridError::ColumnCannotBeCollapsed()
{
    return InvalidOperationError(QStringLiteral("Column cannot be collapsed."));
}

InvalidOperationError DataGridError::ColumnCannotBeReassignedToDifferentDataGrid()
{
    return InvalidOperationError(
        QStringLiteral("Column already belongs to a DataGrid instance and cannot be reassigned."));
}

ArgumentError DataGridError::ColumnNotInThisDataGrid()
{
    return ArgumentError(QStringLiteral("Provided column does not belong to this DataGrid."));
}

ArgumentError DataGridError::ItemIsNotContainedInTheItemsSource(const QString& paramName)
{
    return ArgumentError(QStringLiteral("The item is not contained in the ItemsSource."), paramName);
}

InvalidOperationError DataGridError::NoCurrentRow()
{
    return InvalidOperationError(QStringLiteral("There is no current row. Operation cannot be completed."));
}

InvalidOperationError DataGridError::NoOwningGrid(const QString& typeName)
{
    return InvalidOperationError(
        QStringLiteral("There is no instance of DataGrid assigned to this %1. Operation cannot be completed.")
            .arg(typeName));
}

InvalidOperationError DataGridError::UnderlyingPropertyIsReadOnly(const QString& propertyName)
{
    return InvalidOperationError(
        QStringLiteral("%1 cannot be set because the underlying property is read only.").arg(propertyName));
}

ArgumentError DataGridError::ValueCannotBeSetToInfinity(const QString& name)
{
    return ArgumentError(QStringLiteral("%1 cannot be set to infinity.").arg(name));
}

ArgumentError DataGridError::ValueCannotBeSetToNAN(const QString& name)
{
    return ArgumentError(QStringLiteral("%1 cannot be set to double.NAN.").arg(name));
}

ArgumentNullError DataGridError::ValueCannotBeSetToNull(const QString& paramName, const QString& displayName)
{
    return ArgumentNullError(paramName, QStringLiteral("%1 cannot be set to a null value.").arg(displayName));
}

ArgumentError DataGridError::ValueIsNotAnInstanceOfEitherOr(const QString& paramName, const QString& type1,
                                                            const QString& type2)
{
    return ArgumentError(QStringLiteral("The value is not an instance of %1 or %2.").arg(type1, type2), paramName);
}

ArgumentOutOfRangeError DataGridError::ValueMustBeBetween(const QString& paramName, const QString& displayName,
                                                          double low, bool lowInclusive, double high,
                                                          bool highInclusive)
{
    const QString lower = lowInclusive ? QStringLiteral("greater than or equal to") : QStringLiteral("greater than");
    const QString upper = highInclusive ? QStringLiteral("less than or equal to") : QStringLiteral("less than");
    return ArgumentOutOfRangeError(QStringLiteral("%1 must be %2 %3 and %4 %5.")
                                       .arg(displayName, lower, FormatNumber(low), upper, FormatNumber(high)),
                                   paramName);
}

ArgumentOutOfRangeError DataGridError::ValueMustBeGreaterThanOrEqualTo(const QString& paramName,
                                                                       const QString& displayName, double bound)
{
    return ValueMustBeGreaterThanOrEqualTo(paramName, displayName, FormatNumber(bound));
}

ArgumentOutOfRangeError DataGridError::ValueMustBeGreaterThanOrEqualTo(const QString& paramName,
                                                                       const QString& displayName,
                                                                       const QString& bound)
{
    return ArgumentOutOfRangeError(QStringLiteral("%1 must be greater than or equal to %2.").arg(displayName, bound),
                                   paramName);
}

ArgumentOutOfRangeError DataGridError::ValueMustBeLessThanOrEqualTo(const QString& paramName,
                                                                    const QString& displayName, double bound)
{
    return ValueMustBeLessThanOrEqualTo(paramName, displayName, FormatNumber(bound));
}

ArgumentOutOfRangeError DataGridError::ValueMustBeLessThanOrEqualTo(const QString& paramName,
                                                                    const QString& displayName, const QString& bound)
{
    return ArgumentOutOfRangeError(QStringLiteral("%1 must be less than or equal to %2.").arg(displayName, bound),
                                   paramName);
}

ArgumentOutOfRangeError DataGridError::ValueMustBeLessThan(const QString& paramName, const QString& displayName,
                                                           double bound)
{
    return ArgumentOutOfRangeError(
        QStringLiteral("%1 must be less than %2.").arg(displayName, FormatNumber(bound)), paramName);
}

InvalidOperationError DataGridError::OperationCannotBePerformed()
{
    return InvalidOperationError(QStringLiteral("Cannot perform the operation."));
}

NotSupportedError DataGridError::ContentDoesNotSupportUIElements()
{
    return NotSupportedError(QStringLiteral("Content does not support UIElement; use ContentTemplate instead."));
}

ArgumentError DataGridError::InvalidUnitType(const QString& paramName)
{
    return ArgumentError(QStringLiteral("%1 is not a valid DataGridLengthUnitType.").arg(paramName), paramName);
}

NotSupportedError DataGridError::CannotConvertFrom(const QString& sourceTypeName)
{
    return NotSupportedError(QStringLiteral("DataGridLengthConverter cannot convert from %1.").arg(sourceTypeName));
}

InvalidOperationError DataGridError::InvalidRowIndexCannotCompleteOperation()
{
    return InvalidOperationError(QStringLiteral("Invalid row index. Operation cannot be completed."));
}

InvalidOperationError DataGridError::CannotChangeSelectedItemsCollectionInSingleMode()
{
    return InvalidOperationError(QStringLiteral("Can only change SelectedItems collection in Extended selection "
                                                "mode. Use SelectedItem property in Single selection mode."));
}

InvalidOperationError DataGridError::MissingTemplateForType(const QString& typeName)
{
    return InvalidOperationError(QStringLiteral("The type initializer for '%1' threw an exception.")
                                     .arg(QStringLiteral("Missing template. Cannot initialize %1.").arg(typeName)));
}

} // namespace vanrik
