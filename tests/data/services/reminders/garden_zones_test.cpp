#include "data/services/reminders/garden_zones.h"

#include "support/local_zone.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <vector>

namespace vd {
namespace {

using namespace vd::test;

class ZoneClockZones : public InEveryZone<> {};

// Instants on and around each change of offset from 1990 to 2045 and every few days between,
// visited out of order: the clock's dates, first instants of days and days later are QDateTime's,
// in the zone by name and in the computer's zone.
TEST_P(ZoneClockZones, GivesQDateTimesAnswersAroundEveryChangeOfOffset) {
    const qint64 begin = QDateTime(QDate(1990, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    const qint64 end = QDateTime(QDate(2045, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    for (const QTimeZone& zone : {QTimeZone(zoneName()), QTimeZone::systemTimeZone()}) {
        ASSERT_TRUE(zone.isValid()) << zoneName();
        const ZoneClock clock(zone);
        std::vector<qint64> instants;
        for (const auto& change : zone.transitions(QDateTime::fromSecsSinceEpoch(begin, Qt::UTC),
                                                   QDateTime::fromSecsSinceEpoch(end, Qt::UTC)))
            for (const qint64 near :
                 {-86'401, -86'400, -3'601, -1'800, -1, 0, 1, 1'800, 3'599, 86'400, 86'401})
                instants.push_back(change.atUtc.toSecsSinceEpoch() + near);
        for (qint64 at = end; at > begin; at -= 3 * 86'400 + 4'621)
            instants.push_back(at);
        for (const qint64 at : instants) {
            const QDateTime there = QDateTime::fromSecsSinceEpoch(at, zone);
            const std::string label = there.toString(Qt::ISODateWithMs).toStdString() + " " + zoneName();
            ASSERT_EQ(clock.dateAt(at), there.date()) << label;
            for (const QDate& day : {there.date().addDays(-1), there.date(), there.date().addDays(1)})
                ASSERT_EQ(clock.startOf(day).toSecsSinceEpoch(), day.startOfDay(zone).toSecsSinceEpoch())
                    << label << " " << day.toString(Qt::ISODate).toStdString();
            for (const int days : {-1, 1, 3, 14, 49})
                ASSERT_EQ(clock.addDays(at, days).toSecsSinceEpoch(), there.addDays(days).toSecsSinceEpoch())
                    << label << " +" << days;
        }
    }
}

VD_IN_EVERY_ZONE(ZoneClockZones);

} // namespace
} // namespace vd
