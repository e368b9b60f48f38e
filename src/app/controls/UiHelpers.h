#pragma once

#include "utility/Errors.h"

#include <QObject>
#include <QVariant>

namespace vanrik {

// The model object behind a widget, graphics object or action: its "DataContext" property.
class UiHelpers
{
public:
    static constexpr const char* kDataContext = "DataContext";

    static void SetDataContext(QObject* element, const QVariant& value) { element->setProperty(kDataContext, value); }

    // The sender's data context as a T. A sender without one fails with ArgumentError, one of another type
    // with InvalidOperationError (a programming error of the view).
    template <typename T>
    static T EnsureDataContextIsCorrect(const QObject* sender, const char* typeName)
    {
        const QVariant context = sender ? sender->property(kDataContext) : QVariant();
        if (!context.isValid())
            throw ArgumentError(QStringLiteral("Element does not have DataContext or is not a FrameworkElement"));
        if (context.metaType() != QMetaType::fromType<T>())
            throw InvalidOperationError(QStringLiteral("DataContext needs to be of type %1").arg(QLatin1String(typeName)));
        return context.value<T>();
    }
};

} // namespace vanrik
