/*
 * Hands a valid URL to the registered launcher, or to the desktop without one; a launcher's
 * refusal is final.
 */
#include "shared/launch_url.h"

#include "platform/platform.h"
#include "platform/url_launcher.h"

#include <QDesktopServices>

namespace vd {

bool launchUrl(const QUrl& url) {
    if (!url.isValid())
        return false;
    if (const auto launcher = Platform::get<UrlLauncher>())
        return launcher->open(url);
    return QDesktopServices::openUrl(url);
}

} // namespace vd
