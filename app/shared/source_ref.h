#pragma once

#include <QString>

namespace vd {

// One cited source: the page and the name shown for it.
struct SourceRef {
    SourceRef(QString url, QString label = {});
    SourceRef(QString url, QString label, bool general);

    QString url;
    QString label; // the host of the url, less a leading "www.", when none is given
    // The page is the publisher's home or a section of its site rather than the fact sheet: the
    // line says "General guidance from" the publisher. Set for a site's home page by itself.
    bool general = false;

private:
    // The host without "www."; the text itself when it does not parse; empty without a host.
    static QString _hostOf(const QString& url);
};

} // namespace vd
