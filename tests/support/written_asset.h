#pragma once

// A temporary asset folder holding one data file written by the test.
#include "platform/asset_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace vd::test {

class WrittenAsset {
public:
    // `assetPath` as the services name it ("assets/seed/x.json").
    WrittenAsset(const QString& assetPath, const QByteArray& text) {
        m_root = std::make_unique<ScopedAssetRoot>(m_dir.path());
        write(assetPath, text);
    }
    void write(const QString& assetPath, const QByteArray& text) const {
        const QString path = AssetFolder::filePath(assetPath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text);
    }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ScopedAssetRoot> m_root;
};

} // namespace vd::test
