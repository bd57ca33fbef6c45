#pragma once

#include <QByteArray>
#include <QString>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <utility>
#include <vector>

namespace vd::test {

// The entries of a ZIP file in their order, with their bytes; empty when it cannot be read.
inline std::vector<std::pair<QString, QByteArray>> zipEntries(const QString& path) {
    std::vector<std::pair<QString, QByteArray>> entries;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return entries;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        entries.emplace_back(zip.getCurrentFileName(), file.readAll());
        file.close();
    }
    return entries;
}

inline QByteArray zipEntry(const QString& path, const QString& name) {
    for (auto& [entryName, bytes] : zipEntries(path)) {
        if (entryName == name)
            return bytes;
    }
    return {};
}

} // namespace vd::test
