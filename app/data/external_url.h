#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace vd {

// Web addresses kept in rows (grow guides, fact sources, observation photos) come from catalogue
// files, peers and outside services, so they are data, not trusted links. Whatever opens or
// fetches one must go through here: only absolute http and https addresses with a host pass;
// file:, javascript:, custom schemes and relative paths never reach the URL launcher or the
// image loader.
class ExternalUrl {
public:
    static std::optional<QUrl> openable(const QString& stored);
    static bool isOpenable(const QString& stored) { return openable(stored).has_value(); }
    // A site's home page ("https://extension.psu.edu/"): general guidance, never a fact sheet.
    static bool isSiteRoot(const QString& stored);
};

} // namespace vd
