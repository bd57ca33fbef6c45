#pragma once

#include <QString>
#include <stdexcept>

namespace vd {

// Raised before any SQL runs when a value set cannot be written, or when a stored row cannot be read.
class InvalidDataException : public std::runtime_error {
public:
    explicit InvalidDataException(const QString& message)
        : std::runtime_error(("InvalidDataException: " + message).toStdString())
        , m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// An error reported by SQLite itself (constraint, busy, I/O, syntax).
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const QString& message, const QString& sql = {})
        : std::runtime_error(("SqliteError(" + QString::number(code) + "): " + message).toStdString())
        , m_code(code)
        , m_message(message)
        , m_sql(sql) {}
    int code() const { return m_code; }
    const QString& message() const { return m_message; }
    const QString& sql() const { return m_sql; }

private:
    int m_code;
    QString m_message;
    QString m_sql;
};

// An operation that the current state does not allow ("No active property — onboard first").
class StateError : public std::runtime_error {
public:
    explicit StateError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vd
