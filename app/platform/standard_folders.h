#pragma once

#include <QString>

namespace vd {

// The standard folders of the platform (QStandardPaths), each overridable so tests run in a temporary folder.
class StandardFolders {
public:
    static QString documents();
    static QString temporary();
    static QString downloads();
    // The user's own folder for files of this session (the runtime folder, else the cache folder);
    // nobody else can enter it.
    static QString runtime();

    static void overrideDocuments(const QString& path);
    static void overrideTemporary(const QString& path);
    static void overrideDownloads(const QString& path);
    static void overrideRuntime(const QString& path);
    static void clearOverrides();
};

} // namespace vd
