#include "features/tasks/task_texts.h"

#include "data/tables/reminders_table.h"
#include "features/tasks/reminder_category.h"
#include "l10n/app_localizations.h"
#include "shared/open_link.h"
#include "shared/theme.h"

#include <QSet>
#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(TaskTexts, BodySummaries) {
    const QString exactly140 = QString(140, u'a');
    const QString long141 = QString(141, u'a');
    const QString sentence = QStringLiteral("Turn it today. ") + QString(150, u'b');
    const QString lateStop = QString(140, u'c') + QStringLiteral(". more");
    struct Case {
        QString body;
        std::optional<QString> summary;
    } cases[] = {
        {exactly140, std::nullopt},
        {QStringLiteral("  short  "), std::nullopt},
        {long141, QString(140, u'a') + QChar(0x2026)},
        {sentence, QStringLiteral("Turn it today.")},
        {lateStop, QString(140, u'c') + QChar(0x2026)},
        {QStringLiteral("First line  \nsecond"), QStringLiteral("First line")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bodySummary(c.body), c.summary) << c.body.left(20).toStdString();
}

TEST(TaskTexts, LinksRunToTheNextBlankAndOnlyWebLinksOpen) {
    EXPECT_EQ(linksIn(QStringLiteral("See https://example.org/a. Then http://x.test/b c")),
              (QStringList{QStringLiteral("https://example.org/a."), QStringLiteral("http://x.test/b")}));
    EXPECT_TRUE(
        linksIn(QStringLiteral("ftp://example.org file://etc/passwd HTTPS://caps.example")).isEmpty());
    EXPECT_EQ(linkifiedHtml(QStringLiteral("<b> https://e.org/?a=1&b=2\nx")),
              QStringLiteral(
                  "&lt;b&gt; <a href=\"https://e.org/?a=1&amp;b=2\">https://e.org/?a=1&amp;b=2</a><br>x"));

    EXPECT_TRUE(isOpenableLink(QStringLiteral("https://example.org/path")));
    EXPECT_TRUE(isOpenableLink(QStringLiteral("http://example.org")));
    EXPECT_FALSE(isOpenableLink(QStringLiteral("javascript:alert(1)")));
    EXPECT_FALSE(isOpenableLink(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(isOpenableLink(QStringLiteral("https://")));
    EXPECT_FALSE(isOpenableLink(QStringLiteral("https://exa mple.org")));
}

TEST(TaskTexts, ScheduleLabelNamesTheTimeThatMatters) {
    const auto& en = lookupAppLocalizations(QStringLiteral("en"));
    Reminder r;
    r.scheduledFor = QDateTime(QDate(2026, 5, 20), QTime(14, 30));
    EXPECT_TRUE(scheduleLabel(en, r, false).startsWith(QStringLiteral("Scheduled May 20, 2026")));
    r.completedAt = QDateTime(QDate(2026, 5, 21), QTime(9, 0));
    r.status = ReminderStatus::dismissed;
    const QString done = scheduleLabel(en, r, false);
    EXPECT_TRUE(done.startsWith(QStringLiteral("Completed May 21, 2026"))) << done.toStdString();
}

TEST(ReminderCategory, CategoriesAndTheirColours) {
    struct Case {
        std::optional<EntityType> type;
        const char* notes;
        ReminderCategory category;
    } cases[] = {
        {EntityType::planting, "[compost-turn-b1]", ReminderCategory::plants},
        {EntityType::queen, nullptr, ReminderCategory::hives},
        {EntityType::honeyHarvest, nullptr, ReminderCategory::hives},
        {EntityType::bird, nullptr, ReminderCategory::flock},
        {EntityType::livestock, nullptr, ReminderCategory::livestock},
        {EntityType::zone, "[compost-moisture-b1]", ReminderCategory::compost},
        {std::nullopt, "[user]", ReminderCategory::user},
        {EntityType::zone, "[plotcapacity-z1]", ReminderCategory::other},
        {std::nullopt, nullptr, ReminderCategory::other},
    };
    for (const auto& c : cases) {
        Reminder r;
        r.targetType = c.type;
        if (c.notes)
            r.notes = QString::fromLatin1(c.notes);
        EXPECT_EQ(categorizeReminder(r), c.category) << (c.notes ? c.notes : "-");
    }
    for (const ColorScheme* scheme : {&gardenLightTheme().scheme, &gardenDarkTheme().scheme}) {
        QSet<QRgb> colours;
        for (int i = 0; i <= int(ReminderCategory::other); ++i)
            colours.insert(categoryColor(ReminderCategory(i), *scheme).rgb());
        EXPECT_EQ(colours.size(), 7);
    }
}

} // namespace
} // namespace vd
