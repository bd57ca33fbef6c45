#include "data/reference/gestation_incubation_days.h"
#include "support/local_zone.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace vd;

namespace {

using test::LocalZone;

QDateTime local(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

TEST(GestationIncubationDays, AddCalendarDays) {
    LocalZone zone("Europe/Berlin");
    struct Case {
        QDateTime from;
        int days;
        QDate expected;
    };
    const Case cases[] = {
        {local(2025, 1, 31), 1, QDate(2025, 2, 1)},
        {local(2024, 3, 1), -1, QDate(2024, 2, 29)},
        {local(2025, 3, 1), -1, QDate(2025, 2, 28)},
        {local(2025, 6, 10, 18, 30), 2, QDate(2025, 6, 12)},
        {local(2025, 12, 30), 3, QDate(2026, 1, 2)},
        // Across the spring-forward (30 March 2025) and fall-back (26 October 2025) changes.
        {local(2025, 3, 29, 23, 30), 2, QDate(2025, 3, 31)},
        {local(2025, 10, 25), 1, QDate(2025, 10, 26)},
        {local(2025, 10, 25), 2, QDate(2025, 10, 27)},
    };
    for (const auto& c : cases) {
        const QDateTime result = addCalendarDays(c.from, c.days);
        EXPECT_EQ(result.date(), c.expected) << c.from.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(result.time(), QTime(0, 0));
    }
    // A day that is 23 hours long still moves by exactly one calendar day.
    const QDateTime before = local(2025, 3, 30);
    EXPECT_EQ(before.secsTo(addCalendarDays(before, 1)), 23 * 3600);
}

class GestationIncubationZones : public test::InEveryZone<> {};
VD_IN_EVERY_ZONE(GestationIncubationZones);

TEST_P(GestationIncubationZones, BreedingDates) {
    const QDateTime mayFirst = local(2025, 5, 1, 9, 15);
    const auto hatch = expectedHatchDate(mayFirst, PoultryKind::chicken);
    ASSERT_TRUE(hatch);
    EXPECT_EQ(hatch->date(), QDate(2025, 5, 22));
    EXPECT_EQ(lockdownDate(hatch, PoultryKind::chicken)->date(), QDate(2025, 5, 19));
    EXPECT_FALSE(expectedHatchDate(mayFirst, PoultryKind::other));
    EXPECT_FALSE(lockdownDate(std::nullopt, PoultryKind::chicken));
    EXPECT_EQ(lockdownDays(PoultryKind::other), 3);

    EXPECT_EQ(expectedDueDate(local(2025, 1, 1), LivestockKind::goat)->date(), QDate(2025, 5, 31));
    EXPECT_FALSE(expectedDueDate(local(2025, 1, 1), LivestockKind::other));
    EXPECT_EQ(gestationDays(LivestockKind::cow), 283);
    EXPECT_EQ(incubationDays(PoultryKind::guineaFowl), 27);
}
