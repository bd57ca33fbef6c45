#pragma once

#include <QString>
#include <stdexcept>

namespace vd {

// A backup file that could not be written, moved or read: what went wrong and the file.
class ExportError : public std::runtime_error {
public:
    ExportError(const QString& message, const QString& path)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_path(path) {}
    const QString& message() const { return m_message; }
    const QString& path() const { return m_path; }

private:
    QString m_message;
    QString m_path;
};

} // namespace vd
