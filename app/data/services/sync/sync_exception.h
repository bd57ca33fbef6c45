#pragma once

#include <QString>
#include <stdexcept>

namespace vd {

// A delta this installation must not apply: the peer runs another schema version.
class SyncException : public std::runtime_error {
public:
    static constexpr const char* kNeedsUpdate =
        "One of your devices needs to update before syncing. Open Verdamira on each device and check "
        "for an update, then try again.";

    explicit SyncException(const QString& message = QString::fromUtf8(kNeedsUpdate))
        : std::runtime_error(message.toStdString())
        , m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vd
