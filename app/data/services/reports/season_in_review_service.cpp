#include "data/services/reports/season_in_review_service.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/db/raw_field.h"
#include "data/db/raw_rows.h"
#include "data/db/row_tally.h"
#include "data/helpers/honey_amounts.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/frost_date_repository.h"
#include "data/repositories/planting_tally.h"
#include "data/services/animals/livestock_units.h"
#include "data/services/reports/egg_production_report_service.h"
#include "data/services/reports/year_plantings_sql.h"
#include "data/table/column.h"
#include "data/tables/all_tables.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>

namespace vd {

namespace {

constexpr int kSeasonExcerptLength = 120;
constexpr int kSeasonSpanLimit = 20;
constexpr int kSeasonTopPerformers = 3;
const QString kApiaryKey = QStringLiteral("__apiary__");

// The calendar date of a stored time on the property's calendar.
QDate seasonDateOf(const QDateTime& time) {
    return asPropertyTime(time).date();
}

// A group's running sum in the order its first member was met; `later` wins ties.
struct SeasonTally {
    QStringList order;
    QHash<QString, double> sums;
    void add(const QString& key, double amount) {
        if (!sums.contains(key))
            order << key;
        sums[key] += amount;
    }
    // The largest sum; a tie goes to the key met later.
    std::optional<QString> best() const {
        std::optional<QString> out;
        double most = 0;
        for (const QString& key : order)
            if (!out || sums.value(key) >= most) {
                out = key;
                most = sums.value(key);
            }
        return out;
    }
};

// SeasonTally's sums by a key's stored bytes, for a read of thousands of rows that name a few keys.
struct SeasonBytesTally {
    std::vector<std::string> order;
    std::unordered_map<std::string, double> sums;
    void add(std::string_view key, double amount) {
        auto [it, added] = sums.try_emplace(std::string(key), 0.0);
        if (added)
            order.push_back(it->first);
        it->second += amount;
    }
    // The largest sum; a tie goes to the key met later.
    std::optional<std::string> best() const {
        std::optional<std::string> out;
        double most = 0;
        for (const std::string& key : order)
            if (const double sum = sums.at(key); !out || sum >= most) {
                out = key;
                most = sum;
            }
        return out;
    }
};

// A number stored as REAL or INTEGER; none for NULL or anything else.
std::optional<double> seasonRealAt(const RawRow& row, int column) {
    const RawValue v = row.stored(column);
    if (v.type() == RawValue::real)
        return v.asReal();
    if (v.type() == RawValue::integer)
        return double(v.asInteger());
    return std::nullopt;
}

// The property's calendar day (days since 1 January 1970) of a stored time in one year's window:
// the time shifted by the zone's offset in force then, found among the zone's few transitions in
// the window instead of converting each time.
class SeasonDays {
public:
    explicit SeasonDays(const SeasonInReviewService::Window& w) {
        const QTimeZone zone = PropertyTimeZone::zone().value_or(QTimeZone::systemTimeZone());
        const QDateTime from = QDateTime::fromSecsSinceEpoch(w.start, Qt::UTC);
        m_first = zone.offsetFromUtc(from);
        for (const QTimeZone::OffsetData& change :
             zone.transitions(from, QDateTime::fromSecsSinceEpoch(w.end, Qt::UTC)))
            m_changes.emplace_back(change.atUtc.toSecsSinceEpoch(), change.offsetFromUtc);
    }
    std::int64_t dayOf(std::int64_t at) const {
        const auto after =
            std::upper_bound(m_changes.begin(), m_changes.end(), at,
                             [](std::int64_t t, const auto& change) { return t < change.first; });
        const std::int64_t local = at + (after == m_changes.begin() ? m_first : std::prev(after)->second);
        return local >= 0 ? local / 86'400 : (local - 86'399) / 86'400;
    }

private:
    std::int64_t m_first = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> m_changes;
};

// The plantings counted by start, by when they were gone (the archive time of an archived one;
// none for one not archived or archived with no time), and by whether and why they were archived,
// kept by this connection beside the file (see ensureRowTally): a year's counts read a few rows a
// start day instead of every planting in the ground that year. A key whose plantings went keeps
// its row, with n at zero.
const RowTallyShape& seasonPlantingsShape() {
    static const RowTallyShape shape{
        .name = QStringLiteral("season_plantings"),
        .table = QStringLiteral("plantings"),
        .keys = {QStringLiteral("gone"), QStringLiteral("sd"), QStringLiteral("archived"),
                 QStringLiteral("reason")},
        .keyValues = {QStringLiteral("(CASE WHEN %1.status = 'archived' THEN %1.archived_at END)"),
                      QStringLiteral("%1.started_date"), QStringLiteral("(%1.status = 'archived')"),
                      QStringLiteral("(CASE WHEN %1.status = 'archived' THEN %1.archived_reason END)")},
        .counted = {},
        .followed = {QStringLiteral("started_date"), QStringLiteral("status"), QStringLiteral("archived_at"),
                     QStringLiteral("archived_reason")},
        .firstAgain = {},
        .fill = {},
        .summed = {},
    };
    return shape;
}

// The open plantings (not archived, or archived with no time) counted by rating and start, kept
// the same way: which start a rating's open plantings begin at, so the best rated started before
// the year are walked from there instead of through every open planting.
const RowTallyShape& seasonOpenRatingsShape() {
    static const RowTallyShape shape{
        .name = QStringLiteral("season_open_ratings"),
        .table = QStringLiteral("plantings"),
        .keys = {QStringLiteral("rating"), QStringLiteral("sd")},
        .keyValues = {QStringLiteral("%1.performance_rating"), QStringLiteral("%1.started_date")},
        .counted = QStringLiteral("%1.status <> 'archived' OR %1.archived_at IS NULL"),
        .followed = {QStringLiteral("performance_rating"), QStringLiteral("started_date"),
                     QStringLiteral("status"), QStringLiteral("archived_at")},
        .firstAgain = {},
        .fill = {},
        .summed = {},
    };
    return shape;
}

// The hens that logged eggs of their own in one year's window, by hen, kept the same way: the
// year's broody spells ask after a few thousand hens in memory instead of each spell's hen among
// every log of every year. A tally of another window is filled again for this one.
void ensureSeasonEggHens(GardenDatabase& db, const SeasonInReviewService::Window& w) {
    const QString counted =
        QStringLiteral("%1.bird_id IS NOT NULL AND %1.bird_id <> '' AND %1.logged_for_date >= %2 AND "
                       "%1.logged_for_date <= %3")
            .arg(QStringLiteral("%1"), QString::number(w.start), QString::number(w.end));
    const RowTallyShape shape{
        .name = QStringLiteral("season_egg_hens"),
        .table = QStringLiteral("egg_logs"),
        .keys = {QStringLiteral("bird_id")},
        .keyValues = {QStringLiteral("%1.bird_id")},
        .counted = counted,
        .followed = {QStringLiteral("bird_id"), QStringLiteral("logged_for_date")},
        .firstAgain = {},
        .fill = {},
        .summed = {},
    };
    ensureMovingRowTally(db, shape);
}

// The animals by kind and size, each group with its first animal, kept the same way: the herd's
// groups read from a few rows instead of every animal.
const RowTallyShape& seasonLivestockShape() {
    static const RowTallyShape shape{
        .name = QStringLiteral("season_livestock_groups"),
        .table = QStringLiteral("livestock"),
        .keys = {QStringLiteral("kind"), QStringLiteral("group_size")},
        .keyValues = {QStringLiteral("%1.kind"), QStringLiteral("%1.group_size")},
        .counted = {},
        .followed = {QStringLiteral("kind"), QStringLiteral("group_size")},
        .firstAgain = QStringLiteral("SELECT MIN(rowid) FROM livestock WHERE kind IS %1.kind AND "
                                     "group_size IS %1.group_size"),
        .fill = {},
        .summed = {},
    };
    return shape;
}

} // namespace

