#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <vector>

namespace vd::test {

// Takes the browser's place for http and https while it lives: every address the program asks
// the desktop to open is recorded instead.
class RecordedUrlOpens : public QObject {
    Q_OBJECT
public:
    RecordedUrlOpens() {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    ~RecordedUrlOpens() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    std::vector<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.push_back(url); }
};

// The same for the local files and folders the program asks the desktop to open.
class RecordedFileOpens : public QObject {
    Q_OBJECT
public:
    RecordedFileOpens() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~RecordedFileOpens() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened << url.toLocalFile(); }
};

} // namespace vd::test
