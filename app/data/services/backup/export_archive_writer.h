#pragma once

#include "data/enums.h"

#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class DatabaseSnapshot;

// One table of the archive: its SQL name and its declared columns (the header of an empty table).
struct ExportArchiveTable {
    QString name;
    QStringList declaredColumns;
};

// What an archive holds, for the export log.
struct ExportArchiveSummary {
    QStringList tables;
    std::int64_t rowCountTotal = 0;
    int photoFiles = 0;
};

// The export archive format: a ZIP of "garden-export.json" (every table's rows, pretty-printed
// with two spaces), one RFC 4180 "tables/<name>.csv" per table in the same order, and each photo
// file the photo rows name under "photos/". Rows stream from the snapshot into the entries, so
// no table is held whole in memory.
class ExportArchiveWriter {
public:
    // The absolute file of a photo row's path, or nothing when it names no photo of ours.
    using PhotoFileLookup = std::function<std::optional<QString>(const QString& rowPath)>;

    ExportArchiveWriter(const DatabaseSnapshot& snapshot, std::vector<ExportArchiveTable> tables,
                        PhotoFileLookup photoFile);

    // Writes the archive into `device` (open for writing; left open). Throws ExportError on a
    // write failure and SqliteError on a read failure.
    ExportArchiveSummary write(QIODevice& device, ExportKind kind, const QDateTime& exportedAt) const;

    // "2025-04-03T17:05:09.482Z": UTC, milliseconds always.
    static QString exportedAtText(const QDateTime& at);
    // Shortest text that reads back to the same double, with ".0" on whole numbers.
    static void appendReal(QByteArray& out, double value);
    // A JSON string of UTF-8 text: quote, backslash and control characters escaped, the rest as is.
    static void appendJsonString(QByteArray& out, QByteArrayView utf8);

    static inline const QString kJsonEntry = QStringLiteral("garden-export.json");
    // The settings column that older installs used for keys: never carried out.
    static inline const QString kKeysTable = QStringLiteral("user_profile");
    static constexpr const char* kKeysColumn = "api_keys_json";

private:
    const DatabaseSnapshot& m_snapshot;
    std::vector<ExportArchiveTable> m_tables;
    PhotoFileLookup m_photoFile;
};

} // namespace vd