SeasonInReviewService::Window SeasonInReviewService::windowOf(int year) {
    return {propertyDateTime(QDate(year, 1, 1), QTime(0, 0)).toSecsSinceEpoch(),
            propertyDateTime(QDate(year, 12, 31), QTime(23, 59, 59)).toSecsSinceEpoch()};
}

int SeasonInReviewService::eggDays(int year, const QDate& today, const QDate& firstLog) {
    const QDate first = std::max(QDate(year, 1, 1), firstLog.isValid() ? firstLog : QDate(year, 1, 1));
    const QDate last(year, 12, 31);
    if (first > last)
        return 0;
    if (today.isValid() && today.year() == year)
        return std::max(0, int(first.daysTo(today)) + 1);
    return int(first.daysTo(last)) + 1;
}

int SeasonInReviewService::growingSeasonDays(const QDate& lastSpring, const QDate& firstFall) {
    QDate fall = firstFall;
    while (fall <= lastSpring)
        fall = fall.addYears(1);
    return int(lastSpring.daysTo(fall));
}

std::optional<QString> SeasonInReviewService::excerptOf(const QString& body) {
    if (body.isEmpty())
        return std::nullopt;
    if (body.size() <= kSeasonExcerptLength)
        return body;
    // Never half a surrogate pair.
    const int cut =
        body.at(kSeasonExcerptLength - 1).isHighSurrogate() ? kSeasonExcerptLength - 1 : kSeasonExcerptLength;
    return body.left(cut) + QChar(0x2026);
}

void SeasonInReviewService::step() {
    if (m_betweenSteps)
        m_betweenSteps();
}

int SeasonInReviewService::count(const QString& sql, const SqlValues& binds) {
    const auto row = m_db.selectFirst(sql, binds);
    return row ? int(row->integer(row->name(0))) : 0;
}

