#include "data/services/reports/egg_production_report_service.h"

#include "data/db/garden_database.h"
#include "data/services/animals/public/egg_days.h"
#include "data/services/properties/public/property_naming.h"
#include "data/tables/bird_events_table.h"
#include "data/tables/birds_table.h"
#include "data/tables/egg_logs_table.h"
#include "data/tables/properties_table.h"
#include "platform/clock.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace vd {

namespace {

std::vector<BirdEggSummary> eggReportTally(const QHash<QString, std::int64_t>& counts,
                                           const QHash<QString, const Bird*>& birds) {
    // Sorted as (count, id) pairs first: moving whole summaries around trips the compiler's
    // uninitialised-value check.
    std::vector<std::pair<std::int64_t, QString>> order;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        order.emplace_back(it.value(), it.key());
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<BirdEggSummary> out;
    out.reserve(order.size());
    for (const auto& [count, id] : order) {
        const Bird* bird = birds.value(id);
        out.push_back(BirdEggSummary{bird ? bird->name.value_or(QString()) : QString(),
                                     bird ? bird->breed : std::nullopt, count});
    }
    return out;
}

} // namespace

EggProductionReportData EggProductionReportService::build(const std::optional<QString>& flockId,
                                                          const std::optional<QString>& propertyId) {
    EggProductionReportData out;
    out.asOf = Clock::now();
    const QDate today = EggDays::today();
    const QDate week = today.addDays(-6), month = today.addDays(-29), yearStart(today.year(), 1, 1);

    std::vector<Flock> placeFlocks;
    for (Flock& f : m_db.flocks().select({}, {}, QStringLiteral("rowid")))
        if (!propertyId || !f.propertyId || f.propertyId->isEmpty() || *f.propertyId == *propertyId)
            placeFlocks.push_back(std::move(f));
    QSet<QString> inScope;
    if (flockId)
        inScope.insert(*flockId);
    else
        for (const Flock& f : placeFlocks)
            inScope.insert(f.id);

    std::vector<Bird> birds;
    for (Bird& b : m_db.birds().select({}, {}, QStringLiteral("rowid")))
        if (inScope.contains(b.flockId))
            birds.push_back(std::move(b));
    std::vector<EggLog> logs;
    for (EggLog& l : m_db.eggLogs().select({}, {}, QStringLiteral("rowid")))
        if (inScope.contains(l.flockId))
            logs.push_back(std::move(l));

    QSet<QString> used;
    for (const Bird& b : birds)
        used.insert(b.flockId);
    for (const EggLog& l : logs)
        used.insert(l.flockId);
    const auto properties = m_db.properties().select({}, {}, QStringLiteral("rowid"));
    for (const Flock& f : placeFlocks) {
        if (!used.contains(f.id))
            continue;
        QString label = f.name;
        if (f.propertyId)
            for (const Property& p : properties)
                if (p.id == *f.propertyId)
                    label = propertyDisplayName(p, properties);
        out.flockLocationLabels[f.id] = label;
        out.flocks.push_back(f);
    }

    QHash<QString, const Bird*> birdById;
    for (const Bird& b : birds)
        birdById.insert(b.id, &b);
    if (!birds.empty()) {
        const auto events = m_db.birdEvents().select(
            QStringLiteral(
                "\"event_type\" IN ('broody', 'molt', 'startedLaying', 'stoppedLaying', 'illness', "
                "'injury')"),
            {}, QStringLiteral("rowid"));
        for (const BirdEvent& e : events) {
            const Bird* bird = birdById.value(e.birdId);
            if (!bird)
                continue;
            const BirdEventMarker marker{bird->name.value_or(QString()), e.eventType};
            const QDate day = EggDays::dayOf(e.occurredAt);
            out.eventsByDay[day].push_back(marker);
            if (day.year() == today.year())
                out.eventsByMonth[day.month()].push_back(marker);
        }
    }

    QHash<QString, std::int64_t> last7, last30, toDate;
    std::map<int, std::array<std::int64_t, 12>> years;
    for (const EggLog& l : logs) {
        const QDate day = EggDays::dayOf(l.loggedForDate);
        const EggKindKey kind = l.poultryKind;
        const std::int64_t n = l.count;
        out.dailyByKind[day][kind] += n;
        if (l.isStashFind)
            out.stashDailyByKind[day][kind] += n;
        out.monthlyByKind[day.year()][day.month()][kind] += n;
        years[day.year()][day.month() - 1] += n;
        if (l.birdId) {
            out.hasPerBirdLogs = true;
            if (day <= today) {
                if (!l.isStashFind && day >= week)
                    last7[*l.birdId] += n;
                if (!l.isStashFind && day >= month)
                    last30[*l.birdId] += n;
                if (day >= yearStart)
                    toDate[*l.birdId] += n;
            }
        }
        if (l.size)
            out.sizeByKind[*l.size][kind] += n;
        if (kind && std::find(out.kinds.begin(), out.kinds.end(), *kind) == out.kinds.end())
            out.kinds.push_back(*kind);
    }
    for (auto it = years.rbegin(); it != years.rend() && out.yearTotals.size() < 5; ++it)
        out.yearTotals.push_back({it->first, it->second});
    out.birdsLast7Days = eggReportTally(last7, birdById);
    out.birdsLast30Days = eggReportTally(last30, birdById);
    out.birdsYearToDate = eggReportTally(toDate, birdById);
    return out;
}

} // namespace vd
