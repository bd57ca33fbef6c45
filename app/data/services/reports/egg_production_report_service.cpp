#include "data/services/reports/egg_production_report_service.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/db/row_tally.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/animals/public/egg_days.h"
#include "data/services/properties/public/property_naming.h"
#include "data/services/reminders/garden_zones.h"
#include "data/table/column.h"
#include "data/tables/flocks_table.h"
#include "data/tables/properties_table.h"
#include "platform/clock.h"

#include <QSet>
#include <QTimeZone>
#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace vd {

namespace {

// The bird events the timeline marks.
const char* const kEggReportEvents =
    "('broody', 'molt', 'startedLaying', 'stoppedLaying', 'illness', 'injury')";

// The logs of the report's flocks (l): one flock, or every flock of the place and of none, or
// every flock there is; never a log whose flock is gone.
struct EggScope {
    QString sql;
    SqlValues binds;
};

EggScope eggScopeOf(const QString& column, const std::optional<QString>& flockId,
                    const std::optional<QString>& propertyId) {
    if (flockId)
        return {column + QStringLiteral(" = ?"), {*flockId}};
    if (propertyId)
        return {column + QStringLiteral(" IN (SELECT \"id\" FROM \"flocks\" WHERE \"property_id\" IS NULL OR "
                                        "\"property_id\" = '' OR \"property_id\" = ?)"),
                {*propertyId}};
    return {column + QStringLiteral(" IN (SELECT \"id\" FROM \"flocks\")"), {}};
}

EggScope eggLogScope(const std::optional<QString>& flockId, const std::optional<QString>& propertyId) {
    return eggScopeOf(QStringLiteral("l.\"flock_id\""), flockId, propertyId);
}

EggScope eggBirdScope(const std::optional<QString>& flockId, const std::optional<QString>& propertyId) {
    return eggScopeOf(QStringLiteral("b.\"flock_id\""), flockId, propertyId);
}

std::int64_t eggInteger(const SqlValue& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (const auto* d = std::get_if<double>(&v))
        return std::int64_t(*d);
    if (const auto* t = std::get_if<QString>(&v))
        return t->toLongLong();
    return 0;
}

std::int64_t eggIntegerOf(const RawValue& v) {
    return v.type() == RawValue::integer ? v.asInteger() : eggInteger(v.value());
}

// The first instant of each window's first day and of tomorrow, on the property's calendar.
struct EggWindows {
    std::int64_t week, month, year, end;
};

EggWindows eggWindowsOf(const QDate& today) {
    return {EggDays::startOf(today.addDays(-6)).toSecsSinceEpoch(),
            EggDays::startOf(today.addDays(-29)).toSecsSinceEpoch(),
            EggDays::startOf(QDate(today.year(), 1, 1)).toSecsSinceEpoch(),
            EggDays::startOf(today.addDays(1)).toSecsSinceEpoch()};
}

// The flocks a scope's logs may be of: the one picked (whether or not it is still there), or those
// of the place and of none, or every flock there is.
std::vector<std::string> eggScopeFlocks(GardenDatabase& db, const std::optional<QString>& flockId,
                                        const std::optional<QString>& propertyId) {
    if (flockId)
        return {flockId->toStdString()};
    std::vector<std::string> out;
    forEachRawRow(db,
                  propertyId
                      ? QStringLiteral("SELECT \"id\" FROM \"flocks\" WHERE \"property_id\" IS NULL OR "
                                       "\"property_id\" = '' OR \"property_id\" = ?")
                      : QStringLiteral("SELECT \"id\" FROM \"flocks\""),
                  propertyId ? SqlValues{*propertyId} : SqlValues{},
                  [&](const RawRow& row) { out.emplace_back(row.text(0)); });
    return out;
}

} // namespace

