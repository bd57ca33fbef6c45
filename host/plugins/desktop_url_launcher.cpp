#include "desktop_url_launcher.h"

#include <QDesktopServices>

bool DesktopUrlLauncher::open(const QUrl& url) {
    return url.isValid() && QDesktopServices::openUrl(url);
}
