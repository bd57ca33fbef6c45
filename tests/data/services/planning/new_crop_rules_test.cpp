/*
 * Covers the two steps from a crop form to its calendar: newCropProblem returns the message for
 * the first answer that cannot be used, or nothing, and newCropFrom turns usable answers into one
 * to three rules. Week numbers and days to maturity arrive as typed text, so parsing and trimming
 * are tested along with the dates. A rule holds an action, a reference date, a first and last day
 * offset from it, a title and a note. Tests compare whole rules, wording included, so changing a
 * text breaks them too.
 */
#include "data/services/planning/public/new_crop_rules.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using Start = NewCropAnswers::Start;
using Timing = NewCropAnswers::Timing;

// The spaces around the name are deliberate: the built crop has to be called "Bok choy". The other
// answers keep their defaults, which a test changes afterwards as it needs.
NewCropAnswers answers(Timing timing, QString min = {}, QString max = {}) {
    NewCropAnswers a{};
    a.name = QStringLiteral("  Bok choy ");
    a.timing = timing;
    a.minWeeks = std::move(min);
    a.maxWeeks = std::move(max);
    return a;
}

TEST(NewCropRulesTest, RefusesWhatCannotMakeASowingWindow) {
    struct Case {
        const char* name;
        NewCropAnswers answers;
        std::optional<QString> problem;
    };
    // The weeks are valid here, so the blank name is the only thing that can be refused.
    NewCropAnswers blank = answers(Timing::lastFrost, QStringLiteral("2"), QStringLiteral("4"));
    blank.name = QStringLiteral("   ");
    NewCropAnswers backwards = answers(Timing::months);
    backwards.fromMonth = 9;
    backwards.toMonth = 3;
    NewCropAnswers oneMonth = answers(Timing::months);
    oneMonth.fromMonth = oneMonth.toMonth = 6;
    NewCropAnswers noMonth = answers(Timing::months);
    noMonth.fromMonth = 0;
    // Equal ends are allowed, as with June to June, and so are zero and negative weeks, as long as
    // min is not above max. In months mode the week fields stay empty without being refused,
    // because only the selected timing is checked.
    const Case cases[] = {
        {"blank name", blank, QStringLiteral("Enter a crop name.")},
        {"empty week", answers(Timing::lastFrost, QStringLiteral("2")),
         QStringLiteral("Enter the week range (min and max).")},
        {"not a number", answers(Timing::firstFrost, QStringLiteral("2"), QStringLiteral("four")),
         QStringLiteral("Enter the week range (min and max).")},
        {"min above max", answers(Timing::lastFrost, QStringLiteral("6"), QStringLiteral("4")),
         QStringLiteral("Min weeks should be \u2264 max.")},
        {"zero and negative pass", answers(Timing::lastFrost, QStringLiteral("-2"), QStringLiteral("0")),
         std::nullopt},
        {"from after to", backwards, QStringLiteral("The From month should not come after the To month.")},
        {"one month", oneMonth, std::nullopt},
        {"no month", noMonth, QStringLiteral("Pick a month range.")},
        {"the defaults of the months mode", answers(Timing::months), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(newCropProblem(c.answers), c.problem) << c.name;
}

TEST(NewCropRulesTest, BuildsOneToThreeRules) {
    struct Case {
        const char* name;
        NewCropAnswers answers;
        std::vector<NewCropRule> rules;
    };
    const QString name = QStringLiteral("Bok choy");
    NewCropAnswers indoors = answers(Timing::lastFrost, QStringLiteral("6"), QStringLiteral("8"));
    indoors.start = Start::startIndoors;
    // Padded text still counts as 60. The values "0", "-5" and "soon" in the cases below yield no
    // harvest rule and no error.
    indoors.daysToMaturity = QStringLiteral(" 60 ");
    NewCropAnswers after = answers(Timing::lastFrost, QStringLiteral("1"), QStringLiteral("2"));
    after.beforeLastFrost = false;
    after.daysToMaturity = QStringLiteral("0");
    NewCropAnswers fall = answers(Timing::firstFrost, QStringLiteral("6"), QStringLiteral("8"));
    fall.beforeLastFrost = false; // no effect in the fall mode
    fall.daysToMaturity = QStringLiteral("-5");
    NewCropAnswers months = answers(Timing::months);
    months.daysToMaturity = QStringLiteral("soon");
    NewCropAnswers year = answers(Timing::months);
    year.fromMonth = 1;
    year.toMonth = 12;
    year.start = Start::startIndoors;
    const QString transplantNote =
        QStringLiteral("Roughly 4-6 weeks after sowing \u2014 adjust when seedlings look ready");
    // Weeks before a frost become negative days with the ends swapped: 2-4 weeks give -4 * 7 = -28
    // to -2 * 7 = -14. Weeks after it keep their order, 7 to 14. Transplanting opens 4 and closes
    // 6 weeks after the first sowing day: -56 + 28 = -28 and -56 + 42 = -14. Harvest counts from
    // the transplant date, 60 to 60 + 14 = 74. Month offsets fit a count from 15 February in a
    // leap year: 1 April is 46 days later, 31 May 106, and 1 January 45 days before.
    const Case cases[] = {
        {"direct sow 2-4 weeks before",
         answers(Timing::lastFrost, QStringLiteral("2"), QStringLiteral("4")),
         {{LifecycleAction::sowOutdoor, LifecycleReference::lastFrost, -28, -14,
           QStringLiteral("Direct sow Bok choy"),
           QStringLiteral("Direct sow 2-4 weeks before last spring frost")}}},
        {"indoors 6-8 weeks, 60 days",
         indoors,
         {{LifecycleAction::sowIndoor, LifecycleReference::lastFrost, -56, -42,
           QStringLiteral("Sow Bok choy"), QStringLiteral("Sow indoors 6-8 weeks before last spring frost")},
          {LifecycleAction::transplantOut, LifecycleReference::lastFrost, -28, -14,
           QStringLiteral("Transplant Bok choy outside"), transplantNote},
          {LifecycleAction::harvestWindowOpen, LifecycleReference::transplantDate, 60, 74,
           QStringLiteral("Bok choy harvest begins"),
           QStringLiteral("Approximate \u2014 actual maturity depends on variety and weather")}}},
        {"1-2 weeks after, 0 days",
         after,
         {{LifecycleAction::sowOutdoor, LifecycleReference::lastFrost, 7, 14,
           QStringLiteral("Direct sow Bok choy"),
           QStringLiteral("Direct sow 1-2 weeks after last spring frost")}}},
        {"6-8 weeks before the fall frost",
         fall,
         {{LifecycleAction::sowOutdoor, LifecycleReference::firstFrost, -56, -42,
           QStringLiteral("Direct sow Bok choy"),
           QStringLiteral("Direct sow 6-8 weeks before first fall frost")}}},
        {"April to May",
         months,
         {{LifecycleAction::sowOutdoor, LifecycleReference::fixedCalendarDate, 46, 106,
           QStringLiteral("Direct sow Bok choy"), QStringLiteral("Direct sow in Apr\u2013May")}}},
        {"January to December indoors",
         year,
         {{LifecycleAction::sowIndoor, LifecycleReference::fixedCalendarDate, -45, 320,
           QStringLiteral("Sow Bok choy"), QStringLiteral("Sow indoors in Jan\u2013Dec")},
          {LifecycleAction::transplantOut, LifecycleReference::fixedCalendarDate, -17, -3,
           QStringLiteral("Transplant Bok choy outside"), transplantNote}}},
    };
    for (const auto& c : cases) {
        // The same expected name in every case shows that trimming does not depend on the timing
        // or the start method.
        const NewCrop crop = newCropFrom(c.answers);
        EXPECT_EQ(crop.name, name) << c.name;
        EXPECT_EQ(crop.rules, c.rules) << c.name;
    }
}

} // namespace
} // namespace vd
