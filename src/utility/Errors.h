#pragma once

#include <QString>
#include <stdexcept>

namespace vanrik {

// Base of every failure the system raises; the message is English and may be shown to the user.
class VanrikError : public std::runtime_error
{
public:
    explicit VanrikError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

#define VANRIK_DECLARE_ERROR(Name, Base)                                   \
    class Name : public Base                                              \
    {                                                                     \
    public:                                                               \
        explicit Name(const QString& message) : Base(message) {}          \
    };

// An argument failure may name the parameter it concerns, apart from its message.
class ArgumentError : public VanrikError
{
public:
    explicit ArgumentError(const QString& message, const QString& paramName = {})
        : VanrikError(message), m_paramName(paramName) {}
    const QString& paramName() const noexcept { return m_paramName; }

private:
    QString m_paramName;
};

class ArgumentOutOfRangeError : public ArgumentError
{
public:
    explicit ArgumentOutOfRangeError(const QString& message, const QString& paramName = {})
        : ArgumentError(message, paramName) {}
};

VANRIK_DECLARE_ERROR(InvalidOperationError, VanrikError)
VANRIK_DECLARE_ERROR(ObjectDisposedError, InvalidOperationError)
VANRIK_DECLARE_ERROR(NotSupportedError, VanrikError)
VANRIK_DECLARE_ERROR(KeyNotFoundError, VanrikError)
VANRIK_DECLARE_ERROR(FormatError, VanrikError)
VANRIK_DECLARE_ERROR(IOError, VanrikError)
VANRIK_DECLARE_ERROR(FileNotFoundError, IOError)
VANRIK_DECLARE_ERROR(TimeoutError, VanrikError)
VANRIK_DECLARE_ERROR(OperationCanceledError, VanrikError)
VANRIK_DECLARE_ERROR(OverflowError, VanrikError)

// Names the missing argument the way callers expect to read it back ("Value cannot be null. (Parameter 'x')").
class ArgumentNullError : public ArgumentError
{
public:
    explicit ArgumentNullError(const QString& paramName)
        : ArgumentError(QStringLiteral("Value cannot be null. (Parameter '%1')").arg(paramName), paramName) {}
    ArgumentNullError(const QString& paramName, const QString& message) : ArgumentError(message, paramName) {}
};

} // namespace vanrik
