#pragma once

#include <QUrl>

namespace vd {

// Opens an address outside the program: a web page in the browser, a mailto: in the mail
// program, a local file or folder in its default application.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // False when nothing on this desktop opens it.
    virtual bool open(const QUrl& url) = 0;
};

} // namespace vd
