#pragma once

#include <QString>
#include <optional>

namespace vd {

// Where a hive stands at one moment, and whether weather can be worked out for it there.
struct ResolvedHiveLocation {
    QString label{};
    std::optional<double> latitude{};
    std::optional<double> longitude{};
    std::optional<QString> apiaryId{};
    bool noCoordinates = false;
    friend bool operator==(const ResolvedHiveLocation&, const ResolvedHiveLocation&) = default;
};

} // namespace vd
