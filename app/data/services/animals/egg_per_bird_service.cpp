#include "data/services/animals/egg_per_bird_service.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/services/animals/public/egg_days.h"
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
    // The hens that marked when they started or stopped laying, through the index of those events.
    const QString marked = QStringLiteral("(SELECT \"bird_id\" FROM \"bird_events\" INDEXED BY "
                                          "idx_bird_events_type_bird_occurred_at WHERE \"event_type\" IN "
                                          "('startedLaying', 'stoppedLaying'))");

    // Hens alike in what the rate reads (kind, hatch, arrival, leaving) count as one with their
    // weights summed: a flock of hundreds bought on a few days is a few rows. A hen with laying
    // marks counts on her own, with them.
    struct HenDayBirds {
        QString id; // a marked hen's
        std::int64_t weight;
        PoultryKind kind;
        std::optional<QDateTime> hatched;
        QDateTime acquired;
        std::optional<QDateTime> archived;
    };
    std::vector<HenDayBirds> birds;
    const auto timeOf = [](const RawRow& r, int column) -> std::optional<QDateTime> {
        if (r.isNull(column))
            return std::nullopt;
        return QDateTime::fromSecsSinceEpoch(r.integer(column));
    };
    const auto add = [&](const RawRow& r, QString id) {
        const std::string_view kind = r.text(1);
        birds.push_back({std::move(id), r.integer(0),
                         enumFromName<PoultryKind>(QString::fromUtf8(kind.data(), qsizetype(kind.size())))
                             .value_or(PoultryKind::other),
                         timeOf(r, 2), timeOf(r, 3).value_or(QDateTime::fromSecsSinceEpoch(0)),
                         timeOf(r, 4)});
    };
    // A hen of no size is one; only those of a positive weight lay.
    const QString weight = QStringLiteral("COALESCE(CAST(\"group_size\" AS INTEGER), 1)");
    const QString hens = QStringLiteral(" WHERE \"sex\" = 'hen' AND ") + weight +
                         QStringLiteral(" > 0 AND \"flock_id\" IN ") + inFlocks +
                         QStringLiteral(" AND \"id\" ");
    forEachRawRow(
        m_db,
        QStringLiteral("SELECT SUM(") + weight +
            QStringLiteral("), \"poultry_kind\", \"hatched_date\", \"acquired_date\", \"archived_at\" FROM "
                           "\"birds\" INDEXED BY idx_birds_flock_laying") +
            hens + QStringLiteral("NOT IN ") + marked + QStringLiteral(" GROUP BY \"flock_id\", 2, 3, 4, 5"),
        flockBinds, [&](const RawRow& r) { add(r, QString()); });
    forEachRawRow(
        m_db,
        QStringLiteral("SELECT ") + weight +
            QStringLiteral(", \"poultry_kind\", \"hatched_date\", \"acquired_date\", \"archived_at\", "
                           "\"id\" FROM \"birds\"") +
            hens + QStringLiteral("IN ") + marked,
        flockBinds, [&](const RawRow& r) {
            const std::string_view id = r.text(5);
            add(r, QString::fromUtf8(id.data(), qsizetype(id.size())));
        });
    QHash<QString, HenDayLayingMarks> marks;
    if (!birds.empty()) {
        // Ordered oldest first, so the first seen of each type is the earliest.
        forEachRawRow(
            m_db,
            QStringLiteral("SELECT e.\"bird_id\", e.\"event_type\" = 'startedLaying', e.\"occurred_at\" "
                           "FROM \"bird_events\" AS e INDEXED BY idx_bird_events_type_bird_occurred_at "
                           "WHERE e.\"event_type\" IN ('startedLaying', 'stoppedLaying') AND EXISTS "
                           "(SELECT 1 FROM \"birds\" AS b WHERE b.\"id\" = e.\"bird_id\" AND "
                           "b.\"flock_id\" IN ") +
                inFlocks + QStringLiteral(") ORDER BY e.\"occurred_at\", e.rowid"),
            flockBinds, [&](const RawRow& r) {
                const std::string_view id = r.text(0);
                auto& m = marks[QString::fromUtf8(id.data(), qsizetype(id.size()))];
                auto& slot = r.integer(1) != 0 ? m.started : m.stopped;
                if (!slot)
                    slot = EggDays::dayOf(QDateTime::fromSecsSinceEpoch(r.integer(2)));
            });
    }

    SqlValues eggBinds = flockBinds;
    eggBinds.push_back(EggDays::startOf(from).toSecsSinceEpoch());
    eggBinds.push_back(EggDays::startOf(to).toSecsSinceEpoch());
    // Each flock's days of the window through the (flock, day) index that holds the counts.
    const auto sum = m_db.selectFirst(
        QStringLiteral("SELECT COALESCE(SUM(\"count\"), 0) AS n FROM \"egg_logs\" INDEXED BY "
                       "idx_egg_logs_flock_day_count WHERE \"flock_id\" IN ") +
            inFlocks +
            QStringLiteral(
                " AND \"is_stash_find\" = 0 AND \"logged_for_date\" >= ? AND \"logged_for_date\" < ?"),
        eggBinds);
    out.eggs = sum ? sum->integer(QStringLiteral("n")) : 0;

    for (const HenDayBirds& bird : birds) {
        const HenDayLayingMarks m = bird.id.isEmpty() ? HenDayLayingMarks{} : marks.value(bird.id);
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
            out.henDays += static_cast<double>(bird.weight * days);
    }
    return out;
}

HenDayProductivity EggPerBirdService::sinceFirstLog(const QStringList& flockIds, const QDate& first,
                                                    const QDate& last) {
    if (flockIds.isEmpty() || !last.isValid())
        return {};
    SqlValues binds;
    QString flocks;
    for (const QString& id : flockIds) {
        flocks += flocks.isEmpty() ? QStringLiteral("(?)") : QStringLiteral(", (?)");
        binds.push_back(id);
    }
    binds.push_back(EggDays::startOf(last.addDays(1)).toSecsSinceEpoch());
    // Each flock's first log from the (flock, day) index, one look each.
    const auto row = m_db.selectFirst(
        QStringLiteral("WITH f(id) AS (VALUES ") + flocks +
            QStringLiteral(
                ") SELECT MIN((SELECT MIN(e.\"logged_for_date\") FROM \"egg_logs\" AS e INDEXED BY "
                "idx_egg_logs_flock_day_count WHERE e.\"flock_id\" = f.id AND e.\"logged_for_date\" < "
                "?)) AS first FROM f"),
        binds);
    if (!row || isNull(row->value(QStringLiteral("first"))))
        return {};
    const QDate firstLog =
        EggDays::dayOf(QDateTime::fromSecsSinceEpoch(row->integer(QStringLiteral("first"))));
    return forWindow(flockIds, std::max(first, firstLog), last);
}

} // namespace vd
