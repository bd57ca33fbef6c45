#include "platform/asset_folder.h"

#include "source_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <mutex>

namespace vd {

namespace {
std::mutex g_rootMutex;
QString g_root;

QString installedRoot() {
    const QString env = qEnvironmentVariable("VERDAMIRA_ASSETS");
    if (!env.isEmpty())
        return env;
    const QString appDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(appDir).filePath(QStringLiteral("data/assets"));
}
} // namespace

QString AssetFolder::root() {
    std::lock_guard lock(g_rootMutex);
    return g_root.isEmpty() ? installedRoot() : g_root;
}

void AssetFolder::setRoot(const QString& folder) {
    std::lock_guard lock(g_rootMutex);
    g_root = folder;
}

void AssetFolder::resetRoot() {
    setRoot({});
}

QString AssetFolder::filePath(const QString& assetPath) {
    QString relative = assetPath;
    if (relative.startsWith(QLatin1String("assets/")))
        relative = relative.mid(7);
    return QDir(root()).filePath(relative);
}

QString AssetFolder::sourceFolder() {
    return QStringLiteral(VERDAMIRA_SOURCE_ASSETS);
}

} // namespace vd
