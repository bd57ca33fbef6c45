#include "data/services/animals/egg_per_bird_service.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/repositories/laying_hen_tally.h"
#include "data/services/animals/public/egg_days.h"
#include "data/tables/bird_events_table.h"
#include "data/tables/birds_table.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <string>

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
    // weights summed, from the connection's tally of the hens: a flock of hundreds bought on a few
    // days is a few rows. A hen with laying marks counts on her own, with them, and leaves the sum
    // of her like.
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
    const auto add = [&](const RawRow& r, std::int64_t weight, QString id) {
        const std::string_view kind = r.text(1);
        birds.push_back({std::move(id), weight,
                         enumFromName<PoultryKind>(QString::fromUtf8(kind.data(), qsizetype(kind.size())))
                             .value_or(PoultryKind::other),
                         timeOf(r, 2), timeOf(r, 3).value_or(QDateTime::fromSecsSinceEpoch(0)),
                         timeOf(r, 4)});
    };
    // The tally's key of a row: kind, hatch, arrival and leaving in columns 1 to 4, the flock in
    // `flock`; a NULL apart from every value.
    const auto keyOf = [](const RawRow& r, int flock) {
        std::string key;
        for (const int column : {flock, 1, 2, 3, 4}) {
            key += r.isNull(column) ? '-' : '=';
            key += r.text(column);
            key += '\x1f';
        }
        return key;
    };
    // A hen of no size is one; only those of a positive weight lay.
    const QString weight = QStringLiteral("COALESCE(CAST(\"group_size\" AS INTEGER), 1)");
    m_db.transaction([&] {
        LayingHenTally::ensure(m_db);
        std::map<std::string, std::int64_t> markedWeights;
        forEachRawRow(
            m_db,
            QStringLiteral("SELECT ") + weight +
                QStringLiteral(", \"poultry_kind\", \"hatched_date\", \"acquired_date\", \"archived_at\", "
                               "\"id\", \"flock_id\" FROM \"birds\" WHERE \"sex\" = 'hen' AND ") +
                weight + QStringLiteral(" > 0 AND \"flock_id\" IN ") + inFlocks +
                QStringLiteral(" AND \"id\" IN ") + marked,
            flockBinds, [&](const RawRow& r) {
                const std::string_view id = r.text(5);
                add(r, r.integer(0), QString::fromUtf8(id.data(), qsizetype(id.size())));
                markedWeights[keyOf(r, 6)] += r.integer(0);
            });
        forEachRawRow(
            m_db,
            QStringLiteral("SELECT n, poultry_kind, hatched_date, acquired_date, archived_at, flock_id "
                           "FROM ") +
                QString::fromLatin1(LayingHenTally::kTable) +
                QStringLiteral(" WHERE n > 0 AND flock_id IN ") + inFlocks,
            flockBinds, [&](const RawRow& r) {
                std::int64_t unmarked = r.integer(0);
                if (!markedWeights.empty())
                    if (const auto it = markedWeights.find(keyOf(r, 5)); it != markedWeights.end())
                        unmarked -= it->second;
                if (unmarked > 0)
                    add(r, unmarked, QString());
            });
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
