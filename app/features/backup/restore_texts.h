#pragma once

#include "data/services/backup/public/import_preview.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace vd {

class AppLocalizations;

// The texts of the restore screens and flows, the same in every language.
struct RestoreTexts {
    static bool isRestorePoint(const QString& fileName);
    // "Restore point", "Daily backup" or "Saved export", from the file's name alone.
    static QString kindLabel(const QString& fileName);
    // Kibibytes rounded to a whole number: "0 KB", "2 KB" for 1,536 bytes.
    static QString sizeText(qint64 bytes);
    // The "Notable counts" lines: "plantings: 42 on device → 40 in backup".
    static QStringList highlightCounts(const ImportPreview& preview);
    static QString hubDeletionSentence(std::int64_t count);
    static QString snapshotDeletionSentence(std::int64_t count);
    // What a restore leaves alone, by the labels of those tables: "Kept on this device as they
    // are: Paired device, Device identity."
    static QString keptSentence(const QStringList& labels);
    static QString hubWarning(std::int64_t current, std::int64_t archived);
    // "3 records here go back to how the backup has them: Plot (2), Hive (1).", nothing when the
    // restore changes none of the rows it keeps.
    static std::optional<QString> revertedSentence(const AppLocalizations& texts, const DeletionDiff& diff);
    // How every restore of a file ends: what it restored and, when one was written, that the
    // restore point of what it replaced can undo it.
    static QString completionText(const RestoreResult& result);
    // A text for the kit's dialog parts, which set it in the reading direction: right to left, these
    // English texts are isolated so their punctuation stays at their end.
    static QString forDialog(const QString& text);
    // The preview's banner: "1 item on this device isn't in this backup …".
    static QString previewBanner(std::int64_t count) { return hubDeletionSentence(count); }
};

} // namespace vd
