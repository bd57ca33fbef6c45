#pragma once

#include <QUrl>

namespace vd {

// Opens `url` through the host's URL launcher; false when it could not be opened. Without a
// registered launcher (tests, a host that has none) the desktop's own handler opens it.
bool launchUrl(const QUrl& url);

} // namespace vd