SeasonInReviewData
SeasonInReviewService::build(int year, const std::function<void(const SeasonInReviewData&)>& firstPage) {
    const Window w = windowOf(year);
    return m_db.transaction([&] {
        SeasonInReviewData data;
        data.year = year;
        const auto profiles = m_db.userProfile().select({}, {}, {}, 1);
        data.units = profiles.empty() ? Units::imperial : profiles.front().units;
        data.garden = gardenSummary(year, w);
        step();
        data.bees = beeSummary(w);
        step();
        data.flock = flockSummary(year, w);
        step();
        data.livestock = livestockSummary(w);
        step();
        data.weather = weatherHighlights(w);
        if (firstPage)
            firstPage(data);
        step();
        data.journal = journalSummary(w);
        step();
        data.atAGlance = atAGlance(w, data.journal.totalEntries);
        return data;
    });
}

std::optional<GardenSummary> SeasonInReviewService::gardenSummary(int year, const Window& w) {
    // Alive some time in the year: started by its end and not archived before it.
    const QString inYear =
        QStringLiteral(" p.\"started_date\" <= ? AND (p.\"status\" <> ? OR p.\"archived_at\" IS NULL OR "
                       "p.\"archived_at\" >= ?)");
    const SqlValues inYearBinds{w.end, enumName(PlantingStatus::archived), w.start};
    // The same plantings as three index ranges (yearPlantingArms), for the reads that would walk
    // every earlier year's plantings.
    const std::array<QString, 3> arms = yearPlantingArms(w.start, w.end);
    QStringList deathNames;
    for (ArchivedReason reason : enumValues<ArchivedReason>())
        if (isPlantDeath(reason))
            deathNames << u'\'' + enumName(reason) + u'\'';
    // Unary plus: the reads stay on the arms' indexes, not on the archived plantings' by start.
    const QString lost = QStringLiteral("(+p.\"status\" = '") + enumName(PlantingStatus::archived) +
                         QStringLiteral("' AND p.\"archived_reason\" IN (") +
                         deathNames.join(QStringLiteral(", ")) + QStringLiteral("))");

    // The counts from the plantings' season tally, in its two ranges that hold exactly the year's
    // plantings started by its end: never gone (not archived, or archived with no time), or gone
    // in or after the year. The started are those of the year, the carried over those before it
    // (those gone in or after it counted apart, for the walks below).
    ensureRowTally(m_db, seasonPlantingsShape());
    const QString tallied = QStringLiteral(
        "SELECT gone, sd, archived, reason, n FROM temp.season_plantings WHERE gone IS NULL AND sd <= "
        "?1 UNION ALL SELECT gone, sd, archived, reason, n FROM temp.season_plantings WHERE gone >= ?2 "
        "AND sd <= ?1");
    GardenSummary out;
    std::vector<std::pair<QString, int>> reasons;
    int archived = 0;
    int carriedGone = 0;
    // One walk of the two ranges, summed here: summing them by reason in the query cost more than
    // the walk itself.
    std::vector<std::string> deaths;
    for (const QString& death : deathNames)
        deaths.push_back(death.mid(1, death.size() - 2).toStdString());
    std::vector<int> byDeath(deaths.size());
    // Each death's first start, for a tie between deaths.
    std::vector<std::optional<std::int64_t>> firstByDeath(deaths.size());
    forEachRawRow(m_db, tallied, {w.end, w.start}, [&](const RawRow& row) {
        const int n = int(row.integer(4));
        const std::int64_t sd = row.integer(1);
        const bool before = sd < w.start;
        (before ? out.carriedOver : out.started) += n;
        if (before && !row.isNull(0))
            carriedGone += n;
        if (row.integer(2) == 0)
            return;
        archived += n;
        if (const auto reason = row.textOrNull(3))
            for (std::size_t i = 0; i < deaths.size(); ++i)
                if (*reason == deaths[i]) {
                    byDeath[i] += n;
                    if (n > 0 && (!firstByDeath[i] || sd < *firstByDeath[i]))
                        firstByDeath[i] = sd;
                }
    });
    std::vector<std::optional<std::int64_t>> firstByReason;
    for (std::size_t i = 0; i < deaths.size(); ++i)
        if (byDeath[i] > 0) {
            out.lost += byDeath[i];
            reasons.emplace_back(QString::fromStdString(deaths[i]), byDeath[i]);
            firstByReason.push_back(firstByDeath[i]);
        }
    out.active = out.started + out.carriedOver - archived;
    if (out.started + out.carriedOver == 0)
        return std::nullopt;

    // The most frequent death reason; of those as frequent, the one met first in start order.
    int most = 0;
    for (const auto& [reason, n] : reasons)
        most = std::max(most, n);
    QStringList tied;
    // The first start among the tied, from the walk of the tally above.
    std::optional<std::int64_t> tiedFirst;
    for (std::size_t i = 0; i < reasons.size(); ++i)
        if (reasons[i].second == most && most > 0) {
            tied << reasons[i].first;
            if (firstByReason[i] && (!tiedFirst || *firstByReason[i] < *tiedFirst))
                tiedFirst = firstByReason[i];
        }
    if (tied.size() == 1) {
        out.mostCommonPressure = enumFromName<ArchivedReason>(tied.front());
    } else if (tied.size() > 1) {
        QString marks = QStringLiteral("?");
        for (qsizetype i = 1; i < tied.size(); ++i)
            marks += QStringLiteral(", ?");
        // The first of the first start day's tied by id (off the index by start, not the archived
        // plantings').
        if (tiedFirst) {
            SqlValues dayBinds{*tiedFirst, w.start};
            for (const QString& reason : tied)
                dayBinds.push_back(reason);
            if (const auto first = m_db.selectFirst(
                    QStringLiteral(
                        "SELECT p.\"archived_reason\" FROM \"plantings\" p WHERE p.\"started_date\" = ? "
                        "AND +p.\"status\" = '") +
                        enumName(PlantingStatus::archived) +
                        QStringLiteral("' AND (p.\"archived_at\" IS NULL OR p.\"archived_at\" >= ?) AND "
                                       "p.\"archived_reason\" IN (") +
                        marks + QStringLiteral(") ORDER BY p.\"id\" LIMIT 1"),
                    dayBinds))
                out.mostCommonPressure = enumFromName<ArchivedReason>(first->text(first->name(0)));
        }
    }

    // A planting's name from its variety and crop, when both are there.
    const QString named =
        QStringLiteral(" FROM \"plantings\" p LEFT JOIN \"varieties\" v ON v.\"id\" = p.\"variety_id\" "
                       "LEFT JOIN \"crops\" c ON c.\"id\" = v.\"crop_id\"");
    const auto nameOf = [](const ResultRow& row) {
        const SqlValue* variety = row.find(QStringLiteral("vname"));
        const SqlValue* crop = row.find(QStringLiteral("cname"));
        if (!variety || !crop || std::holds_alternative<std::monostate>(*variety) ||
            std::holds_alternative<std::monostate>(*crop))
            return QStringLiteral("Unknown");
        if (row.text(QStringLiteral("vname")) == QLatin1String("Unspecified"))
            return row.text(QStringLiteral("cname"));
        return row.text(QStringLiteral("vname")) + u' ' + row.text(QStringLiteral("cname"));
    };

    // The best rated: the year's rating, else the planting's own; of those alike, the oldest start.
    // Taken a rating at a time from the best, the plantings of each walked in start order off the
    // arms' indexes and stopped at the few still wanted, instead of sorting every rated planting of
    // the year. A rating no planting carries (by the plantings' tally) and none is given for the
    // year is not walked; finding which ratings the year's own plantings carry cost more than
    // walking one in vain, which finds nothing.
    PlantingTally::ensure(m_db);
    ensureRowTally(m_db, seasonOpenRatingsShape());
    // Asked a rating at a time, as walked: the best rating mostly gives the few wanted, and which
    // ratings every planting carries took longer to find than one look each.
    const auto carried = [&](PerformanceRating rating) {
        return m_db
            .selectFirst(
                QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM ") +
                    QString::fromLatin1(PlantingTally::kTable) +
                    QStringLiteral(" WHERE \"performance_rating\" = ?1 AND n > 0) OR EXISTS (SELECT 1 "
                                   "FROM \"planting_year_ratings\" WHERE \"year\" = ?2 AND "
                                   "\"rating\" = ?1)"),
                {enumName(rating), std::int64_t(year)})
            .has_value();
    };
    std::vector<PerformanceRating> bestFirst = enumValues<PerformanceRating>();
    std::sort(bestFirst.begin(), bestFirst.end(),
              [](PerformanceRating a, PerformanceRating b) { return enumIndex(a) > enumIndex(b); });
    for (PerformanceRating rating : bestFirst) {
        if (out.topPerformers.size() >= kSeasonTopPerformers)
            break;
        if (!carried(rating))
            continue;
        // Rated so for the year; else rated so of its own and not for the year.
        QStringList walks{
            QStringLiteral("SELECT p.\"id\" AS pid, p.\"variety_id\" AS vid, p.\"started_date\" AS sd FROM "
                           "\"planting_year_ratings\" r JOIN \"plantings\" p ON p.\"id\" = r.\"planting_id\" "
                           "WHERE r.\"year\" = ? AND r.\"rating\" = ? AND") +
            inYear};
        SqlValues binds{std::int64_t(year), enumName(rating)};
        binds.insert(binds.end(), inYearBinds.begin(), inYearBinds.end());
        // The open plantings started before the year from the first start that carries the rating,
        // and none walked when none does.
        const auto openFrom =
            m_db.selectFirst(QStringLiteral("SELECT MIN(sd) FROM temp.season_open_ratings WHERE rating = ? "
                                            "AND sd < ? AND n > 0"),
                             {enumName(rating), w.start});
        const auto* openStart = openFrom ? std::get_if<std::int64_t>(&openFrom->at(0)) : nullptr;
        for (std::size_t i = 0; i < arms.size(); ++i) {
            // The carried over gone in or after the year only when there are any: their range of
            // the index holds every planting gone since, mostly those started in the year.
            if (i == 2 && carriedGone == 0)
                continue;
            if (i == 1 && !openStart)
                continue;
            const QString from =
                i == 1 ? QStringLiteral(" AND p.\"started_date\" >= ") + QString::number(*openStart)
                       : QString();
            walks << QStringLiteral(
                         "SELECT p.\"id\" AS pid, p.\"variety_id\" AS vid, p.\"started_date\" AS sd FROM "
                         "\"plantings\" p WHERE ") +
                         arms[i] + from +
                         QStringLiteral(" AND p.\"performance_rating\" = ? AND NOT EXISTS (SELECT 1 FROM "
                                        "\"planting_year_ratings\" r WHERE r.\"planting_id\" = p.\"id\" AND "
                                        "r.\"year\" = ?)");
            binds.push_back(enumName(rating));
            binds.push_back(std::int64_t(year));
        }
        // The names are looked up for the chosen few only.
        for (const ResultRow& row : m_db.select(
                 QStringLiteral("SELECT v.\"name\" AS vname, c.\"name\" AS cname FROM (") +
                     walks.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY sd, pid LIMIT ") +
                     QString::number(kSeasonTopPerformers - out.topPerformers.size()) +
                     QStringLiteral(") t LEFT JOIN \"varieties\" v ON v.\"id\" = t.vid LEFT JOIN \"crops\" c "
                                    "ON c.\"id\" = v.\"crop_id\" ORDER BY t.sd, t.pid"),
                 binds))
            out.topPerformers << nameOf(row);
    }

    // The season arc: the first twenty started, walked in start order.
    for (const ResultRow& row :
         m_db.select(QStringLiteral("SELECT p.\"started_date\" AS started, p.\"archived_at\" AS archived, ") +
                         lost + QStringLiteral(" AS lost, v.\"name\" AS vname, c.\"name\" AS cname") + named +
                         QStringLiteral(" WHERE") + inYear +
                         QStringLiteral(" ORDER BY p.\"started_date\", p.\"id\" LIMIT ") +
                         QString::number(kSeasonSpanLimit),
                     inYearBinds)) {
        SeasonSpan span;
        span.start = DateTime::fromSql(row.value(QStringLiteral("started")), "started_date");
        const SqlValue archived = row.value(QStringLiteral("archived"));
        if (!std::holds_alternative<std::monostate>(archived))
            span.end = DateTime::fromSql(archived, "archived_at");
        span.name = nameOf(row);
        span.isAlive = row.integer(QStringLiteral("lost")) == 0;
        out.spans.push_back(std::move(span));
    }
    return out;
}

