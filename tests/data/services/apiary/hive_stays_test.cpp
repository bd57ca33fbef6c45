#include "data/services/apiary/hive_stays.h"

#include "data/helpers/property_time_zone.h"
#include "support/local_zone.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

HiveLocationPeriod stayOf(const QString& id, const QDateTime& start, std::optional<QDateTime> end) {
    HiveLocationPeriod p;
    p.id = id;
    p.hiveId = QStringLiteral("h");
    p.startedAt = start;
    p.endedAt = end;
    return p;
}

class HiveStaysZones : public test::InEveryZone<> {
protected:
    HiveStaysZones() { PropertyTimeZone::set(QStringLiteral("America/Santiago")); }
    ~HiveStaysZones() override { PropertyTimeZone::clear(); }
};

TEST_P(HiveStaysZones, ASameDayStayIsHiddenAndFourRealStaysShow) {
    // Days of the place, whatever the computer's zone.
    const auto at = [](int day, int hour) { return propertyDateTime(QDate(2025, 6, day), QTime(hour, 0)); };
    EXPECT_FALSE(HiveStays::isReal(stayOf("s", at(3, 0), at(3, 23))));
    EXPECT_TRUE(HiveStays::isReal(stayOf("s", at(3, 23), at(4, 0))));
    EXPECT_TRUE(HiveStays::isReal(stayOf("s", at(3, 8), std::nullopt)));

    std::vector<HiveLocationPeriod> newestFirst{stayOf("open", at(20, 9), std::nullopt),
                                                stayOf("undone", at(18, 9), at(18, 10))};
    for (int i = 0; i < 5; ++i)
        newestFirst.push_back(stayOf(QString::number(i), at(16 - 3 * i, 9), at(17 - 3 * i, 9)));
    QStringList shown;
    for (const auto& s : HiveStays::shown(newestFirst))
        shown << s.id;
    EXPECT_EQ(shown, (QStringList{"open", "0", "1", "2"}));
    EXPECT_TRUE(HiveStays::anyOpen(newestFirst));
    EXPECT_TRUE(HiveStays::shown({stayOf("undone", at(18, 9), at(18, 10))}).empty());
}

VD_IN_EVERY_ZONE(HiveStaysZones);

} // namespace
} // namespace vd
