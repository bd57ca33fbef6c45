#include "platform/standard_folders.h"

#include "platform/folders_plugin.h"
#include "platform/platform.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

namespace vd {

namespace {
struct Overrides {
    QMutex mutex;
    QString documents, temporary, downloads, runtime;
};
Overrides& folderOverrides() {
    static Overrides o;
    return o;
}

QString pick(const QString& overridden, QStandardPaths::StandardLocation location, const char* subfolder) {
    if (!overridden.isEmpty())
        return overridden;
    QString base;
    // The host's folders plug-in, when registered, knows the platform's places.
    if (auto plugin = Platform::get<FoldersPlugin>()) {
        base = location == QStandardPaths::DocumentsLocation ? plugin->documents()
               : location == QStandardPaths::TempLocation    ? plugin->temporary()
                                                             : plugin->downloads();
    }
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(location);
    if (base.isEmpty())
        base = QDir::homePath();
    return subfolder ? QDir(base).filePath(QString::fromLatin1(subfolder)) : base;
}
} // namespace

QString StandardFolders::documents() {
    QMutexLocker lock(&folderOverrides().mutex);
    // The application's own documents live in a folder of their own inside the user's documents.
    return pick(folderOverrides().documents, QStandardPaths::DocumentsLocation, "Verdamira");
}

QString StandardFolders::temporary() {
    QMutexLocker lock(&folderOverrides().mutex);
    return pick(folderOverrides().temporary, QStandardPaths::TempLocation, nullptr);
}

QString StandardFolders::downloads() {
    QMutexLocker lock(&folderOverrides().mutex);
    return pick(folderOverrides().downloads, QStandardPaths::DownloadLocation, nullptr);
}

QString StandardFolders::runtime() {
    QMutexLocker lock(&folderOverrides().mutex);
    if (!folderOverrides().runtime.isEmpty())
        return folderOverrides().runtime;
    // Without XDG_RUNTIME_DIR Qt would make one in the shared temporary folder.
    QString base;
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return base.isEmpty() ? QDir::homePath() : base;
}

void StandardFolders::overrideDocuments(const QString& path) {
    QMutexLocker lock(&folderOverrides().mutex);
    folderOverrides().documents = path;
}
void StandardFolders::overrideTemporary(const QString& path) {
    QMutexLocker lock(&folderOverrides().mutex);
    folderOverrides().temporary = path;
}
void StandardFolders::overrideDownloads(const QString& path) {
    QMutexLocker lock(&folderOverrides().mutex);
    folderOverrides().downloads = path;
}
void StandardFolders::overrideRuntime(const QString& path) {
    QMutexLocker lock(&folderOverrides().mutex);
    folderOverrides().runtime = path;
}
void StandardFolders::clearOverrides() {
    QMutexLocker lock(&folderOverrides().mutex);
    folderOverrides().documents.clear();
    folderOverrides().temporary.clear();
    folderOverrides().downloads.clear();
    folderOverrides().runtime.clear();
}

} // namespace vd
