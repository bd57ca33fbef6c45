#include "features/backup/restore_texts.h"

#include <QGuiApplication>

namespace vd {

QString RestoreTexts::forDialog(const QString& text) {
    if (QGuiApplication::layoutDirection() != Qt::RightToLeft)
        return text;
    // Each paragraph on its own: an isolate does not reach over a line break.
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (!line.isEmpty())
            line = QChar(0x2068) + line + QChar(0x2069);
    return lines.join(u'\n');
}

bool RestoreTexts::isRestorePoint(const QString& fileName) {
    return fileName.contains(QStringLiteral("-restore-point-"));
}

QString RestoreTexts::kindLabel(const QString& fileName) {
    if (isRestorePoint(fileName))
        return QStringLiteral("Restore point");
    if (fileName.contains(QStringLiteral("-auto-")))
        return QStringLiteral("Daily backup");
    return QStringLiteral("Saved export");
}

QString RestoreTexts::sizeText(qint64 bytes) {
    return QString::number((std::max<qint64>(bytes, 0) + 512) / 1024) + QStringLiteral(" KB");
}

QStringList RestoreTexts::highlightCounts(const ImportPreview& preview) {
    static const std::pair<const char*, const char*> kTables[] = {
        {"plantings", "plantings"},   {"crops", "crops"},
        {"varieties", "varieties"},   {"hives", "hives"},
        {"flocks", "flocks"},         {"birds", "birds"},
        {"livestock", "livestock"},   {"reminders", "reminders"},
        {"soil_tests", "soil tests"}, {"compost_bins", "compost bins"},
        {"photos", "photos"},
    };
    const auto countIn = [](const std::map<QString, std::int64_t>& counts, const QString& table) {
        const auto found = counts.find(table);
        return found == counts.end() ? std::int64_t(0) : found->second;
    };
    QStringList lines;
    for (const auto& [table, label] : kTables) {
        const std::int64_t device = countIn(preview.currentRowCounts, QLatin1String(table));
        const std::int64_t backup = countIn(preview.fileRowCounts, QLatin1String(table));
        if (device != 0 || backup != 0)
            lines << QStringLiteral("%1: %2 on device \u2192 %3 in backup")
                         .arg(QLatin1String(label))
                         .arg(device)
                         .arg(backup);
    }
    return lines;
}

QString RestoreTexts::hubDeletionSentence(std::int64_t count) {
    if (count == 1)
        return QStringLiteral("1 item on this device isn't in this backup and would be permanently deleted.");
    return QString::number(count) +
           QStringLiteral(" items on this device aren't in this backup and would be permanently deleted.");
}

QString RestoreTexts::keptSentence(const QStringList& labels) {
    return QStringLiteral("Kept on this device as they are: ") + labels.join(QStringLiteral(", ")) + u'.';
}

QString RestoreTexts::snapshotDeletionSentence(std::int64_t count) {
    return QString::number(count) + (count == 1
                                         ? QStringLiteral(" item not in this snapshot would be deleted.")
                                         : QStringLiteral(" items not in this snapshot would be deleted."));
}

QString RestoreTexts::hubWarning(std::int64_t current, std::int64_t archived) {
    return QStringLiteral(
               "This will permanently delete everything currently in the app (%1 records) and replace "
               "it with the contents of the backup (%2 records). This cannot be undone \u2014 export "
               "your current data first if you might want it back.")
        .arg(current)
        .arg(archived);
}

QString RestoreTexts::completionText(std::int64_t restored) {
    const QString first = restored == 1
                              ? QStringLiteral("Restored 1 record from the backup.")
                              : QStringLiteral("Restored %1 records from the backup.").arg(restored);
    return first +
           QStringLiteral(" Fully close and reopen the app to refresh every screen with the restored data.");
}

QString RestoreTexts::snapshotRestoredText(std::int64_t restored) {
    return QStringLiteral("Restored %1 rows from snapshot.").arg(restored);
}

} // namespace vd
