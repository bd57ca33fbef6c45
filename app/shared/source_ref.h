#pragma once

#include <QString>

namespace vd {

// One cited source: the page and the name shown for it.
struct SourceRef {
    SourceRef(QString url, QString label = {});

    QString url;
    QString label; // the host of the url, less a leading "www.", when none is given

private:
    // The host without "www."; the text itself when it does not parse; empty without a host.
    static QString _hostOf(const QString& url);
};

} // namespace vd
