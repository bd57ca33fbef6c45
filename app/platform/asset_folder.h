#pragma once

#include <QString>

namespace vd {

// Where the shipped data files are read from. The root is a setting: by default the install's
// "data/assets" folder beside the executable; tests point it at a fixture folder.
class AssetFolder {
public:
    static QString root();
    static void setRoot(const QString& folder);
    static void resetRoot();
    // "assets/seed/crops.json" -> <root>/seed/crops.json
    static QString filePath(const QString& assetPath);
    // The assets folder of the source tree this build came from (running from the build tree, tests).
    static QString sourceFolder();
};

// Points the asset root at a folder for one scope.
class ScopedAssetRoot {
public:
    explicit ScopedAssetRoot(const QString& folder)
        : m_previous(AssetFolder::root()) {
        AssetFolder::setRoot(folder);
    }
    ~ScopedAssetRoot() { AssetFolder::setRoot(m_previous); }
    ScopedAssetRoot(const ScopedAssetRoot&) = delete;
    ScopedAssetRoot& operator=(const ScopedAssetRoot&) = delete;

private:
    QString m_previous;
};

} // namespace vd