// The eggs by stored day, kind, stash, size and flock with each group's first log, kept by this
// connection beside the file (see ensureRowTally): a few rows a day however many hens log, so a
// report reads them instead of every log of every year. A group whose logs are all gone keeps a
// row without a first; it is not there for the report.
const RowTallyShape& eggReportDayShape() {
    static const RowTallyShape shape{
        .name = QStringLiteral("egg_report_days"),
        .table = QStringLiteral("egg_logs"),
        .keys = {QStringLiteral("day"), QStringLiteral("kind"), QStringLiteral("stash"),
                 QStringLiteral("size"), QStringLiteral("flock_id")},
        .keyValues = {QStringLiteral("%1.logged_for_date"), QStringLiteral("%1.poultry_kind"),
                      QStringLiteral("%1.is_stash_find"), QStringLiteral("%1.size"),
                      QStringLiteral("%1.flock_id")},
        .counted = {},
        .followed = {QStringLiteral("logged_for_date"), QStringLiteral("poultry_kind"),
                     QStringLiteral("is_stash_find"), QStringLiteral("size"), QStringLiteral("flock_id"),
                     QStringLiteral("count")},
        // Through the report's index of the logs, which leads with the same columns.
        .firstAgain = QStringLiteral(
            "SELECT MIN(rowid) FROM egg_logs WHERE logged_for_date IS %1.logged_for_date AND poultry_kind IS "
            "%1.poultry_kind AND is_stash_find IS %1.is_stash_find AND size IS %1.size AND flock_id IS "
            "%1.flock_id"),
        .fill = {},
        .summed = QStringLiteral("%1.count"),
    };
    return shape;
}

namespace {

// Which logs of hens a tally of each hen's eggs counts: those from `from` to `to` (first instants of
// days), stash finds left out unless `stash`.
struct EggHenSpan {
    QString name;
    std::int64_t from = 0;
    std::int64_t to = 0;
    bool stash = true;
    // The index the fill walks: by hen for a year, by day for a few days.
    QString index;
};

// The span's logs of hens from the index given, summed hen by hen as they come (grouping them in
// SQL would sort them all by hen and flock first).
void fillEggHens(GardenDatabase& db, const EggHenSpan& span) {
    struct Sum {
        // The key is the hen's id's length, her id and her flock's.
        std::size_t bird = 0;
        std::int64_t n = 0;
        std::int64_t first = std::numeric_limits<std::int64_t>::max();
    };
    std::unordered_map<std::string, Sum> sums;
    Sum* last = nullptr;
    std::string key, lastKey;
    forEachRawRow(db,
                  QStringLiteral(
                      "SELECT bird_id, flock_id, count, rowid FROM main.egg_logs INDEXED BY %1 WHERE bird_id "
                      "IS NOT NULL AND logged_for_date >= ? AND logged_for_date < ?%2")
                      .arg(span.index, span.stash ? QString() : QStringLiteral(" AND is_stash_find = 0")),
                  {span.from, span.to}, [&](const RawRow& row) {
                      const std::string_view bird = row.stored(0).asText();
                      const std::size_t length = bird.size();
                      key.assign(reinterpret_cast<const char*>(&length), sizeof length);
                      key.append(bird);
                      key.append(row.stored(1).asText());
                      if (!last || key != lastKey) {
                          lastKey = key;
                          last = &sums[key];
                          last->bird = bird.size();
                      }
                      last->n += eggIntegerOf(row.stored(2));
                      last->first = std::min(last->first, eggIntegerOf(row.stored(3)));
                  });
    constexpr std::size_t kRowsAtOnce = 200;
    auto it = sums.begin();
    while (it != sums.end()) {
        QString values;
        SqlValues binds;
        for (std::size_t i = 0; i < kRowsAtOnce && it != sums.end(); ++i, ++it) {
            values += values.isEmpty() ? QStringLiteral("(?, ?, ?, ?)") : QStringLiteral(", (?, ?, ?, ?)");
            const std::string_view both = std::string_view(it->first).substr(sizeof(std::size_t));
            const std::string_view bird = both.substr(0, it->second.bird);
            const std::string_view flock = both.substr(it->second.bird);
            binds.insert(binds.end(), {QString::fromUtf8(bird.data(), qsizetype(bird.size())),
                                       QString::fromUtf8(flock.data(), qsizetype(flock.size())), it->second.n,
                                       it->second.first});
        }
        db.execute(QStringLiteral("INSERT INTO temp.") + span.name +
                       QStringLiteral(" (bird_id, flock_id, n, first) VALUES ") + values,
                   binds);
    }
}

// The eggs of each hen's logs of the span by hen and flock, with each one's first log, kept beside
// the file as the day tally is; made anew once the span moved (a new day or year, or the
// property's calendar).
void ensureEggHens(GardenDatabase& db, const EggHenSpan& span) {
    const QString stash = span.stash ? QString() : QStringLiteral(" AND %1.is_stash_find = 0");
    const QString counted =
        QStringLiteral("%1.bird_id IS NOT NULL AND %1.logged_for_date >= %2 AND %1.logged_for_date < %3%4")
            .arg(QStringLiteral("%1"), QString::number(span.from), QString::number(span.to), stash);
    QStringList followed{QStringLiteral("bird_id"), QStringLiteral("flock_id"),
                         QStringLiteral("logged_for_date"), QStringLiteral("count")};
    if (!span.stash)
        followed << QStringLiteral("is_stash_find");
    const RowTallyShape shape{
        .name = span.name,
        .table = QStringLiteral("egg_logs"),
        .keys = {QStringLiteral("bird_id"), QStringLiteral("flock_id")},
        .keyValues = {QStringLiteral("%1.bird_id"), QStringLiteral("%1.flock_id")},
        .counted = counted,
        .followed = followed,
        // Through the index of the logs by hen and day.
        .firstAgain =
            QStringLiteral("SELECT MIN(rowid) FROM egg_logs WHERE bird_id = %1.bird_id AND "
                           "flock_id = %1.flock_id AND logged_for_date >= %2 AND logged_for_date < %3%4")
                .arg(QStringLiteral("%1"), QString::number(span.from), QString::number(span.to),
                     span.stash ? QString() : QStringLiteral(" AND is_stash_find = 0")),
        .fill = [span](GardenDatabase& db) { fillEggHens(db, span); },
        .summed = QStringLiteral("%1.count"),
    };
    ensureMovingRowTally(db, shape);
}

} // namespace

