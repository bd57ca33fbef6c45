#include "standard_paths_folders.h"

#include <QStandardPaths>

QString StandardPathsFolders::documents() const {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
QString StandardPathsFolders::temporary() const {
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}
QString StandardPathsFolders::downloads() const {
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}
