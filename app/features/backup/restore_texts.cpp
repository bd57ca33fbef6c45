#include "features/backup/restore_texts.h"
#include "l10n/app_localizations.h"
#include "shared/restore_gaps/entity_labels.h"

#include <QGuiApplication>
#include <algorithm>
#include <climits>
#include <cstdint>

namespace vd {

namespace {

// A row count as the message tables count it (their plural forms take an int).
int countArgument(std::int64_t n) {
    return int(std::clamp<std::int64_t>(n, 0, INT_MAX));
}

} // namespace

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
    const auto& t = AppLocalizations::ofOrTemplate();
    if (isRestorePoint(fileName))
        return t.backupRestorePoint();
    if (fileName.contains(QStringLiteral("-auto-")))
        return t.backupDailyBackup();
    return t.backupSavedExport();
}

QString RestoreTexts::sizeText(qint64 bytes) {
    return QString::number((std::max<qint64>(bytes, 0) + 512) / 1024) + QStringLiteral(" KB");
}

QStringList RestoreTexts::highlightCounts(const ImportPreview& preview) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const std::pair<const char*, QString> tables[] = {
        {"plantings", t.backupTablePlantings()},  {"crops", t.backupTableCrops()},
        {"varieties", t.backupTableVarieties()},  {"hives", t.backupTableHives()},
        {"flocks", t.backupTableFlocks()},        {"birds", t.backupTableBirds()},
        {"livestock", t.backupTableLivestock()},  {"reminders", t.backupTableReminders()},
        {"soil_tests", t.backupTableSoilTests()}, {"compost_bins", t.backupTableCompostBins()},
        {"photos", t.backupTablePhotos()},
    };
    const auto countIn = [](const std::map<QString, std::int64_t>& counts, const QString& table) {
        const auto found = counts.find(table);
        return found == counts.end() ? std::int64_t(0) : found->second;
    };
    QStringList lines;
    for (const auto& [table, label] : tables) {
        const std::int64_t device = countIn(preview.currentRowCounts, QLatin1String(table));
        const std::int64_t backup = countIn(preview.fileRowCounts, QLatin1String(table));
        if (device != 0 || backup != 0)
            lines << t.backupTableCountsDeviceBackup(label, QString::number(device), QString::number(backup));
    }
    return lines;
}

QString RestoreTexts::hubDeletionSentence(std::int64_t count) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (count == 1)
        return t.backupItemDeviceIsntBackup();
    return t.backupCountItemsDeviceArent(countArgument(count));
}

QString RestoreTexts::keptSentence(const QStringList& labels) {
    const auto& t = AppLocalizations::ofOrTemplate();
    return t.backupKeptDeviceTheyJoin(labels.join(QStringLiteral(", ")));
}

QString RestoreTexts::snapshotDeletionSentence(std::int64_t count) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (count == 1)
        return t.backupCountItemNotSnapshot(QString::number(count));
    return t.backupCountItemsNotSnapshot(countArgument(count));
}

QString RestoreTexts::hubWarning(std::int64_t current, std::int64_t archived) {
    const auto& t = AppLocalizations::ofOrTemplate();
    return t.backupWillPermanentlyDeleteEverything(QString::number(current), QString::number(archived));
}

std::optional<QString> RestoreTexts::revertedSentence(const AppLocalizations& texts,
                                                      const DeletionDiff& diff) {
    if (diff.reverted.empty())
        return std::nullopt;
    QStringList kinds;
    for (const RevertedRows& table : diff.reverted)
        kinds << entityCountLabel(texts, table.table, table.count);
    const std::int64_t count = diff.revertedCount();
    return count == 1 ? texts.backupRevertedOneRow(kinds.join(QStringLiteral(", ")))
                      : texts.backupRevertedRows(QString::number(count), kinds.join(QStringLiteral(", ")));
}

QString RestoreTexts::completionText(const RestoreResult& result) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QString text = result.rowsRestored == 1
                       ? t.backupRestoredRecordFromBackup()
                       : t.backupRestoredRestoredRecordsFrom(QString::number(result.rowsRestored));
    if (result.restorePointSaved)
        text += u' ' + t.backupRestorePointSavedFirst();
    return text;
}

} // namespace vd
