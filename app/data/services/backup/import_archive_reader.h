#pragma once

#include "data/services/backup/import_payload.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace vd {

// The parts of an archive's document a restore uses.
struct ImportDocument {
    std::optional<QString> app; // the "app" member as text; "null" for a JSON null
    bool hasSchemaVersion = false;
    std::optional<double> schemaVersion;
    std::optional<QString> exportedAt;
    ImportPayload payload;
};

// What one document may hold. Each limit is far above a real garden's export (a full garden of
// every table holds a few hundred thousand rows in some 50 MB) and keeps a hostile file's cost
// bounded: rows and values bound the work, the packed rows' bytes and the longest value bound the
// memory.
struct ImportLimits {
    std::int64_t maxRows = 1'000'000;
    std::int64_t maxValues = 50'000'000;
    qint64 maxHeldBytes = qint64(256) << 20;
    std::size_t maxValueBytes = std::size_t(32) << 20;
    int maxDepth = 64;
};

// Reads an export archive (a ZIP holding "garden-export.json") or that document alone, without
// trusting the file: the document's size comes from the ZIP's central directory and is counted
// while it inflates, a plain document has a cap, and the JSON streams into the payload with its
// nesting bounded, so a damaged or hostile file costs bounded memory and ends in an
// ImportException.
class ImportArchiveReader {
public:
    static constexpr qint64 kMaxDocumentBytes = qint64(768) << 20;
    static constexpr qint64 kMaxPhotoBytes = qint64(32) << 20;

    static inline const QString kDamagedMessage =
        QStringLiteral("This file is damaged or is not a Verdamira backup.");
    static inline const QString kMissingEntryMessage =
        QStringLiteral("Zip does not contain garden-export.json \u2014 not a Verdamira backup zip.");

    // Throws ImportException naming the limit a file passes.
    static ImportDocument read(const QString& path, const ImportLimits& limits = {});

    // Calls `store` with each listed photo entry of the ZIP and its checked bytes; an entry that
    // is missing, too large or damaged is skipped. The number stored.
    static int
    extractPhotos(const QString& archivePath, const QStringList& entries,
                  const std::function<bool(const QString& fileName, const QByteArray& bytes)>& store);

    // "photos/<uuid>.jpg" or "photos/<uuid>_thumb.jpg": the file name, else nothing.
    static std::optional<QString> photoEntryFileName(const QString& entryName);
};

} // namespace vd
