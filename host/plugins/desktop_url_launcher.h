#pragma once

#include "platform/url_launcher.h"

// Opens addresses with the desktop's default applications (QDesktopServices: xdg-open on Linux).
class DesktopUrlLauncher : public vd::UrlLauncher {
public:
    bool open(const QUrl& url) override;
};