std::vector<BirdEggSummary> EggProductionReportService::birds(const EggBirdsQuery& query,
                                                              const std::optional<EggBirdKey>& after,
                                                              int limit) {
    const EggScope birdScope = eggBirdScope(query.flockId, query.propertyId);
    const EggWindows w = eggWindowsOf(EggDays::today());
    const std::int64_t from = query.window == EggBirdWindow::last7    ? w.week
                              : query.window == EggBirdWindow::last30 ? w.month
                                                                      : w.year;
    // A hen's eggs of the window from its logs there, stash finds left out of the last 7 and 30
    // days as the year keeps them; a hen with no log in the window is not in its list. The window's
    // logs are read once in day order from the report's index and summed hen by hen as they come
    // (grouping them in SQL would sort them all by hen first).
    const std::vector<std::string> flocks = eggScopeFlocks(m_db, query.flockId, query.propertyId);
    std::deque<std::string> ids;
    std::unordered_map<std::string_view, std::int64_t> eggs;
    const auto add = [&](const RawRow& row) {
        const std::string_view flock = row.text(1);
        if (std::find(flocks.begin(), flocks.end(), flock) == flocks.end())
            return;
        const std::string_view bird = row.text(0);
        auto it = eggs.find(bird);
        if (it == eggs.end())
            it = eggs.emplace(ids.emplace_back(bird), 0).first;
        it->second += eggInteger(row.value(2));
    };
    // The hens from their tally of the window: a row a hen, not a row a log. The year's runs to
    // the year's end, so it serves only while nothing is logged after today.
    const bool tallied = m_db.transaction([&] {
        const auto read = [&](const EggHenSpan& span) {
            ensureEggHens(m_db, span);
            forEachRawRow(m_db,
                          QStringLiteral("SELECT t.\"bird_id\", t.\"flock_id\", t.\"n\" FROM temp.\"") +
                              span.name + QStringLiteral("\" t WHERE t.\"first\" IS NOT NULL"),
                          {}, add);
            return true;
        };
        if (query.window != EggBirdWindow::yearToDate)
            return read({query.window == EggBirdWindow::last7 ? QStringLiteral("egg_report_week_hens")
                                                              : QStringLiteral("egg_report_month_hens"),
                         from, w.end, false, QStringLiteral("idx_egg_logs_report_days")});
        const QDate today = EggDays::today();
        const std::int64_t nextYear = EggDays::startOf(QDate(today.year() + 1, 1, 1)).toSecsSinceEpoch();
        if (m_db.selectFirst(QStringLiteral("SELECT 1 FROM \"egg_logs\" INDEXED BY "
                                            "idx_egg_logs_report_days WHERE \"logged_for_date\" >= ? AND "
                                            "\"logged_for_date\" < ? AND \"bird_id\" IS NOT NULL LIMIT 1"),
                             {w.end, nextYear}))
            return false;
        return read({QStringLiteral("egg_report_year_hens"), w.year, nextYear, true,
                     QStringLiteral("idx_egg_logs_bird_day")});
    });
    if (!tallied)
        forEachRawRow(
            m_db,
            QStringLiteral("SELECT l.\"bird_id\", l.\"flock_id\", l.\"count\" FROM \"egg_logs\" l "
                           "INDEXED BY idx_egg_logs_report_days WHERE l.\"logged_for_date\" >= ? AND "
                           "l.\"logged_for_date\" < ? AND l.\"bird_id\" IS NOT NULL"),
            {from, w.end}, add);
    // Most eggs first, then by id (byte by byte, as SQLite orders text); after the last hen read.
    std::vector<std::pair<std::int64_t, std::string_view>> order;
    order.reserve(eggs.size());
    const std::string afterId = after ? after->birdId.toStdString() : std::string();
    for (const auto& [bird, n] : eggs)
        if (!after || n < after->eggs || (n == after->eggs && bird > std::string_view(afterId)))
            order.emplace_back(n, bird);
    const auto first = [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    };
    const std::size_t shown = std::min(order.size(), std::size_t(std::max(0, limit)));
    std::partial_sort(order.begin(), order.begin() + std::ptrdiff_t(shown), order.end(), first);
    order.resize(shown);
    std::vector<BirdEggSummary> out;
    if (order.empty())
        return out;
    // Named only when the hen is one of the scope's.
    QString marks;
    SqlValues binds;
    for (const auto& entry : order) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        binds.push_back(QString::fromUtf8(entry.second.data(), qsizetype(entry.second.size())));
    }
    binds.insert(binds.end(), birdScope.binds.begin(), birdScope.binds.end());
    std::map<QString, std::pair<QString, std::optional<QString>>> named;
    for (const ResultRow& row : m_db.select(
             QStringLiteral("SELECT b.\"id\", b.\"name\", b.\"breed\" FROM \"birds\" b WHERE b.\"id\" IN (") +
                 marks + QStringLiteral(") AND ") + birdScope.sql,
             binds))
        named[row.text(row.name(0))] = {row.text(row.name(1)),
                                        std::holds_alternative<std::monostate>(row.at(2))
                                            ? std::nullopt
                                            : std::optional(row.text(row.name(2)))};
    for (const auto& [n, bird] : order) {
        BirdEggSummary s;
        s.birdId = QString::fromUtf8(bird.data(), qsizetype(bird.size()));
        s.count = n;
        if (const auto it = named.find(s.birdId); it != named.end()) {
            s.label = it->second.first;
            s.subtitle = it->second.second;
        }
        out.push_back(std::move(s));
    }
    return out;
}

