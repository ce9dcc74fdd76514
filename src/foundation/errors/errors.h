#pragma once
// Exceptions of the program. Failures of operations carry a Polish message
// that the user interface shows as it stands.
#include <QByteArray>
#include <QString>
#include <exception>

namespace orv {

class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Arithmetic out of range: a value that does not fit the 64-bit integer or
// the currency range (the processor's invalid-operation error on Windows).
class EInvalidOp : public Exception {
public:
    using Exception::Exception;
};

class EOverflow : public Exception {
public:
    using Exception::Exception;
};

class EZeroDivide : public Exception {
public:
    using Exception::Exception;
};

// A text that does not convert to the value asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A silent abort: the user cancelled, the message has been shown already
// (or none is wanted); user-interface handlers unwind and show nothing.
class EAbort : public Exception {
public:
    EAbort() : Exception(QString()) {}
};

} // namespace orv
