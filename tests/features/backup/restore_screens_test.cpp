#include "features/backup/restore_deletion_preview_screen.h"
#include "features/backup/restore_texts.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(RestoreTexts, KindsSizesAndCounts) {
    EXPECT_EQ(RestoreTexts::kindLabel(QStringLiteral("verdamira-restore-point-2026-01-01T10-00-00.zip")),
              QStringLiteral("Restore point"));
    EXPECT_EQ(RestoreTexts::kindLabel(QStringLiteral("verdamira-auto-2026-01-01-abcdef.zip")),
              QStringLiteral("Daily backup"));
    EXPECT_EQ(RestoreTexts::kindLabel(QStringLiteral("my-garden.json")), QStringLiteral("Saved export"));
    EXPECT_EQ(RestoreTexts::sizeText(0), QStringLiteral("0 KB"));
    EXPECT_EQ(RestoreTexts::sizeText(1536), QStringLiteral("2 KB"));
    EXPECT_EQ(RestoreTexts::hubDeletionSentence(1),
              QStringLiteral("1 item on this device isn't in this backup and would be permanently deleted."));
    EXPECT_EQ(
        RestoreTexts::hubDeletionSentence(3),
        QStringLiteral("3 items on this device aren't in this backup and would be permanently deleted."));
    EXPECT_EQ(RestoreTexts::snapshotDeletionSentence(1),
              QStringLiteral("1 item not in this snapshot would be deleted."));
    EXPECT_EQ(RestoreTexts::completionText(RestoreResult{1, {}, false}),
              QStringLiteral("Restored 1 record from the backup."));
    EXPECT_EQ(
        RestoreTexts::completionText(RestoreResult{2, {}, true}),
        QStringLiteral("Restored 2 records from the backup. What it replaced was saved first as a restore "
                       "point, so this restore can be undone from Backups and restore points."));

    ImportPreview preview;
    preview.currentRowCounts = {{QStringLiteral("plantings"), 42}, {QStringLiteral("hives"), 0}};
    preview.fileRowCounts = {{QStringLiteral("plantings"), 40}, {QStringLiteral("soil_tests"), 2}};
    EXPECT_EQ(RestoreTexts::highlightCounts(preview),
              (QStringList{QStringLiteral("plantings: 42 on device \u2192 40 in backup"),
                           QStringLiteral("soil tests: 0 on device \u2192 2 in backup")}));
    EXPECT_TRUE(RestoreTexts::highlightCounts(ImportPreview{}).isEmpty());
}

// Right to left, each paragraph of a dialog text is isolated, so "?" stays after "backup".
TEST(RestoreTexts, DialogTextsAreIsolatedRightToLeft) {
    const QString text = QStringLiteral("Restore this backup?\n\nSaved first.");
    EXPECT_EQ(RestoreTexts::forDialog(text), text);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const QString isolated = RestoreTexts::forDialog(text);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(isolated, QStringLiteral("\u2068Restore this backup?\u2069\n\n\u2068Saved first.\u2069"));
}

TEST(RestoreDeletionPreview, GroupsRowsOfOneTableUnderOneHeading) {
    const std::vector<DeletionLossRow> rows{
        {QStringLiteral("plantings"), {{"id", "p1"}}},
        {QStringLiteral("hives"), {{"id", "h1"}, {"name", "Hive A"}}},
        {QStringLiteral("plantings"), {{"id", "p2"}}},
    };
    RestoreDeletionPreviewScreen screen(rows);
    ASSERT_EQ(screen.headings().size(), 2);
    EXPECT_TRUE(screen.headings().contains(QStringLiteral("PLANTING (2)")));
    EXPECT_EQ(screen.rowLines().size(), 3);
    RestoreDeletionPreviewScreen single({rows[0]});
    EXPECT_EQ(single.headings(), QStringList{QStringLiteral("PLANTING (1)")});
}

} // namespace
} // namespace vd
