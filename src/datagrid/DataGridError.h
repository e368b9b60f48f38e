#pragma once

#include "utility/Errors.h"

#include <QString>

namespace vanrik {

// Builds the grid's failures with their fixed English texts; the caller throws them. Numbers in a text are
// written in their shortest form in the user-interface culture ("1,5" under German).
class DataGridError
{
public:
    DataGridError() = delete;

    static QString FormatNumber(double value);

    static InvalidOperationError CannotChangeItemsWhenLoadingRows();
    static InvalidOperationError CannotChangeColumnCollectionWhileAdjustingDisplayIndexes();
    static InvalidOperationError ColumnCannotBeCollapsed();
    static InvalidOperationError ColumnCannotBeReassignedToDifferentDataGrid();
    static ArgumentError ColumnNotInThisDataGrid();
    static ArgumentError ItemIsNotContainedInTheItemsSource(const QString& paramName);
    static InvalidOperationError NoCurrentRow();
    static InvalidOperationError NoOwningGrid(const QString& typeName);
    static InvalidOperationError UnderlyingPropertyIsReadOnly(const QString& propertyName);
    static ArgumentError ValueCannotBeSetToInfinity(const QString& name);
    static ArgumentError ValueCannotBeSetToNAN(const QString& name);
    static ArgumentNullError ValueCannotBeSetToNull(const QString& paramName, const QString& displayName);
    static ArgumentError ValueIsNotAnInstanceOfEitherOr(const QString& paramName, const QString& type1,
                                                        const QString& type2);
    static ArgumentOutOfRangeError ValueMustBeBetween(const QString& paramName, const QString& displayName,
                                                      double low, bool lowInclusive, double high, bool highInclusive);
    static ArgumentOutOfRangeError ValueMustBeGreaterThanOrEqualTo(const QString& paramName,
                                                                   const QString& displayName, double bound);
    static ArgumentOutOfRangeError ValueMustBeGreaterThanOrEqualTo(const QString& paramName,
                                                                   const QString& displayName, const QString& bound);
    static ArgumentOutOfRangeError ValueMustBeLessThanOrEqualTo(const QString& paramName, const QString& displayName,
                                                                double bound);
    static ArgumentOutOfRangeError ValueMustBeLessThanOrEqualTo(const QString& paramName, const QString& displayName,
                                                                const QString& bound);
    static ArgumentOutOfRangeError ValueMustBeLessThan(const QString& paramName, const QString& displayName,
                                                       double bound);
    static InvalidOperationError OperationCannotBePerformed();
    static NotSupportedError ContentDoesNotSupportUIElements();
    static ArgumentError InvalidUnitType(const QString& paramName);
    static NotSupportedError CannotConvertFrom(const QString& sourceTypeName);
    static InvalidOperationError InvalidRowIndexCannotCompleteOperation();
    static InvalidOperationError CannotChangeSelectedItemsCollectionInSingleMode();
    static InvalidOperationError MissingTemplateForType(const QString& typeName);
};

} // namespace vanrik
