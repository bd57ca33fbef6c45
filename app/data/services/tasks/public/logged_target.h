#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

// A record a bundle reminder covers (a hive, a flock) with when its work was last logged.
struct LoggedTarget {
    QString id{};
    QString name{};
    std::optional<QDateTime> lastLogged{};

    bool operator==(const LoggedTarget&) const = default;
};

} // namespace vd
