#pragma once

#include <QString>
#include <optional>

namespace vd {

// The link a hive tag carries: "https://<link host>/h/<hive id>". The link host is the setting
// "services/hiveLinks/baseUrl".
QString buildHiveTagUrl(const QString& hiveId);

// The hive id of a hive-tag link (in lower case), or nothing for any other link. The id must be a
// bare hyphenated UUID; a trailing slash and a query are let through.
std::optional<QString> parseHiveDeepLink(const QString& uri);

inline constexpr const char* kHiveLinkService = "hiveLinks";

} // namespace vd
