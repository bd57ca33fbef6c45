#pragma once

#include "platform/standard_folders.h"

#include <QDir>
#include <QTemporaryDir>

namespace vd::test {

// The documents, temporary, runtime and Downloads folders in a fresh temporary folder, for as long
// as the object lives; Downloads exists only when asked for.
class TempFolders {
public:
    explicit TempFolders(bool withDownloads = true) {
        QDir().mkpath(documents());
        QDir().mkpath(temporary());
        if (withDownloads)
            QDir().mkpath(downloads());
        StandardFolders::overrideDocuments(documents());
        StandardFolders::overrideTemporary(temporary());
        StandardFolders::overrideDownloads(downloads());
        StandardFolders::overrideRuntime(runtime());
    }
    ~TempFolders() { StandardFolders::clearOverrides(); }
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    QString root() const { return m_root.path(); }
    QString documents() const { return m_root.filePath(QStringLiteral("documents")); }
    QString temporary() const { return m_root.filePath(QStringLiteral("temp")); }
    QString downloads() const { return m_root.filePath(QStringLiteral("downloads")); }
    QString runtime() const { return m_root.filePath(QStringLiteral("runtime")); }

private:
    QTemporaryDir m_root;
};

} // namespace vd::test