EggRecentBirds EggProductionReportService::recentBirds(const std::optional<QString>& flockId,
                                                       const std::optional<QString>& propertyId) {
    return {birds({flockId, propertyId, EggBirdWindow::last7}, std::nullopt, kEggReportFirstBirds),
            birds({flockId, propertyId, EggBirdWindow::last30}, std::nullopt, kEggReportFirstBirds)};
}

EggProductionReportData EggProductionReportService::build(const std::optional<QString>& flockId,
                                                          const std::optional<QString>& propertyId,
                                                          EggEventDays eventDays, EggRecentBirdLists recent) {
    EggProductionReportData out;
    out.asOf = Clock::now();
    const QDate today = EggDays::today();
    const EggScope scope = eggLogScope(flockId, propertyId);
    const EggScope birdScope = eggBirdScope(flockId, propertyId);

    // The flocks the report lists: those of the scope with birds or logs in it.
    std::vector<Flock> placeFlocks;
    for (Flock& f : m_db.flocks().select({}, {}, QStringLiteral("rowid")))
        if ((!flockId || f.id == *flockId) &&
            (!propertyId || !f.propertyId || f.propertyId->isEmpty() || *f.propertyId == *propertyId))
            placeFlocks.push_back(std::move(f));
    QSet<QString> used;
    for (const char* table : {"birds", "egg_logs"})
        for (const ResultRow& row :
             m_db.select(QStringLiteral("SELECT DISTINCT l.\"flock_id\" FROM \"") +
                             QString::fromLatin1(table) + QStringLiteral("\" l WHERE ") + scope.sql,
                         scope.binds))
            used.insert(row.text(row.name(0)));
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

    // The scope's birds' events, marked on their days and this year's months in the order they were
    // written. They are read off the index of events by kind, each looked up among the scope's
    // birds here: joining every event to its bird in the query cost more than the rest together.
    std::unordered_map<std::string, QString> birdNames;
    forEachRawRow(m_db, QStringLiteral("SELECT b.\"id\", b.\"name\" FROM \"birds\" b WHERE ") + birdScope.sql,
                  birdScope.binds, [&](const RawRow& row) {
                      const RawValue name = row.stored(1);
                      birdNames.emplace(std::string(row.stored(0).asText()),
                                        name.type() == RawValue::null ? QString()
                                                                      : QString::fromUtf8(name.asText()));
                  });
    struct Marked {
        std::int64_t rowid = 0;
        const QString* label = nullptr;
        BirdEventType type = BirdEventType::other;
        std::int64_t at = 0;
        // An instant stored as other than a number: its place in `otherInstants`.
        int other = -1;
        QDate day{};
    };
    // For the screen, the days it can show: this year's and the last 30 (from a day earlier, for a
    // computer whose calendar is a day behind the property's). An instant stored as other than a
    // number passes the bound and is placed below.
    std::optional<std::int64_t> eventsFrom;
    if (eventDays == EggEventDays::shown)
        eventsFrom =
            EggDays::startOf(std::min(QDate(today.year(), 1, 1), today.addDays(-30))).toSecsSinceEpoch();
    std::vector<Marked> marked;
    std::vector<SqlValue> otherInstants;
    std::map<std::string, std::optional<BirdEventType>, std::less<>> eventTypes;
    std::string birdKey;
    forEachRawRow(m_db,
                  QStringLiteral("SELECT e.rowid, e.\"bird_id\", e.\"event_type\", e.\"occurred_at\" FROM "
                                 "\"bird_events\" e INDEXED BY idx_bird_events_type_occurred_at_bird WHERE "
                                 "e.\"event_type\" IN ") +
                      QString::fromLatin1(kEggReportEvents) +
                      (eventsFrom ? QStringLiteral(" AND e.\"occurred_at\" >= ?") : QString()),
                  eventsFrom ? SqlValues{*eventsFrom} : SqlValues{}, [&](const RawRow& row) {
                      const RawValue typeValue = row.stored(2);
                      const RawValue birdValue = row.stored(1);
                      if (typeValue.type() == RawValue::null || birdValue.type() == RawValue::null)
                          return;
                      // Few kinds, each read once.
                      const std::string_view typeText = typeValue.asText();
                      auto knownType = eventTypes.find(typeText);
                      if (knownType == eventTypes.end())
                          knownType = eventTypes
                                          .emplace(std::string(typeText),
                                                   enumFromName<BirdEventType>(QString::fromUtf8(typeText)))
                                          .first;
                      if (!knownType->second)
                          return;
                      birdKey.assign(birdValue.asText());
                      const auto bird = birdNames.find(birdKey);
                      if (bird == birdNames.end())
                          return;
                      Marked m{eggIntegerOf(row.stored(0)), &bird->second, *knownType->second};
                      const RawValue occurred = row.stored(3);
                      if (occurred.type() == RawValue::integer) {
                          m.at = occurred.asInteger();
                      } else {
                          m.other = int(otherInstants.size());
                          otherInstants.push_back(occurred.value());
                      }
                      marked.push_back(m);
                  });
    // The property's calendar date of stored instants, as EggDays::dayOf reads them, the zone's
    // offsets kept between its changes: converting each of some thousand days cost more than the rest.
    const ZoneClock storedDays(PropertyTimeZone::zone().value_or(QTimeZone::systemTimeZone()));
    for (Marked& m : marked) {
        if (m.other < 0) {
            m.day = storedDays.dateAt(m.at);
        } else {
            m.day = EggDays::dayOf(DateTime::fromSql(otherInstants[std::size_t(m.other)], "occurred_at"));
        }
    }
    // By day, each day's in the order they were logged: each day's and month's list made at once
    // in its place at the end.
    std::sort(marked.begin(), marked.end(), [](const Marked& a, const Marked& b) {
        return a.day != b.day ? a.day < b.day : a.rowid < b.rowid;
    });
    for (auto run = marked.begin(); run != marked.end();) {
        const QDate day = run->day;
        const auto end = std::find_if(run, marked.end(), [&](const Marked& m) { return m.day != day; });
        std::vector<BirdEventMarker> markers;
        markers.reserve(std::size_t(end - run));
        for (auto m = run; m != end; ++m)
            markers.push_back({*m->label, m->type});
        if (day.year() == today.year()) {
            std::vector<BirdEventMarker>& month = out.eventsByMonth[day.month()];
            month.insert(month.end(), markers.begin(), markers.end());
        }
        out.eventsByDay.emplace_hint(out.eventsByDay.end(), day, std::move(markers));
        run = end;
    }

    // The eggs by stored day, kind, stash, size and flock, with each group's first log, from the
    // tally of the logs. The days, the kinds in the order their first log came and the eggs of each
    // size all come from them.
    std::map<int, std::array<std::int64_t, 12>> years;
    std::map<PoultryKind, std::int64_t> firstLogOfKind;
    m_db.transaction([&] {
        ensureRowTally(m_db, eggReportDayShape());
        // The scope's flocks looked up here rather than by the query: one lookup a row either way,
        // but this one costs SQLite nothing.
        std::vector<std::string> scopeFlocks = eggScopeFlocks(m_db, flockId, propertyId);
        std::sort(scopeFlocks.begin(), scopeFlocks.end());
        std::vector<std::string> sizeNames;
        for (EggSize size : enumValues<EggSize>())
            sizeNames.push_back(enumName(size).toStdString());
        // Summed by kind in place (none first, then each kind in its order, as the maps keep them)
        // and moved into the maps once a day or a size is done with, rather than a few map lookups
        // a row: a day holds a row for each kind, size and flock.
        const std::size_t kinds = enumValues<PoultryKind>().size() + 1;
        struct Sums {
            std::vector<std::int64_t> n;
            std::vector<char> seen;
            void add(std::size_t slot, std::int64_t eggs) {
                n[slot] += eggs;
                seen[slot] = 1;
            }
            bool any() const { return std::find(seen.begin(), seen.end(), 1) != seen.end(); }
            void moveInto(EggsByKind& tally) {
                for (std::size_t slot = 0; slot < n.size(); ++slot)
                    if (std::exchange(seen[slot], 0))
                        tally[slot == 0 ? EggKindKey() : EggKindKey(PoultryKind(slot - 1))] +=
                            std::exchange(n[slot], 0);
            }
        };
        const Sums none{std::vector<std::int64_t>(kinds), std::vector<char>(kinds)};
        Sums daySums = none, stashSums = none, monthSums = none;
        std::vector<Sums> sizeSums(sizeNames.size(), none);
        std::vector<std::optional<std::int64_t>> firstOfKind(kinds);
        // Each kind's name read once.
        std::vector<std::pair<std::string, std::size_t>> kindSlots;
        std::optional<std::int64_t> lastStoredInteger;
        std::optional<SqlValue> lastStored;
        QDate day;
        std::int64_t* yearMonth = nullptr;
        const auto dayDone = [&] {
            if (!day.isValid())
                return;
            daySums.moveInto(out.dailyByKind[day]);
            if (stashSums.any())
                stashSums.moveInto(out.stashDailyByKind[day]);
            monthSums.moveInto(out.monthlyByKind[day.year()][day.month()]);
        };
        // Each column fetched once a row: each fetch is a library call.
        forEachRawRow(
            m_db,
            QStringLiteral("SELECT t.\"flock_id\", t.\"day\", t.\"kind\", t.\"stash\", t.\"size\", t.\"n\", "
                           "t.\"first\" FROM temp.\"egg_report_days\" t WHERE t.\"first\" IS NOT NULL"),
            {}, [&](const RawRow& row) {
                if (!std::binary_search(scopeFlocks.begin(), scopeFlocks.end(), row.stored(0).asText(),
                                        std::less<>()))
                    return;
                const RawValue storedDay = row.stored(1);
                const bool integerDay = storedDay.type() == RawValue::integer;
                const bool sameDay =
                    integerDay ? lastStoredInteger == storedDay.asInteger()
                               : !lastStoredInteger && lastStored && *lastStored == storedDay.value();
                if (!sameDay) {
                    dayDone();
                    SqlValue stored = storedDay.value();
                    day = integerDay ? storedDays.dateAt(storedDay.asInteger())
                                     : EggDays::dayOf(DateTime::fromSql(stored, "logged_for_date"));
                    lastStoredInteger = integerDay ? std::optional(storedDay.asInteger()) : std::nullopt;
                    lastStored = std::move(stored);
                    yearMonth = &years[day.year()][std::size_t(day.month() - 1)];
                }
                // A kind that is no text reads as none, as an unknown name does.
                std::size_t slot = 0;
                if (const RawValue kindValue = row.stored(2); kindValue.type() == RawValue::text) {
                    const std::string_view text = kindValue.asText();
                    auto known = std::find_if(kindSlots.begin(), kindSlots.end(),
                                              [&](const auto& k) { return k.first == text; });
                    if (known == kindSlots.end()) {
                        const EggKindKey named = enumFromName<PoultryKind>(QString::fromUtf8(text));
                        kindSlots.emplace_back(std::string(text), named ? std::size_t(*named) + 1 : 0);
                        known = std::prev(kindSlots.end());
                    }
                    slot = known->second;
                }
                const std::int64_t n = eggIntegerOf(row.stored(5));
                daySums.add(slot, n);
                if (eggIntegerOf(row.stored(3)) != 0)
                    stashSums.add(slot, n);
                monthSums.add(slot, n);
                *yearMonth += n;
                if (const RawValue size = row.stored(4); size.type() != RawValue::null) {
                    const std::string_view name = size.asText();
                    for (std::size_t i = 0; i < sizeNames.size(); ++i)
                        if (sizeNames[i] == name)
                            sizeSums[i].add(slot, n);
                }
                if (slot != 0) {
                    const std::int64_t first = eggIntegerOf(row.stored(6));
                    if (!firstOfKind[slot] || first < *firstOfKind[slot])
                        firstOfKind[slot] = first;
                }
            });
        dayDone();
        for (std::size_t i = 0; i < sizeSums.size(); ++i)
            if (sizeSums[i].any())
                sizeSums[i].moveInto(out.sizeByKind[EggSize(i)]);
        for (std::size_t slot = 1; slot < kinds; ++slot)
            if (firstOfKind[slot])
                firstLogOfKind[PoultryKind(slot - 1)] = *firstOfKind[slot];
    });
    for (auto it = years.rbegin(); it != years.rend() && out.yearTotals.size() < 5; ++it)
        out.yearTotals.push_back({it->first, it->second});
    std::vector<std::pair<std::int64_t, PoultryKind>> kindsInOrder;
    for (const auto& [kind, first] : firstLogOfKind)
        kindsInOrder.emplace_back(first, kind);
    std::sort(kindsInOrder.begin(), kindsInOrder.end());
    for (const auto& entry : kindsInOrder)
        out.kinds.push_back(entry.second);

    // The hens' first windows; the lists read on from there.
    out.hasPerBirdLogs =
        m_db.selectFirst(QStringLiteral("SELECT 1 FROM \"egg_logs\" l WHERE l.\"bird_id\" IS NOT NULL AND ") +
                             scope.sql + QStringLiteral(" LIMIT 1"),
                         scope.binds)
            .has_value();
    if (out.hasPerBirdLogs) {
        if (recent == EggRecentBirdLists::read) {
            EggRecentBirds lately = recentBirds(flockId, propertyId);
            out.birdsLast7Days = std::move(lately.last7Days);
            out.birdsLast30Days = std::move(lately.last30Days);
        } else {
            out.recentBirdsRead = false;
        }
        out.birdsYearToDate =
            birds({flockId, propertyId, EggBirdWindow::yearToDate}, std::nullopt, kEggReportFirstBirds);
    }
    return out;
}

} // namespace vd
