#include "data/services/apiary/public/apiary_yard_rollup_service.h"

#include "data/helpers/honey_amounts.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/apiary_season.h"
#include "data/services/apiary/canonical_honey_unit_for_harvests.h"
#include "platform/clock.h"

#include <algorithm>

namespace vd {

namespace {

// A hive lost this close to the winter's edges died of that winter.
constexpr int kLossLeadDays = 30;
constexpr int kLossTailDays = 45;

YardSurvival yardSurvivalOf(const std::vector<const Hive*>& yardHives, const QSet<QString>& lostByEvent,
                            const CompletedWinter& winter) {
    // In UTC: the hives' times come so, and a comparison across zones works out an offset each time.
    const QDateTime tail = winter.end.addDays(kLossTailDays).toUTC();
    int total = 0, survived = 0;
    bool undetermined = false;
    for (const Hive* hive : yardHives) {
        if (!(hive->establishedDate < winter.start))
            continue;
        ++total;
        if (lostByEvent.contains(hive->id))
            continue;
        if (hive->status == HiveStatus::active) {
            ++survived;
            continue;
        }
        const bool inSpan = !(hive->updatedAt < winter.start) && !(hive->updatedAt > tail);
        if (hive->archivedReason == ArchivedReason::diedOut && inSpan)
            continue;
        if (hive->updatedAt > tail)
            ++survived; // it left after the winter
        else
            undetermined = true;
    }
    if (total == 0)
        return {.noHives = true};
    if (undetermined)
        return {.undetermined = true};
    return {.survived = survived, .total = total};
}

} // namespace

CompletedWinter ApiaryYardRollupService::lastCompletedWinter(const QDateTime& now,
                                                             std::optional<double> latitude) {
    // The winter is the property's, which may lie in another zone than the computer.
    const QDateTime local = asPropertyTime(now.toLocalTime());
    const int y = local.date().year();
    const auto midnight = [](int year, int month, int day) {
        return propertyDateTime(QDate(year, month, day), QTime(0, 0));
    };
    if (ApiarySeason::hemisphereOf(latitude) == Hemisphere::south) {
        const int year = local < midnight(y, 10, 15) ? y - 1 : y;
        return {midnight(year, 6, 1), midnight(year, 9, 30)};
    }
    const int year = local < midnight(y, 4, 15) ? y - 1 : y;
    return {midnight(year - 1, 12, 1), midnight(year, 3, 31)};
}

namespace {

// This year's figures are of the property's calendar year, which may not be the computer's: the
// instants from its first moment to the next year's, in UTC, so that a harvest given in UTC is
// placed without working out its local time.
struct YardYear {
    QDateTime from;
    QDateTime until;
    explicit YardYear(int year)
        : from(propertyDateTime(QDate(year, 1, 1), QTime(0, 0)).toUTC())
        , until(propertyDateTime(QDate(year + 1, 1, 1), QTime(0, 0)).toUTC()) {}
    bool holds(const QDateTime& at) const { return !(at < from) && at < until; }
};

} // namespace

CompletedWinter ApiaryYardRollupService::lossWindow(const QDateTime& now, std::optional<double> latitude) {
    const CompletedWinter winter = lastCompletedWinter(now, latitude);
    return {.start = winter.start.addDays(-kLossLeadDays), .end = winter.end.addDays(kLossTailDays)};
}

std::vector<YardRollup>
ApiaryYardRollupService::buildRows(const std::vector<HiveEvent>& events,
                                   const std::vector<HoneyHarvest>& harvests,
                                   const QHash<QString, QString>& yardOfHive, const std::vector<Hive>& hives,
                                   const QSet<QString>& overMiteHiveIds, const std::vector<Queen>& queens,
                                   std::optional<Units> units, std::optional<double> latitude) {
    return buildRows(events, harvests, yardOfHive, hives, overMiteHiveIds, queens,
                     canonicalHoneyUnitForHarvests(harvests, units), latitude);
}

std::vector<YardRollup> ApiaryYardRollupService::buildRows(const std::vector<HiveEvent>& events,
                                                           const std::vector<HoneyHarvest>& harvests,
                                                           const QHash<QString, QString>& yardOfHive,
                                                           const std::vector<Hive>& hives,
                                                           const QSet<QString>& overMiteHiveIds,
                                                           const std::vector<Queen>& queens, HoneyUnit unit,
                                                           std::optional<double> latitude) {
    return ApiaryYardGathering(events, yardOfHive, hives, overMiteHiveIds, latitude)
        .rows(harvests, queens, unit);
}

ApiaryYardGathering::ApiaryYardGathering(const std::vector<HiveEvent>& events,
                                         const QHash<QString, QString>& yardOfHive,
                                         const std::vector<Hive>& hives, const QSet<QString>& overMiteHiveIds,
                                         std::optional<double> latitude)
    : m_now(Clock::now()) {
    const CompletedWinter completed = ApiaryYardRollupService::lastCompletedWinter(m_now, latitude);
    const CompletedWinter winter{completed.start.toUTC(), completed.end.toUTC()};

    QSet<QString> lostByEvent;
    const CompletedWinter lossSpan = ApiaryYardRollupService::lossWindow(m_now, latitude);
    const QDateTime lossFrom = lossSpan.start.toUTC();
    const QDateTime lossTo = lossSpan.end.toUTC();
    for (const HiveEvent& e : events)
        if (e.eventType == HiveEventType::diedOff && !(e.occurredAt < lossFrom) && !(e.occurredAt > lossTo))
            lostByEvent.insert(e.hiveId);

    std::vector<QString> yardOrder;
    QHash<QString, std::vector<const Hive*>> byYard;
    for (const Hive& hive : hives) {
        const auto yard = yardOfHive.constFind(hive.id);
        if (yard == yardOfHive.constEnd())
            continue;
        if (!byYard.contains(*yard))
            yardOrder.push_back(*yard);
        byYard[*yard].push_back(&hive);
    }

    m_yards.reserve(yardOrder.size());
    for (std::size_t i = 0; i < yardOrder.size(); ++i) {
        const std::vector<const Hive*>& yardHives = byYard[yardOrder[i]];
        Yard yard{.name = yardOrder[i],
                  .hiveCount = static_cast<int>(yardHives.size()),
                  .overMite = 0,
                  .survival = yardSurvivalOf(yardHives, lostByEvent, winter)};
        for (const Hive* h : yardHives) {
            m_yardAt.insert(h->id, i);
            if (overMiteHiveIds.contains(h->id))
                ++yard.overMite;
        }
        m_yards.push_back(std::move(yard));
    }
}

std::vector<YardRollup> ApiaryYardGathering::rows(const std::vector<HoneyHarvest>& harvests,
                                                  const std::vector<Queen>& queens, HoneyUnit unit) const {
    const YardYear year(asPropertyTime(m_now.toLocalTime()).date().year());
    // The harvests and queens are walked once for all the yards.
    std::vector<double> honey(m_yards.size(), 0);
    std::vector<bool> anyHoney(m_yards.size(), false);
    for (const HoneyHarvest& h : harvests) {
        if (!h.hiveId)
            continue;
        const auto at = m_yardAt.constFind(*h.hiveId);
        if (at != m_yardAt.constEnd() && year.holds(h.harvestedAt)) {
            honey[*at] += convertHoneyAmount(h.weight, h.unit, unit, h.moisturePct);
            anyHoney[*at] = true;
        }
    }
    std::vector<int> swarms(m_yards.size(), 0);
    for (const Queen& q : queens) {
        if (q.endReason != QueenEndReason::swarmed || !q.endDate)
            continue;
        const auto at = m_yardAt.constFind(q.hiveId);
        if (at != m_yardAt.constEnd() && year.holds(*q.endDate))
            ++swarms[*at];
    }

    std::vector<YardRollup> rows;
    rows.reserve(m_yards.size());
    for (std::size_t i = 0; i < m_yards.size(); ++i) {
        const Yard& yard = m_yards[i];
        YardRollup row{.yardName = yard.name, .hiveCount = yard.hiveCount, .unitLabel = honeyUnitLabel(unit)};
        if (anyHoney[i])
            row.honeyPerHive = honey[i] / row.hiveCount;
        row.swarms = swarms[i];
        row.overMite = yard.overMite;
        row.survival = yard.survival;
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const YardRollup& a, const YardRollup& b) {
        return a.yardName.toLower() < b.yardName.toLower();
    });
    return rows;
}

} // namespace vd