std::optional<BeeSummary> SeasonInReviewService::beeSummary(const Window& w) {
    // The hives counted, not read: a name is looked up for the best hive only.
    const auto hives = m_db.selectFirst(
        QStringLiteral("SELECT COUNT(*) AS n, COALESCE(SUM(\"status\" = ?), 0) AS active FROM \"hives\""),
        {enumName(HiveStatus::active)});
    if (!hives || hives->integer(QStringLiteral("n")) == 0)
        return std::nullopt;
    BeeSummary out;
    out.activeHives = int(hives->integer(QStringLiteral("active")));
    SeasonBytesTally byHive;
    SeasonTally byVarietal;
    // The harvests' amounts and sources only, each read as the harvest's own columns are; a hive is
    // told by its id's stored bytes, and a source made a text only where it names a varietal.
    StoredEnums<HoneyUnit> units;
    StoredEnums<FloralClass> florals;
    const std::string apiary = kApiaryKey.toStdString();
    forEachRawRow(
        m_db,
        QStringLiteral("SELECT \"hive_id\", \"weight\", \"unit\", \"moisture_pct\", \"floral_class\", "
                       "\"monofloral_source\" FROM \"honey_harvests\" WHERE \"harvested_at\" >= ? AND "
                       "\"harvested_at\" <= ? ORDER BY \"harvested_at\" ASC, rowid ASC"),
        {w.start, w.end}, [&](const RawRow& row) {
            const double weight = row.realOf(1, "weight");
            const std::optional<HoneyUnit> unit = units(row, 2, "unit");
            const HoneyUnit in = unit ? *unit : EnumOf<HoneyUnit>::fromSql(row.value(2), "unit");
            const auto moisture = row.realOrNull(3, "moisture_pct");
            const auto floral = florals(row, 4, "floral_class");
            const double lb = convertHoneyAmount(weight, in, HoneyUnit::lb, moisture);
            const RawValue hive = row.stored(0);
            if (hive.type() == RawValue::null)
                byHive.add(apiary, lb);
            else if (hive.type() == RawValue::text)
                byHive.add(hive.asText(), lb);
            else
                byHive.add(rawText<false>(row, 0, "hive_id").toStdString(), lb);
            out.totalHoneyLb += lb;
            const bool varietal =
                floral && (*floral == FloralClass::monofloral || *floral == FloralClass::honeydew);
            if (!varietal && row.stored(5).type() == RawValue::text)
                return;
            const QString source = rawText<true>(row, 5, "monofloral_source").value_or(QString()).trimmed();
            if (!source.isEmpty() && varietal)
                byVarietal.add(source, lb);
        });
    if (const auto best = byHive.best()) {
        out.bestHiveLb = byHive.sums.at(*best);
        const QString id = QString::fromStdString(*best);
        if (id != kApiaryKey)
            if (const auto hive =
                    m_db.selectFirst(QStringLiteral("SELECT \"name\" FROM \"hives\" WHERE \"id\" = ?"), {id}))
                out.bestHiveName = hive->text(QStringLiteral("name"));
    }
    if (const auto top = byVarietal.best()) {
        out.topVarietal = *top;
        out.topVarietalLb = byVarietal.sums.value(*top);
    }
    // The year's treatments off their index by time (unary plus: not every hive treatment of every
    // year by kind).
    out.hiveTreatments =
        count(QStringLiteral("SELECT COUNT(*) FROM \"treatments\" WHERE +\"target_type\" = ? AND "
                             "\"applied_at\" >= ? AND \"applied_at\" <= ?"),
              {enumName(EntityType::hive), w.start, w.end});
    return out;
}

