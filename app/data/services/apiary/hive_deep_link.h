#pragma once

#include <QString>
#include <optional>

namespace vd {

// The hive id of a hive-tag link, "https://<link host>/h/<uuid>" (printed on hive tags), or
// nothing for any other link. The link host is the setting "services/hiveLinks/baseUrl".
std::optional<QString> parseHiveDeepLink(const QString& uri);

inline constexpr const char* kHiveLinkService = "hiveLinks";

} // namespace vd
