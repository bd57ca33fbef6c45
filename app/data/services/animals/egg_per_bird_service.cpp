#include "data/services/animals/egg_per_bird_service.h"

#include "data/db/garden_database.h"
#include "data/services/animals/egg_days.h"
#include "data/tables/bird_events_table.h"
#include "data/tables/birds_table.h"

#include <QHash>
#include <algorithm>

namespace vd {

int pointOfLayDaysFor(PoultryKind kind) {
    switch (kind) {
    case PoultryKind::chicken:
    case PoultryKind::duck:
        return 140;
    case PoultryKind::goose:
        return 730;
    case PoultryKind::guineaFowl:
    case PoultryKind::turkey:
        return 210;
    case PoultryKind::quail:
        return 49;
    case PoultryKind::other:
        break;
    }
    return 168;
}

namespace {

QString henDayPlaceholders(qsizetype n) {
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(u',');
}

struct HenDayLayingMarks {
    std::optional<QDate> started;
    std::optional<QDate> stopped;
};

} // namespace

HenDayProductivity EggPerBirdService::forWindow(const QStringList& flockIds, const QDate& first,
                                                const QDate& last) {
    HenDayProductivity out;
    const QDate from = first;
    const QDate to = last.addDays(1);
    if (flockIds.isEmpty() || !from.isValid() || !to.isValid() || to <= from)
        return out;
    out.first = first;
    out.last = last;
    SqlValues flockBinds;
    for (const QString& id : flockIds)
        flockBinds.push_back(id);
    const QString inFlocks = QStringLiteral("(") + henDayPlaceholders(flockIds.size()) + u')';

    // Only the columns the rate needs: a whole bird row is ten times the reading.
    struct HenDayBird {
        QString id;
        std::int64_t weight;
        PoultryKind kind;
        std::optional<QDateTime> hatched;
        QDateTime acquired;
        std::optional<QDateTime> archived;
    };
    std::vector<HenDayBird> birds;
    const auto timeOf = [](const ResultRow& r, const char* column) -> std::optional<QDateTime> {
        const QString name = QString::fromLatin1(column);
        if (isNull(r.value(name)))
            return std::nullopt;
        return QDateTime::fromSecsSinceEpoch(r.integer(name));
    };
    for (const auto& r :
         m_db.select(QStringLiteral("SELECT \"id\", \"group_size\", \"poultry_kind\", "
                                    "\"hatched_date\", \"acquired_date\", \"archived_at\" FROM "
                                    "\"birds\" WHERE \"sex\" = 'hen' AND \"flock_id\" IN ") +
                         inFlocks + QStringLiteral(" ORDER BY rowid"),
                     flockBinds))
        birds.push_back(
            {r.text(QStringLiteral("id")), r.integer(QStringLiteral("group_size"), 1),
             enumFromName<PoultryKind>(r.text(QStringLiteral("poultry_kind"))).value_or(PoultryKind::other),
             timeOf(r, "hatched_date"), *timeOf(r, "acquired_date"), timeOf(r, "archived_at")});
    QHash<QString, HenDayLayingMarks> marks;
    if (!birds.empty()) {
        // Ordered oldest first, so the first seen of each type is the earliest.
        const auto events = m_db.birdEvents().select(
            QStringLiteral("\"event_type\" IN ('startedLaying', 'stoppedLaying') AND \"bird_id\" IN "
                           "(SELECT \"id\" FROM \"birds\" WHERE \"flock_id\" IN ") +
                inFlocks + u')',
            flockBinds, QStringLiteral("\"occurred_at\", rowid"));
        for (const BirdEvent& e : events) {
            auto& m = marks[e.birdId];
            auto& slot = e.eventType == BirdEventType::startedLaying ? m.started : m.stopped;
            if (!slot)
                slot = EggDays::dayOf(e.occurredAt);
        }
    }

    SqlValues eggBinds = flockBinds;
    eggBinds.push_back(EggDays::startOf(from).toSecsSinceEpoch());
    eggBinds.push_back(EggDays::startOf(to).toSecsSinceEpoch());
    const auto sum = m_db.selectFirst(
        QStringLiteral("SELECT COALESCE(SUM(\"count\"), 0) AS n FROM \"egg_logs\" WHERE \"flock_id\" IN ") +
            inFlocks +
            QStringLiteral(
                " AND \"is_stash_find\" = 0 AND \"logged_for_date\" >= ? AND \"logged_for_date\" < ?"),
        eggBinds);
    out.eggs = sum ? sum->integer(QStringLiteral("n")) : 0;

    for (const HenDayBird& bird : birds) {
        const std::int64_t weight = bird.weight;
        if (weight <= 0)
            continue;
        const HenDayLayingMarks m = marks.value(bird.id);
        QDate start;
        if (m.started)
            start = *m.started;
        else if (bird.hatched)
            start = EggDays::dayOf(*bird.hatched).addDays(pointOfLayDaysFor(bird.kind));
        else
            start = EggDays::dayOf(bird.acquired);
        QDate end = to;
        if (m.stopped && *m.stopped >= start)
            end = m.stopped->addDays(1);
        if (bird.archived)
            end = std::min(end, EggDays::dayOf(*bird.archived).addDays(1));
        const qint64 days = std::max(start, from).daysTo(std::min(end, to));
        if (days > 0)
            out.henDays += static_cast<double>(weight * days);
    }
    return out;
}

HenDayProductivity EggPerBirdService::sinceFirstLog(const QStringList& flockIds, const QDate& first,
                                                    const QDate& last) {
    if (flockIds.isEmpty() || !last.isValid())
        return {};
    SqlValues binds;
    for (const QString& id : flockIds)
        binds.push_back(id);
    binds.push_back(EggDays::startOf(last.addDays(1)).toSecsSinceEpoch());
    const auto row = m_db.selectFirst(
        QStringLiteral("SELECT MIN(\"logged_for_date\") AS first FROM \"egg_logs\" WHERE \"flock_id\" IN (") +
            henDayPlaceholders(flockIds.size()) + QStringLiteral(") AND \"logged_for_date\" < ?"),
        binds);
    if (!row || isNull(row->value(QStringLiteral("first"))))
        return {};
    const QDate firstLog =
        EggDays::dayOf(QDateTime::fromSecsSinceEpoch(row->integer(QStringLiteral("first"))));
    return forWindow(flockIds, std::max(first, firstLog), last);
}

} // namespace vd