std::optional<FlockSummary> SeasonInReviewService::flockSummary(int year, const Window& w) {
    // The year's eggs month by month, each month summed from the egg report's tally by stored day
    // (a few rows a day, not a row a log). The months are cut where the calendar's date (the one a
    // stored day is counted on) turns to the first of a month.
    const bool zoned = PropertyTimeZone::zone().has_value();
    std::vector<std::int64_t> cuts{w.start};
    for (int m = 2; m <= 13; ++m) {
        const QDate first = m <= 12 ? QDate(year, m, 1) : QDate(year + 1, 1, 1);
        const std::int64_t at = zoned ? propertyDateTime(first, QTime(0, 0)).toSecsSinceEpoch()
                                      : QDateTime(first, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        if (at > cuts.back() && at <= w.end)
            cuts.push_back(at);
    }
    if (!zoned) {
        // Without a property zone the window is the computer's year, but a stored day's date is
        // read in UTC: UTC's first of January is a cut too.
        const std::int64_t january = QDateTime(QDate(year, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        if (january > w.start && january <= w.end)
            cuts.insert(std::upper_bound(cuts.begin(), cuts.end(), january), january);
    }
    cuts.push_back(w.end + 1);
    QStringList sums;
    SqlValues binds;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        // A group whose logs are all gone keeps a row without a first: no log of that month.
        sums << QStringLiteral("SELECT %1 AS piece, SUM(n) AS eggs FROM temp.egg_report_days WHERE day >= ? "
                               "AND day <= ? AND first IS NOT NULL")
                    .arg(i);
        binds.push_back(cuts[i]);
        binds.push_back(cuts[i + 1] - 1);
    }
    ensureRowTally(m_db, eggReportDayShape());
    FlockSummary out;
    SeasonTally byMonth;
    bool logged = false;
    for (const ResultRow& row : m_db.select(sums.join(QStringLiteral(" UNION ALL ")), binds)) {
        if (isNull(row.value(QStringLiteral("eggs"))))
            continue;
        logged = true;
        const int n = int(row.integer(QStringLiteral("eggs")));
        out.totalEggs += n;
        const std::int64_t from = cuts[std::size_t(row.integer(QStringLiteral("piece")))];
        byMonth.add(QString::number(seasonDateOf(QDateTime::fromSecsSinceEpoch(from, Qt::UTC)).month()), n);
    }
    if (!logged)
        return std::nullopt;
    const auto firstLog =
        m_db.selectFirst(QStringLiteral("SELECT MIN(\"logged_for_date\") AS first FROM \"egg_logs\""));
    const QDate firstDay =
        firstLog && !isNull(firstLog->value(QStringLiteral("first")))
            ? seasonDateOf(QDateTime::fromSecsSinceEpoch(firstLog->integer(QStringLiteral("first")), Qt::UTC))
            : QDate();
    out.eggDays = eggDays(year, propertyNow().date(), firstDay);
    out.eggsPerDay = out.eggDays > 0 ? double(out.totalEggs) / out.eggDays : 0.0;
    if (const auto best = byMonth.best())
        out.bestMonth = best->toInt();
    // Broody spells of the hens that logged eggs of their own that year: the year's spells off their
    // index by kind, each spell's hen looked up by its key in the tally (not the tally's hens made
    // into a list to look in first).
    ensureSeasonEggHens(m_db, w);
    out.broodyEvents = count(
        QStringLiteral(
            "SELECT COUNT(*) FROM \"bird_events\" e WHERE e.\"event_type\" = ? AND "
            "e.\"occurred_at\" >= ? AND e.\"occurred_at\" <= ? AND e.\"bird_id\" <> '' AND "
            "EXISTS (SELECT 1 FROM temp.season_egg_hens h WHERE h.bird_id = e.\"bird_id\" AND h.n > 0)"),
        {enumName(BirdEventType::broody), w.start, w.end});
    return out;
}

std::optional<LivestockSummary> SeasonInReviewService::livestockSummary(const Window& w) {
    // The animals by kind and size, the groups in the order their first animal came in.
    ensureRowTally(m_db, seasonLivestockShape());
    const auto rows = m_db.select(QStringLiteral(
        "SELECT kind, group_size, n FROM temp.season_livestock_groups WHERE n > 0 ORDER BY first"));
    if (rows.empty())
        return std::nullopt;
    LivestockSummary out;
    for (const ResultRow& row : rows) {
        const auto kind = enumFromName<LivestockKind>(row.text(QStringLiteral("kind")));
        if (!kind)
            continue;
        const int size =
            int(row.integer(QStringLiteral("group_size"), 1)) * int(row.integer(QStringLiteral("n")));
        auto it = std::find_if(out.countByKind.begin(), out.countByKind.end(),
                               [&](const auto& k) { return k.first == *kind; });
        if (it == out.countByKind.end())
            out.countByKind.emplace_back(*kind, size);
        else
            it->second += size;
    }
    // The year's events of the two kinds off their index by kind and time (not every animal's own
    // range), summed in the order of each animal's events by kind and time as ever; their kind,
    // amount and unit only.
    const std::string milk = enumName(LivestockEventType::milkLogged).toStdString();
    forEachRawRow(
        m_db,
        QStringLiteral(
            "SELECT \"event_type\", \"value\", \"unit\" FROM \"livestock_events\" WHERE \"occurred_at\" "
            ">= ? AND \"occurred_at\" <= ? AND \"event_type\" IN (?, ?) AND +\"livestock_id\" IN (SELECT "
            "\"id\" FROM \"livestock\") ORDER BY \"livestock_id\", \"event_type\", \"occurred_at\", rowid"),
        {w.start, w.end, enumName(LivestockEventType::milkLogged), enumName(LivestockEventType::gaveBirth)},
        [&](const RawRow& row) {
            const std::optional<double> value = row.realOrNull(1, "value");
            if (row.text(0) == milk) {
                if (value)
                    out.milkGallons += LivestockUnits::toGallons(
                        row.isNull(2) ? std::nullopt : std::optional(Text::fromSql(row.value(2), "unit")),
                        *value);
            } else {
                out.offspringBorn += value ? int(std::trunc(*value)) : 1;
            }
        });
    return out;
}

WeatherHighlights SeasonInReviewService::weatherHighlights(const Window& w) {
    WeatherHighlights out;
    // One pass over the year's samples in time order. A sample's day is its date on the property's
    // calendar: its time shifted by the zone's offset in force then (the offsets change only at
    // the zone's transitions, walked alongside).
    const QTimeZone zone = PropertyTimeZone::zone().value_or(QTimeZone::systemTimeZone());
    const QDateTime from = QDateTime::fromSecsSinceEpoch(w.start, Qt::UTC);
    const QDateTime to = QDateTime::fromSecsSinceEpoch(w.end, Qt::UTC);
    std::vector<std::pair<std::int64_t, std::int64_t>> changes;
    for (const QTimeZone::OffsetData& change : zone.transitions(from, to))
        changes.emplace_back(change.atUtc.toSecsSinceEpoch(), change.offsetFromUtc);
    std::int64_t offset = zone.offsetFromUtc(from);
    std::size_t next = 0;
    std::int64_t hottestAt = 0, coldestAt = 0;
    std::int64_t currentDay = std::numeric_limits<std::int64_t>::min();
    double currentRain = 0;
    std::array<double, 12> months{};
    std::array<bool, 12> rained{};
    const QDate epoch(1970, 1, 1);
    const auto closeDay = [&] {
        if (currentRain <= 0)
            return;
        const int m = epoch.addDays(currentDay).month() - 1;
        months[std::size_t(m)] += currentRain;
        rained[std::size_t(m)] = true;
    };
    // Read straight from the statement, off the index that holds the readings: a year is some nine
    // thousand samples. Samples of one time give the same extremes and days in either order.
    forEachRawRow(m_db,
                  QStringLiteral(
                      "SELECT \"sampled_at\", \"temp_f\", \"precip_today_in\" FROM \"weather_samples\" WHERE "
                      "\"sampled_at\" >= ? AND \"sampled_at\" <= ? ORDER BY \"sampled_at\""),
                  {w.start, w.end}, [&](const RawRow& row) {
                      const std::int64_t at = row.integer(0);
                      while (next < changes.size() && changes[next].first <= at)
                          offset = changes[next++].second;
                      if (const auto temp = seasonRealAt(row, 1)) {
                          if (!out.hottestF || *temp > *out.hottestF) {
                              out.hottestF = temp;
                              hottestAt = at;
                          }
                          if (!out.coldestF || *temp < *out.coldestF) {
                              out.coldestF = temp;
                              coldestAt = at;
                          }
                      }
                      const std::int64_t day =
                          (at + offset) >= 0 ? (at + offset) / 86'400 : ((at + offset) - 86'399) / 86'400;
                      if (day != currentDay) {
                          closeDay();
                          currentDay = day;
                          currentRain = 0;
                      }
                      // The day keeps its largest "today" reading; a reading at or under 0 stores nothing.
                      if (const auto rain = seasonRealAt(row, 2); rain && *rain > currentRain)
                          currentRain = *rain;
                  });
    closeDay();
    if (out.hottestF)
        out.hottestAt = QDateTime::fromSecsSinceEpoch(hottestAt, Qt::UTC);
    if (out.coldestF)
        out.coldestAt = QDateTime::fromSecsSinceEpoch(coldestAt, Qt::UTC);
    for (int m = 0; m < 12; ++m)
        if (rained[std::size_t(m)] &&
            (!out.wettestMonth || months[std::size_t(m)] >= out.wettestMonthRainIn)) {
            out.wettestMonth = m + 1;
            out.wettestMonthRainIn = months[std::size_t(m)];
        }
    if (const auto frost = FrostDateRepository(m_db).forActiveProperty())
        out.growingSeasonDays = growingSeasonDays(seasonDateOf(frost->lastSpringFrostAvg),
                                                  seasonDateOf(frost->firstFallFrostAvg));
    return out;
}

JournalSummary SeasonInReviewService::journalSummary(const Window& w) {
    JournalSummary out;
    // The entries' days and links only, off the index that holds them (in no order: each linked
    // entity keeps its newest entry by day, then rowid); the body is read for the one entry shown.
    struct Linked {
        int count = 0;
        std::int64_t newestDay = 0;
        std::int64_t newest = 0;
        bool planting = false;
    };
    std::unordered_map<std::string, Linked> linked;
    std::map<std::int64_t, int> byDay;
    const SeasonDays days(w);
    int met = 0;
    // Entries come mostly a day at a time: each day's run is counted before it goes in the map.
    std::int64_t runDay = 0;
    int run = 0;
    forEachRawRow(
        m_db,
        QStringLiteral("SELECT \"entry_date\", \"linked_entity_type\", \"linked_entity_id\", rowid FROM "
                       "\"journal_entries\" WHERE \"entry_date\" >= ? AND \"entry_date\" <= ?"),
        {w.start, w.end}, [&](const RawRow& row) {
            const std::int64_t date = row.integerOf(0, "entry_date");
            const std::int64_t day = days.dayOf(date);
            if (run > 0 && day != runDay) {
                byDay[runDay] += run;
                run = 0;
            }
            runDay = day;
            ++run;
            ++met;
            const auto id = row.textOrNull(2);
            if (!id || id->empty())
                return;
            Linked& l = linked[std::string(*id)];
            const std::int64_t rowid = row.integer(3);
            if (l.count == 0 || date > l.newestDay || (date == l.newestDay && rowid > l.newest)) {
                l.newestDay = date;
                l.newest = rowid;
                l.planting = row.textOrNull(1) == std::optional<std::string_view>("planting");
            }
            ++l.count;
        });
    if (run > 0)
        byDay[runDay] += run;
    out.totalEntries = met;
    const QDate epoch(1970, 1, 1);
    for (const auto& [day, n] : byDay)
        out.entriesByDay.insert(JournalSummary::dayKey(epoch.addDays(day)), n);
    // The most noted; of those alike, the one whose newest entry is the oldest.
    const Linked* best = nullptr;
    const std::string* bestId = nullptr;
    for (const auto& [id, l] : linked)
        if (!best || l.count > best->count ||
            (l.count == best->count && (l.newestDay < best->newestDay ||
                                        (l.newestDay == best->newestDay && l.newest < best->newest)))) {
            best = &l;
            bestId = &id;
        }
    if (!best)
        return out;
    out.mostNotedCount = best->count;
    if (const auto entry = m_db.selectFirst(
            QStringLiteral("SELECT \"body\" FROM \"journal_entries\" WHERE rowid = ?"), {best->newest}))
        out.excerpt = excerptOf(entry->text(QStringLiteral("body")));
    if (!best->planting)
        return out;
    const auto planting = m_db.plantings().findById(QString::fromStdString(*bestId));
    const auto variety = planting ? m_db.varieties().findById(planting->varietyId) : std::nullopt;
    const auto crop = variety ? m_db.crops().findById(variety->cropId) : std::nullopt;
    if (crop)
        out.mostNotedLabel =
            variety->name == QLatin1String("Unspecified") ? crop->name : variety->name + u' ' + crop->name;
    return out;
}

AtAGlance SeasonInReviewService::atAGlance(const Window& w, int journalEntries) {
    AtAGlance out;
    out.journalEntries = journalEntries;
    out.treatmentsApplied =
        count(QStringLiteral(
                  "SELECT COUNT(*) FROM \"treatments\" WHERE \"applied_at\" >= ? AND \"applied_at\" <= ?"),
              {w.start, w.end});
    // A dismissed duplicate may carry a completion time; only a completed reminder is a task done.
    out.tasksCompleted = count(QStringLiteral("SELECT COUNT(*) FROM \"reminders\" WHERE \"status\" = ? AND "
                                              "\"completed_at\" IS NOT NULL AND \"completed_at\" >= ? AND "
                                              "\"completed_at\" <= ?"),
                               {enumName(ReminderStatus::completed), w.start, w.end});
    return out;
}

} // namespace vd
