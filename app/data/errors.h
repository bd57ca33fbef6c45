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
    SqliteError(int code, const QString& message, const QString& sql = {}, const QString& path = {})
        : std::runtime_error(("SqliteError(" + QString::number(code) + "): " + message).toStdString())
        , m_code(code)
        , m_message(message)
        , m_sql(sql)
        , m_path(path) {}
    int code() const { return m_code; }
    const QString& message() const { return m_message; }
    const QString& sql() const { return m_sql; }
    // The database file the statement ran on, where known.
    const QString& path() const { return m_path; }

private:
    int m_code;
    QString m_message;
    QString m_sql;
    QString m_path;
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

// The file was written by a newer build: its schema version is beyond the newest this build knows,
// so nothing may be written to it.
class NewerFileError : public std::runtime_error {
public:
    NewerFileError(const QString& path, int version)
        : std::runtime_error(QStringLiteral("%1 has schema version %2, newer than this build knows")
                                 .arg(path)
                                 .arg(version)
                                 .toStdString())
        , m_path(path)
        , m_version(version) {}
    const QString& path() const { return m_path; }
    int version() const { return m_version; }

private:
    QString m_path;
    int m_version;
};

// The file failed SQLite's check at open. It is left exactly as it was.
class DamagedFileError : public std::runtime_error {
public:
    DamagedFileError(const QString& path, const QString& detail)
        : std::runtime_error(QStringLiteral("%1 is damaged: %2").arg(path, detail).toStdString())
        , m_path(path)
        , m_detail(detail) {}
    const QString& path() const { return m_path; }
    const QString& detail() const { return m_detail; }

private:
    QString m_path;
    QString m_detail;
};

} // namespace vd
