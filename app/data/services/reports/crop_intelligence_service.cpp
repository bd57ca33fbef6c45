#include "data/services/reports/crop_intelligence_service.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/db/row_tally.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/frost_date_repository.h"
#include "data/repositories/planting_tally.h"
#include "data/services/climate/frost_date_service.h"
#include "data/services/reports/daily_weather_reader.h"
#include "data/table/joined_columns.h"
#include "data/tables/all_tables.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace vd {

namespace {

constexpr double kFrostF = 32;
constexpr double kHotF = 95;
constexpr std::size_t kPerformerCount = 5;
constexpr qint64 kCropDay = 86'400;

struct YearBounds {
    std::int64_t start; // 1 January 00:00:00, property time
    std::int64_t end;   // 31 December 23:59:59, inclusive
};

YearBounds boundsOf(int year) {
    return {propertyDateTime(QDate(year, 1, 1), QTime(0, 0)).toSecsSinceEpoch(),
            propertyDateTime(QDate(year, 12, 31), QTime(23, 59, 59)).toSecsSinceEpoch()};
}

// A statement's values, each named by its number so one may be used twice and the text may be
// put together in any order.
struct CropBinds {
    SqlValues values;
    QString operator()(SqlValue v) {
        values.push_back(std::move(v));
        return u'?' + QString::number(values.size());
    }
};

QString cropQuoted(const QString& text) {
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The stored names of the reasons that end a planting without a death, as an SQL list.
const QString& harvestReasonsSql() {
    static const QString sql = [] {
        QStringList names;
        for (ArchivedReason reason : enumValues<ArchivedReason>())
            if (PlantingWithContext::isHarvestOrRemoval(reason))
                names << cropQuoted(enumName(reason));
        return u'(' + names.join(QStringLiteral(", ")) + u')';
    }();
    return sql;
}

// A planting's score, 1 (struggled) to 5 (thrived): the year's rating (r), else its own; NULL
// when it has neither.
const QString& scoreSql() {
    static const QString sql = [] {
        QString out = QStringLiteral("(CASE COALESCE(r.\"rating\", p.\"performance_rating\")");
        for (PerformanceRating rating : enumValues<PerformanceRating>())
            out += QStringLiteral(" WHEN ") + cropQuoted(enumName(rating)) + QStringLiteral(" THEN ") +
                   QString::number(enumIndex(rating) + 1);
        return out + QStringLiteral(" END)");
    }();
    return sql;
}

QString archivedSql() {
    return QStringLiteral("p.\"status\" = ") + cropQuoted(enumName(PlantingStatus::archived));
}

// Archived for a death, or with no reason: the pressure portrait's plantings.
QString deathSql() {
    return u'(' + archivedSql() +
           QStringLiteral(" AND (p.\"archived_reason\" IS NULL OR p.\"archived_reason\" NOT IN ") +
           harvestReasonsSql() + QStringLiteral("))");
}

QString herbaceousSql() {
    return QStringLiteral("c.\"habit\" = ") + cropQuoted(enumName(GrowthHabit::herbaceous));
}

// Those of the year's plantings whose variety and crop are there (the report leaves the others out).
QString knownVarietySql() {
    // Unary plus: the scan stays on the report's index of the plantings; the varieties are probed.
    return QStringLiteral(
        "+p.\"variety_id\" IN (SELECT v.\"id\" FROM \"varieties\" v JOIN \"crops\" c ON c.\"id\" "
        "= v.\"crop_id\")");
}

// The same, probed for each planting met: for a read that stops after a few.
QString knownVarietyProbeSql() {
    return QStringLiteral(
        "EXISTS (SELECT 1 FROM \"varieties\" v JOIN \"crops\" c ON c.\"id\" = v.\"crop_id\" WHERE v.\"id\" "
        "= p.\"variety_id\")");
}

// The year's plantings (p) with their year rating (r): FROM and WHERE of the lists' reads. In the
// ground some time that year: started by its end and not archived before it.
QString yearPlantingsSql(CropBinds& bind, int year, const std::optional<QString>& propertyId,
                         bool knownVarietiesOnly) {
    const YearBounds bounds = boundsOf(year);
    QString sql =
        QStringLiteral(" FROM \"plantings\" p LEFT JOIN \"planting_year_ratings\" r ON "
                       "r.\"planting_id\" = p.\"id\" AND r.\"year\" = ") +
        bind(std::int64_t(year)) + QStringLiteral(" WHERE p.\"started_date\" <= ") + bind(bounds.end) +
        QStringLiteral(" AND (p.\"status\" <> ") + cropQuoted(enumName(PlantingStatus::archived)) +
        QStringLiteral(" OR p.\"archived_at\" IS NULL OR p.\"archived_at\" >= ") + bind(bounds.start) + u')';
    if (propertyId)
        sql += QStringLiteral(" AND (p.\"property_id\" = ") + bind(*propertyId) +
               QStringLiteral(" OR p.\"property_id\" IS NULL)");
    if (knownVarietiesOnly)
        sql += QStringLiteral(" AND ") + knownVarietySql();
    return sql;
}

// "(column = ? OR column IS NULL)" and its bind when a place is chosen; nothing without one.
void addPlace(QString& where, SqlValues& binds, const QString& columnSql,
              const std::optional<QString>& propertyId) {
    if (!propertyId)
        return;
    const SqlFilter filter = ActivePropertyRepository::ownedOrLegacy(columnSql, propertyId);
    where += QStringLiteral(" AND ") + filter.sql;
    binds.insert(binds.end(), filter.binds.begin(), filter.binds.end());
}

// The twelve months of the year's samples.
std::array<MonthlyWeather, 12> monthlyWeather(GardenDatabase& db, const YearBounds& bounds,
                                              const std::optional<QString>& propertyId) {
    std::optional<SqlFilter> place;
    if (propertyId)
        place = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
    std::array<MonthlyWeather, 12> months{};
    for (int m = 0; m < 12; ++m)
        months[std::size_t(m)].month = m + 1;
    for (const DailyWeather& day : DailyWeatherReader::read(db, bounds.start, bounds.end, place)) {
        MonthlyWeather& month = months[std::size_t(day.date.month() - 1)];
        month.sampleCount += day.sampleCount;
        month.rainIn += day.rainIn;
        if (day.minTempF) {
            month.minTempF = month.minTempF ? std::min(*month.minTempF, *day.minTempF) : *day.minTempF;
            month.frostDays += *day.minTempF <= kFrostF ? 1 : 0;
        }
        if (day.maxTempF) {
            month.maxTempF = month.maxTempF ? std::max(*month.maxTempF, *day.maxTempF) : *day.maxTempF;
            month.hotDays += *day.maxTempF >= kHotF ? 1 : 0;
        }
    }
    return months;
}

std::int64_t cropInteger(const SqlValue& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (const auto* d = std::get_if<double>(&v))
        return std::int64_t(*d);
    return 0;
}

// Whether each variety's crop is herbaceous, by the variety's id as stored.
QHash<QByteArray, bool> herbaceousByVariety(GardenDatabase& db) {
    QHash<QByteArray, bool> herbaceous;
    forEachRawRow(db,
                  QStringLiteral("SELECT v.\"id\", ") + herbaceousSql() +
                      QStringLiteral(" FROM \"varieties\" v JOIN \"crops\" c ON c.\"id\" = v.\"crop_id\""),
                  {}, [&](const RawRow& row) {
                      const std::string_view id = row.text(0);
                      herbaceous.insert(QByteArray(id.data(), qsizetype(id.size())), row.integer(1) != 0);
                  });
    return herbaceous;
}

// Fills the empty tally below from one walk of an index of every planting, keyed here: the
// grouped insert sorts every planting and probes its variety's crop, several times the walk.
void fillCropYearTally(GardenDatabase& db) {
    const QHash<QByteArray, bool> herbaceous = herbaceousByVariety(db);
    struct Entry {
        SqlValues values;
        qint64 n;
    };
    QHash<QByteArray, Entry> entries;
    QByteArray key;
    const auto text = [](std::optional<std::string_view> v) -> SqlValue {
        if (!v)
            return std::monostate{};
        return QString::fromUtf8(v->data(), qsizetype(v->size()));
    };
    forEachRawRow(
        db,
        QStringLiteral("SELECT p.\"status\" = ") + cropQuoted(enumName(PlantingStatus::archived)) +
            QStringLiteral(", p.\"archived_at\", p.\"started_date\", p.\"archived_reason\", "
                           "p.\"performance_rating\", p.\"variety_id\", p.\"property_id\" FROM \"plantings\" "
                           "p INDEXED BY idx_plantings_status_archived_at"),
        {}, [&](const RawRow& row) {
            const bool archived = row.integer(0) != 0;
            const bool hasGone = archived && !row.isNull(1);
            const std::int64_t goneAt = hasGone ? row.integer(1) : 0;
            const std::int64_t started = row.integer(2);
            const auto reason = archived ? row.textOrNull(3) : std::nullopt;
            const auto rating = row.textOrNull(4);
            const std::string_view varietyId = row.text(5);
            const auto variety =
                herbaceous.constFind(QByteArray::fromRawData(varietyId.data(), qsizetype(varietyId.size())));
            const int charted = variety == herbaceous.cend() ? -1 : *variety ? 1 : 0;
            const auto property = row.textOrNull(6);
            // Each text with its length, a missing one as -1.
            key.clear();
            const auto add = [&](const void* bytes, std::size_t size) {
                key.append(static_cast<const char*>(bytes), qsizetype(size));
            };
            const auto addText = [&](std::optional<std::string_view> v) {
                const qint64 size = v ? qint64(v->size()) : -1;
                add(&size, sizeof size);
                if (v)
                    add(v->data(), v->size());
            };
            const std::int64_t goneKey = hasGone ? goneAt : std::numeric_limits<std::int64_t>::min();
            add(&goneKey, sizeof goneKey);
            add(&started, sizeof started);
            key.append(char(archived)).append(char(charted));
            addText(reason);
            addText(rating);
            addText(property);
            const auto it = entries.find(key);
            if (it != entries.end()) {
                ++it->n;
                return;
            }
            entries.insert(key,
                           Entry{{hasGone ? SqlValue(goneAt) : SqlValue(), std::int64_t(archived), started,
                                  text(reason), text(rating),
                                  charted < 0 ? SqlValue() : SqlValue(std::int64_t(charted)), text(property)},
                                 1});
        });
    // A few hundred keys a statement.
    constexpr int kChunk = 400;
    const QString insert = QStringLiteral(
        "INSERT INTO temp.crop_year_plantings (gone, archived, sd, reason, rating, charted, property_id, n) "
        "VALUES ");
    QString sql = insert;
    SqlValues binds;
    int rows = 0;
    const auto flush = [&] {
        if (rows == 0)
            return;
        sql.chop(2);
        db.execute(sql, binds);
        sql = insert;
        binds.clear();
        rows = 0;
    };
    // In the order of the tally's index (its columns in the same order, NULL first, numbers before
    // texts): a read along the index then finds its keys' rows side by side rather than scattered.
    std::vector<Entry*> ordered;
    ordered.reserve(std::size_t(entries.size()));
    for (Entry& entry : entries)
        ordered.push_back(&entry);
    std::sort(ordered.begin(), ordered.end(),
              [](const Entry* a, const Entry* b) { return a->values < b->values; });
    for (Entry* entry : ordered) {
        sql += QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?), ");
        for (SqlValue& v : entry->values)
            binds.push_back(std::move(v));
        binds.push_back(std::int64_t(entry->n));
        if (++rows == kChunk)
            flush();
    }
    flush();
}

// Keeps `shape`'s tally as ensureRowTally does, and has each of `guards` (a trigger's name and
// what it follows) drop the mark that it is current: a change to a table its keys are looked up in
// refills it.
void ensureGuardedTally(GardenDatabase& db, const RowTallyShape& shape,
                        const std::vector<std::pair<QString, QString>>& guards) {
    QStringList names;
    for (const auto& guard : guards)
        names << cropQuoted(guard.first);
    const auto present = db.selectFirst(
        QStringLiteral("SELECT COUNT(*) FROM temp.sqlite_master WHERE type = 'trigger' AND name IN (") +
        names.join(QStringLiteral(", ")) + u')');
    const bool guarded = present && cropInteger(present->at(0)) == qint64(guards.size());
    ensureRowTally(db, shape);
    if (guarded)
        return;
    for (const auto& [name, on] : guards)
        db.execute(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 AFTER %2 BEGIN DELETE FROM "
                                  "row_tally_state WHERE name = %3; END")
                       .arg(name, on, cropQuoted(shape.name)));
}

// Every planting counted by its start, archive time (archived only), whether archived, reason
// (archived only), own rating, place and whether its crop is charted (NULL: its variety or crop is
// not there, as the report leaves it out), kept beside the file (see ensureRowTally). Whether a
// crop is charted comes from the varieties and crops: a change to either refills the tally.
void ensureCropYearTally(GardenDatabase& db) {
    static const RowTallyShape shape{
        .name = QStringLiteral("crop_year_plantings"),
        .table = QStringLiteral("plantings"),
        .keys = {QStringLiteral("gone"), QStringLiteral("archived"), QStringLiteral("sd"),
                 QStringLiteral("reason"), QStringLiteral("rating"), QStringLiteral("charted"),
                 QStringLiteral("property_id")},
        .keyValues = {QStringLiteral("(CASE WHEN %1.status = 'archived' THEN %1.archived_at END)"),
                      QStringLiteral("(%1.status = 'archived')"), QStringLiteral("%1.started_date"),
                      QStringLiteral("(CASE WHEN %1.status = 'archived' THEN %1.archived_reason END)"),
                      QStringLiteral("%1.performance_rating"),
                      QStringLiteral("(SELECT ") + herbaceousSql() +
                          QStringLiteral(" FROM varieties v JOIN crops c ON c.id = v.crop_id WHERE v.id = "
                                         "%1.variety_id)"),
                      QStringLiteral("%1.property_id")},
        .counted = {},
        .followed = {QStringLiteral("started_date"), QStringLiteral("status"), QStringLiteral("archived_at"),
                     QStringLiteral("archived_reason"), QStringLiteral("performance_rating"),
                     QStringLiteral("variety_id"), QStringLiteral("property_id")},
        .firstAgain = {},
        .fill = fillCropYearTally,
        .summed = {},
    };
    // A variety or crop that comes, goes or changes drops the mark that the tally is current.
    static const std::vector<std::pair<QString, QString>> guards{
        {QStringLiteral("crop_year_plantings_variety_in"), QStringLiteral("INSERT ON main.varieties")},
        {QStringLiteral("crop_year_plantings_variety_out"), QStringLiteral("DELETE ON main.varieties")},
        {QStringLiteral("crop_year_plantings_variety_move"),
         QStringLiteral("UPDATE OF id, crop_id ON main.varieties")},
        {QStringLiteral("crop_year_plantings_crop_in"), QStringLiteral("INSERT ON main.crops")},
        {QStringLiteral("crop_year_plantings_crop_out"), QStringLiteral("DELETE ON main.crops")},
        {QStringLiteral("crop_year_plantings_crop_move"),
         QStringLiteral("UPDATE OF id, habit ON main.crops")},
    };
    ensureGuardedTally(db, shape, guards);
}

// A rated planting's column, looked up from its year rating (a row called %1).
QString ratedPlantingSql(const char* column) {
    return QStringLiteral("(SELECT p.") + QString::fromLatin1(column) +
           QStringLiteral(" FROM plantings p WHERE p.id = %1.planting_id)");
}

// Every year rating with what the report asks of its planting (its start, whether archived, its
// archive time, own rating, variety and place; no start when the planting is not there), kept
// beside the file as the year tally is: the year's ratings are read from it rather than each
// looked up among every planting. A change to a rated planting refills it.
void ensureCropYearRatings(GardenDatabase& db) {
    static const RowTallyShape shape{
        .name = QStringLiteral("crop_year_ratings"),
        .table = QStringLiteral("planting_year_ratings"),
        .keys = {QStringLiteral("year"), QStringLiteral("rating"), QStringLiteral("planting_id"),
                 QStringLiteral("sd"), QStringLiteral("archived"), QStringLiteral("gone"),
                 QStringLiteral("own"), QStringLiteral("variety_id"), QStringLiteral("property_id")},
        .keyValues = {QStringLiteral("%1.year"), QStringLiteral("%1.rating"),
                      QStringLiteral("%1.planting_id"), ratedPlantingSql("started_date"),
                      ratedPlantingSql("status = 'archived'"), ratedPlantingSql("archived_at"),
                      ratedPlantingSql("performance_rating"), ratedPlantingSql("variety_id"),
                      ratedPlantingSql("property_id")},
        .counted = {},
        .followed = {QStringLiteral("year"), QStringLiteral("rating"), QStringLiteral("planting_id")},
        .firstAgain = {},
        // One join in the order of the tally's index.
        .fill =
            [](GardenDatabase& db) {
                db.execute(QStringLiteral(
                    "INSERT INTO temp.crop_year_ratings (year, rating, planting_id, sd, archived, gone, own, "
                    "variety_id, property_id, n) SELECT r.year, r.rating, r.planting_id, p.started_date, "
                    "p.status = 'archived', p.archived_at, p.performance_rating, p.variety_id, "
                    "p.property_id, "
                    "COUNT(*) FROM main.planting_year_ratings r JOIN main.plantings p INDEXED BY "
                    "idx_plantings_id_rated ON p.id = r.planting_id GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9"));
            },
        .summed = {},
    };
    // A planting with ratings that comes, goes or changes what the tally holds of it.
    static const QString rated =
        QStringLiteral(" WHEN EXISTS (SELECT 1 FROM planting_year_ratings r WHERE r.planting_id = NEW.id)");
    static const std::vector<std::pair<QString, QString>> guards{
        {QStringLiteral("crop_year_ratings_planting_in"), QStringLiteral("INSERT ON main.plantings") + rated},
        {QStringLiteral("crop_year_ratings_planting_out"), QStringLiteral("DELETE ON main.plantings")},
        {QStringLiteral("crop_year_ratings_planting_move"),
         QStringLiteral("UPDATE OF id, started_date, status, archived_at, performance_rating, variety_id, "
                        "property_id ON main.plantings") +
             rated +
             QStringLiteral(
                 " OR EXISTS (SELECT 1 FROM planting_year_ratings r WHERE r.planting_id = OLD.id)")},
    };
    ensureGuardedTally(db, shape, guards);
}

// The select list of a planting with its variety, crop and year rating.
QString rowColumnsSql() {
    return joinedColumns(Planting::declaration(), QStringLiteral("p")) + QStringLiteral(", ") +
           joinedColumns(Variety::declaration(), QStringLiteral("v")) + QStringLiteral(", ") +
           joinedColumns(Crop::declaration(), QStringLiteral("c")) +
           QStringLiteral(", r.\"rating\" AS \"yearRating\"");
}

PlantingWithContext rowOf(const ResultRow& row) {
    PlantingWithContext p{.planting = Planting::fromResult(row, QStringLiteral("p")),
                          .variety = Variety::fromResult(row, QStringLiteral("v")),
                          .crop = Crop::fromResult(row, QStringLiteral("c"))};
    const QString rating = row.text(QStringLiteral("yearRating"));
    if (!rating.isEmpty())
        p.yearRating = enumFromName<PerformanceRating>(rating);
    return p;
}

// A window's order: text, then number, then oldest start, then id, each ascending; a key that
// does not apply is a constant left out of the SQL order.
struct CropOrder {
    std::optional<QString> text;
    std::optional<QString> number;
};

CropOrder orderOf(CropSort sort, CropBinds& bind, const QDateTime& now) {
    switch (sort) {
    case CropSort::name:
        return {QStringLiteral(
                    "(CASE WHEN v.\"name\" = 'Unspecified' THEN c.\"name\" ELSE v.\"name\" || ' · ' || "
                    "c.\"name\" END)"),
                std::nullopt};
    case CropSort::startDate:
        return {};
    case CropSort::duration:
        // Whole days in the ground, to now while growing: longest first.
        return {std::nullopt, QStringLiteral("(-((COALESCE(p.\"archived_at\", ") +
                                  bind(now.toSecsSinceEpoch()) +
                                  QStringLiteral(") - p.\"started_date\") / ") + QString::number(kCropDay) +
                                  QStringLiteral("))")};
    case CropSort::rating:
        return {std::nullopt, QStringLiteral("(-COALESCE(") + scoreSql() + QStringLiteral(", 0))")};
    }
    return {};
}

// The full rows of a window of ids (w.wid) in its order, with their variety, crop and year rating.
QString windowRowsSql(const QString& window, CropBinds& bind, int year) {
    return QStringLiteral("SELECT w.wt, w.wn, ") + rowColumnsSql() + QStringLiteral(" FROM (") + window +
           QStringLiteral(
               ") w JOIN \"plantings\" p ON p.\"id\" = w.wid JOIN \"varieties\" v ON v.\"id\" = "
               "p.\"variety_id\" JOIN \"crops\" c ON c.\"id\" = v.\"crop_id\" "
               "LEFT JOIN \"planting_year_ratings\" r ON r.\"planting_id\" = p.\"id\" AND r.\"year\" = ") +
           bind(std::int64_t(year)) + QStringLiteral(" ORDER BY w.wt, w.wn, w.ws, w.wid");
}

} // namespace

std::pair<int, int> CropIntelligenceService::seasonMonths(const std::optional<SeasonDates>& window) {
    if (!window)
        return {1, 12};
    return {std::max(1, window->open.month() - 1), std::min(12, window->close.month() + 1)};
}

void CropIntelligenceService::readYear(CropIntelligenceData& data) {
    // Each month's end at its last second on the local clock, or now if sooner: a planting counts
    // in the first month whose end it had started (or been archived) by.
    const qint64 now = data.now.toSecsSinceEpoch();
    std::array<qint64, 12> ends{};
    for (int m = 1; m <= 12; ++m) {
        const QDate first(data.year, m, 1);
        ends[std::size_t(m - 1)] = std::min(
            now, QDateTime(first.addDays(first.daysInMonth() - 1), QTime(23, 59, 59)).toSecsSinceEpoch());
    }
    const auto monthOf = [&](qint64 at) {
        int m = 1;
        while (m <= 12 && at > ends[std::size_t(m - 1)])
            ++m;
        return m;
    };
    const YearBounds bounds = boundsOf(data.year);

    // The varieties whose crop is there (a planting of another is left out, as every read of the
    // report leaves it out), each with whether its crop is herbaceous (charted); and the year's
    // ratings. Looked up here: probing the database for each of the year's plantings costs more
    // than walking them.
    const QHash<QByteArray, bool> herbaceous = herbaceousByVariety(m_db);
    // A planting's score, 1 (struggled) to 5 (thrived), of a stored rating; 0 for none.
    std::array<QByteArray, 5> ratingNames;
    for (PerformanceRating rating : enumValues<PerformanceRating>())
        ratingNames[std::size_t(enumIndex(rating))] = enumName(rating).toUtf8();
    const auto scoreOf = [&](std::string_view rating) {
        for (std::size_t i = 0; i < ratingNames.size(); ++i)
            if (rating == std::string_view(ratingNames[i].constData(), std::size_t(ratingNames[i].size())))
                return int(i) + 1;
        return 0;
    };
    // The reasons that end a planting without a death (harvested or removed).
    std::vector<QByteArray> harvestNames;
    for (ArchivedReason reason : enumValues<ArchivedReason>())
        if (PlantingWithContext::isHarvestOrRemoval(reason))
            harvestNames.push_back(enumName(reason).toUtf8());
    const auto isHarvest = [&](std::string_view reason) {
        return std::any_of(harvestNames.begin(), harvestNames.end(), [&](const QByteArray& name) {
            return reason == std::string_view(name.constData(), std::size_t(name.size()));
        });
    };
    const QString archivedName = cropQuoted(enumName(PlantingStatus::archived));
    QString place;
    if (data.propertyId)
        place = QStringLiteral(" AND (p.\"property_id\" = ") + cropQuoted(*data.propertyId) +
                QStringLiteral(" OR p.\"property_id\" IS NULL)");
    const std::string placeId = data.propertyId ? data.propertyId->toStdString() : std::string();
    const auto inPlace = [&](std::optional<std::string_view> property) {
        return !data.propertyId || !property || *property == placeId;
    };

    // The performers: each score's oldest starts (then lowest id), at most as many as are shown.
    struct Candidate {
        qint64 started;
        std::string id;
    };
    std::array<std::vector<Candidate>, 5> oldest;
    CropYearCounts& c = data.counts;
    qint64 scores = 0;
    const auto consider = [&](int score, qint64 started, std::string_view id) {
        std::vector<Candidate>& list = oldest[std::size_t(score - 1)];
        const auto before = [&](const Candidate& other) {
            return started < other.started || (started == other.started && id < other.id);
        };
        if (list.size() < kPerformerCount || before(list.back())) {
            auto at = std::find_if(list.begin(), list.end(), before);
            list.insert(at, Candidate{started, std::string(id)});
            if (list.size() > kPerformerCount)
                list.pop_back();
        }
    };
    const auto rate = [&](int score, qint64 n) {
        if (score < 1 || score > 5)
            return;
        c.rated += int(n);
        scores += n * score;
        c.scoreCounts[std::size_t(score - 1)] += int(n);
    };
    // `n` plantings carried over, not archived, rated `score` by their own rating.
    const auto carry = [&](bool charted, int score, qint64 n) {
        c.inGround += int(n);
        rate(score, n);
        if (!charted)
            return;
        c.charted += int(n);
        for (CropMonthTally& month : data.months)
            month.counted += int(n);
    };

    // The year's plantings counted from the kept tally of every planting by start, archive time,
    // reason, rating, place and whether its crop is charted: a few thousand keys where the year
    // has tens of thousands of plantings. Once the year has begun, those carried over and not
    // archived are counted from the tally of every planting by variety and rating instead, less
    // those started in the year or after it. Before it begins, one started after now counts in no
    // month, which that tally cannot tell. Every planting is counted by its own rating here; the
    // year's ratings are put in its place below.
    const bool tallied = now >= bounds.start;
    ensureCropYearTally(m_db);
    const QString start = QString::number(bounds.start);
    const QString end = QString::number(bounds.end);
    QString tallyPlace;
    if (data.propertyId)
        tallyPlace = QStringLiteral(" AND (t.property_id = ") + cropQuoted(*data.propertyId) +
                     QStringLiteral(" OR t.property_id IS NULL)");
    // Open (not archived, or archived with no time) and started by the year's end; archived in or
    // after the year and started by its end. Each a range of the tally's index.
    const std::array<QString, 3> tallyArms{
        QStringLiteral("t.gone IS NULL AND t.archived = 0 AND t.sd <= ") + end +
            (tallied ? QStringLiteral(" AND t.sd >= ") + start : QString()),
        QStringLiteral("t.gone IS NULL AND t.archived = 1 AND t.sd <= ") + end,
        QStringLiteral("t.gone >= ") + start + QStringLiteral(" AND t.sd <= ") + end};
    QStringList arms;
    for (const QString& arm : tallyArms)
        arms << QStringLiteral("SELECT t.sd, t.archived, t.gone, t.reason, t.rating, t.charted, t.n FROM "
                               "temp.crop_year_plantings t WHERE ") +
                    arm + QStringLiteral(" AND t.n > 0 AND t.charted IS NOT NULL") + tallyPlace;
    // The starts of those archived in or after the year, by their own score, with how many each.
    std::array<std::vector<std::pair<qint64, qint64>>, 5> archivedStarts;
    forEachRawRow(m_db, arms.join(QStringLiteral(" UNION ALL ")), {}, [&](const RawRow& row) {
        const qint64 started = row.integer(0);
        const bool archived = row.integer(1) != 0;
        const bool harvested = archived && isHarvest(row.text(3));
        const int score = scoreOf(row.text(4));
        const bool charted = row.integer(5) != 0;
        const qint64 n = row.integer(6);
        // The tally counted them as carried over.
        if (tallied && !archived)
            carry(charted, score, -n);
        c.inGround += int(n);
        c.started += started >= bounds.start ? int(n) : 0;
        c.archived += archived ? int(n) : 0;
        // Archived with no reason, or for one that is not a harvest or a removal.
        c.deaths += archived && !harvested ? int(n) : 0;
        rate(score, n);
        if (!row.isNull(2) && score >= 1 && score <= 5)
            archivedStarts[std::size_t(score - 1)].emplace_back(started, n);
        if (!charted)
            return;
        c.charted += int(n);
        const int closedMonth = archived && !row.isNull(2) ? monthOf(row.integer(2)) : 13;
        for (int m = monthOf(started); m <= 12; ++m) {
            CropMonthTally& month = data.months[std::size_t(m - 1)];
            month.counted += int(n);
            if (closedMonth <= m) {
                month.closed += int(n);
                month.harvested += harvested ? int(n) : 0;
            }
        }
    });
    if (tallied) {
        PlantingTally::ensure(m_db);
        CropBinds own;
        QString ownPlace;
        if (data.propertyId)
            ownPlace = QStringLiteral(" AND (p.\"property_id\" = ") + own(*data.propertyId) +
                       QStringLiteral(" OR p.\"property_id\" IS NULL)");
        const QString growing = QStringLiteral("p.\"status\" <> ") + archivedName;
        // Every planting not archived, of any start, by variety and its own rating.
        forEachRawRow(m_db,
                      QStringLiteral("SELECT p.\"variety_id\", p.\"performance_rating\", SUM(p.n) FROM ") +
                          QString::fromLatin1(PlantingTally::kTable) + QStringLiteral(" p WHERE ") + growing +
                          ownPlace + QStringLiteral(" GROUP BY 1, 2"),
                      own.values, [&](const RawRow& row) {
                          const std::string_view varietyId = row.text(0);
                          const auto variety = herbaceous.constFind(
                              QByteArray::fromRawData(varietyId.data(), qsizetype(varietyId.size())));
                          if (variety != herbaceous.cend())
                              carry(*variety, scoreOf(row.text(1)), row.integer(2));
                      });
        // Less those started after the year (those started in it were taken off above).
        forEachRawRow(m_db,
                      QStringLiteral("SELECT p.\"variety_id\", p.\"performance_rating\" FROM \"plantings\" p "
                                     "WHERE (p.\"status\" <> ") +
                          archivedName + QStringLiteral(" OR p.\"archived_at\" IS NULL) AND ") + growing +
                          QStringLiteral(" AND p.\"started_date\" > ") + end + ownPlace,
                      own.values, [&](const RawRow& row) {
                          const std::string_view varietyId = row.text(0);
                          const auto variety = herbaceous.constFind(
                              QByteArray::fromRawData(varietyId.data(), qsizetype(varietyId.size())));
                          if (variety != herbaceous.cend())
                              carry(*variety, scoreOf(row.text(1)), -1);
                      });
    }

    // The year's ratings come before the plantings' own (an unknown one is no score): those of
    // the year's plantings are scored and considered by them.
    const QString yearBind = QString::number(data.year);
    ensureCropYearRatings(m_db);
    forEachRawRow(
        m_db,
        QStringLiteral("SELECT t.planting_id, t.rating, t.sd, t.archived, t.gone, t.own, t.variety_id, "
                       "t.property_id FROM temp.crop_year_ratings t WHERE t.year = ") +
            yearBind + QStringLiteral(" AND t.n > 0 AND t.sd IS NOT NULL"),
        {}, [&](const RawRow& row) {
            const qint64 started = row.integer(2);
            const bool archived = row.integer(3) != 0;
            const bool inYear =
                started <= bounds.end && (!archived || row.isNull(4) || row.integer(4) >= bounds.start);
            const std::string_view varietyId = row.text(6);
            if (!inYear || !inPlace(row.textOrNull(7)) ||
                !herbaceous.contains(QByteArray::fromRawData(varietyId.data(), qsizetype(varietyId.size()))))
                return;
            const int score = scoreOf(row.text(1));
            rate(scoreOf(row.text(5)), -1);
            rate(score, 1);
            if (score >= 1 && score <= 5)
                consider(score, started, row.text(0));
        });
    // The others by their own rating: the oldest open ones of each from the index of the open
    // plantings by rating in start order; the oldest archived in or after the year from the
    // starts the tally gave, a few at a time.
    const QString unrated = QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM \"planting_year_ratings\" r WHERE "
                                           "r.\"planting_id\" = p.\"id\" AND r.\"year\" = ") +
                            yearBind + u')';
    QStringList openOldest;
    for (std::size_t i = 0; i < ratingNames.size(); ++i)
        openOldest << QStringLiteral("SELECT * FROM (SELECT ") + QString::number(i + 1) +
                          QStringLiteral(", p.\"started_date\", p.\"id\" FROM \"plantings\" p WHERE "
                                         "(p.\"status\" <> ") +
                          archivedName +
                          QStringLiteral(" OR p.\"archived_at\" IS NULL) AND p.\"performance_rating\" = ") +
                          cropQuoted(QString::fromUtf8(ratingNames[i])) +
                          QStringLiteral(" AND p.\"started_date\" <= ") + end + place +
                          QStringLiteral(" AND ") + knownVarietyProbeSql() + unrated +
                          QStringLiteral(" ORDER BY p.\"started_date\", p.\"id\" LIMIT ") +
                          QString::number(kPerformerCount) + u')';
    forEachRawRow(m_db, openOldest.join(QStringLiteral(" UNION ALL ")), {},
                  [&](const RawRow& row) { consider(int(row.integer(0)), row.integer(1), row.text(2)); });
    // One entry a start: a start's plantings may sit under several keys.
    for (auto& starts : archivedStarts) {
        std::sort(starts.begin(), starts.end());
        std::size_t kept = 0;
        for (const auto& [day, n] : starts)
            if (kept > 0 && starts[kept - 1].first == day)
                starts[kept - 1].second += n;
            else
                starts[kept++] = {day, n};
        starts.resize(kept);
    }
    // Each rating's next starts, enough for the plantings still wanted should none be rated for
    // the year, every rating in one read; again for a rating short of them.
    std::array<std::size_t, 5> nextStart{};
    std::array<std::size_t, 5> had{};
    for (;;) {
        QStringList reads;
        for (std::size_t i = 0; i < archivedStarts.size(); ++i) {
            const auto& starts = archivedStarts[i];
            if (had[i] >= kPerformerCount || nextStart[i] >= starts.size())
                continue;
            QStringList days;
            qint64 plantings = 0;
            std::size_t& next = nextStart[i];
            while (next < starts.size() && (days.isEmpty() || plantings < qint64(kPerformerCount - had[i]))) {
                plantings += starts[next].second;
                days << QString::number(starts[next++].first);
            }
            reads << QStringLiteral("SELECT * FROM (SELECT ") + QString::number(i + 1) +
                         QStringLiteral(", p.\"started_date\", p.\"id\" FROM \"plantings\" p WHERE "
                                        "p.\"started_date\" IN (") +
                         days.join(QStringLiteral(", ")) + QStringLiteral(") AND +p.\"status\" = ") +
                         archivedName + QStringLiteral(" AND +p.\"archived_at\" >= ") + start +
                         QStringLiteral(" AND +p.\"performance_rating\" = ") +
                         cropQuoted(QString::fromUtf8(ratingNames[i])) + place + QStringLiteral(" AND ") +
                         knownVarietyProbeSql() + unrated +
                         QStringLiteral(" ORDER BY p.\"started_date\", p.\"id\" LIMIT ") +
                         QString::number(kPerformerCount - had[i]) + u')';
        }
        if (reads.isEmpty())
            break;
        forEachRawRow(m_db, reads.join(QStringLiteral(" UNION ALL ")), {}, [&](const RawRow& row) {
            const int score = int(row.integer(0));
            ++had[std::size_t(score - 1)];
            consider(score, row.integer(1), row.text(2));
        });
    }
    c.active = c.inGround - c.archived;
    if (c.rated > 0)
        c.avgScore = double(scores) / c.rated;

    // Best first from the top score down, worst first from the bottom up; their rows in one read.
    std::vector<const Candidate*> best;
    std::vector<const Candidate*> worst;
    for (int step = 0; step < 5; ++step) {
        for (const Candidate& p : oldest[std::size_t(4 - step)])
            if (best.size() < kPerformerCount)
                best.push_back(&p);
        for (const Candidate& p : oldest[std::size_t(step)])
            if (worst.size() < kPerformerCount)
                worst.push_back(&p);
    }
    if (best.empty())
        return;
    CropBinds rowBinds;
    QStringList ids;
    for (const auto* list : {&best, &worst})
        for (const Candidate* p : *list)
            ids << rowBinds(QString::fromStdString(p->id));
    const QString sql =
        QStringLiteral("SELECT ") + rowColumnsSql() +
        QStringLiteral(
            " FROM \"plantings\" p JOIN \"varieties\" v ON v.\"id\" = p.\"variety_id\" JOIN \"crops\" c "
            "ON c.\"id\" = v.\"crop_id\" LEFT JOIN \"planting_year_ratings\" r ON r.\"planting_id\" = "
            "p.\"id\" AND r.\"year\" = ") +
        rowBinds(std::int64_t(data.year)) + QStringLiteral(" WHERE p.\"id\" IN (") +
        ids.join(QStringLiteral(", ")) + u')';
    QHash<QString, PlantingWithContext> found;
    for (const ResultRow& row : m_db.select(sql, rowBinds.values)) {
        PlantingWithContext p = rowOf(row);
        const QString id = p.planting.id;
        found.insert(id, std::move(p));
    }
    for (const Candidate* p : best)
        if (const auto it = found.constFind(QString::fromStdString(p->id)); it != found.cend())
            data.topPerformers.push_back(*it);
    for (const Candidate* p : worst)
        if (const auto it = found.constFind(QString::fromStdString(p->id)); it != found.cend())
            data.bottomPerformers.push_back(*it);
}

std::array<FertilizerMonthly, 12>
CropIntelligenceService::readFertilizer(int year, const std::optional<QString>& propertyId) {
    // Fed in the year, to the year's plantings (with or without a variety), by property month.
    CropBinds bind;
    const YearBounds bounds = boundsOf(year);
    QString month = QStringLiteral("(CASE");
    for (int m = 1; m < 12; ++m)
        month += QStringLiteral(" WHEN a.\"applied_at\" < ") +
                 bind(propertyDateTime(QDate(year, m + 1, 1), QTime(0, 0)).toSecsSinceEpoch()) +
                 QStringLiteral(" THEN ") + QString::number(m);
    month += QStringLiteral(" ELSE 12 END)");
    QString sql =
        QStringLiteral("SELECT ") + month +
        QStringLiteral(" AS m, SUM(COALESCE(a.\"lb_n\", 0)), COUNT(*) FROM \"fertilizer_applications\" a "
                       "JOIN \"plantings\" p ON p.\"id\" = a.\"target_id\" WHERE a.\"target_type\" = ") +
        bind(enumName(EntityType::planting)) + QStringLiteral(" AND a.\"applied_at\" >= ") +
        bind(bounds.start) + QStringLiteral(" AND a.\"applied_at\" <= ") + bind(bounds.end) +
        QStringLiteral(" AND p.\"started_date\" <= ") + bind(bounds.end) +
        QStringLiteral(" AND (p.\"status\" <> ") + cropQuoted(enumName(PlantingStatus::archived)) +
        QStringLiteral(" OR p.\"archived_at\" IS NULL OR p.\"archived_at\" >= ") + bind(bounds.start) + u')';
    if (propertyId)
        sql += QStringLiteral(" AND (p.\"property_id\" = ") + bind(*propertyId) +
               QStringLiteral(" OR p.\"property_id\" IS NULL)");
    sql += QStringLiteral(" GROUP BY m");
    std::array<FertilizerMonthly, 12> months{};
    for (const ResultRow& row : m_db.select(sql, bind.values)) {
        const int m = int(cropInteger(row.at(0)));
        if (m < 1 || m > 12)
            continue;
        FertilizerMonthly& out = months[std::size_t(m - 1)];
        const SqlValue& lb = row.at(1);
        out.lbN = std::holds_alternative<double>(lb) ? std::get<double>(lb) : double(cropInteger(lb));
        out.applications = int(cropInteger(row.at(2)));
    }
    return months;
}

CropIntelligenceData CropIntelligenceService::build(int year, const std::optional<QString>& propertyId,
                                                    const QDateTime& now) {
    CropIntelligenceData data = summary(year, propertyId, now);
    data.setDetails(details(year, propertyId));
    return data;
}

CropIntelligenceData CropIntelligenceService::summary(int year, const std::optional<QString>& propertyId,
                                                      const QDateTime& now) {
    CropIntelligenceData data;
    data.year = year;
    data.propertyId = propertyId;
    data.now = now;
    // One snapshot: the tally and the plantings walked beside it agree.
    m_db.transaction([&] { readYear(data); });

    // The season at the place's coordinates, else the profile's; the active place's without a choice.
    std::optional<Property> place;
    if (propertyId)
        place = m_db.properties().findById(*propertyId);
    else if (const auto active = ActivePropertyRepository(m_db).resolveReadOnly())
        place = m_db.properties().findById(*active);
    std::optional<double> latitude = place ? place->latitude : std::nullopt;
    std::optional<double> longitude = place ? place->longitude : std::nullopt;
    if (!latitude || !longitude) {
        const auto profiles = m_db.userProfile().select({}, {}, {}, 1);
        latitude = profiles.empty() ? std::nullopt : profiles.front().latitude;
        longitude = profiles.empty() ? std::nullopt : profiles.front().longitude;
    }
    std::optional<SeasonDates> window;
    if (latitude && longitude) {
        const FrostDateService own;
        window = (m_frost ? *m_frost : own).resolveGrowingWindow(latitude, longitude, year);
    }
    std::tie(data.seasonStartMonth, data.seasonEndMonth) = seasonMonths(window);
    return data;
}

CropReportDetails CropIntelligenceService::details(int year, const std::optional<QString>& propertyId) {
    const YearBounds bounds = boundsOf(year);
    CropReportDetails out;
    // The chosen place's plots and soil tests (every place's without a choice).
    QString plotWhere = QStringLiteral("1");
    SqlValues plotBinds;
    addPlace(plotWhere, plotBinds, QStringLiteral("\"property_id\""), propertyId);
    out.plots =
        m_db.zones().select(plotWhere, plotBinds, QStringLiteral("\"name\" COLLATE vd_natural, rowid"));

    QString soilWhere = QStringLiteral("\"completed_at\" >= ? AND \"completed_at\" <= ?");
    SqlValues soilBinds{bounds.start, bounds.end};
    addPlace(soilWhere, soilBinds, QStringLiteral("\"property_id\""), propertyId);
    out.soilTests = m_db.soilTests().select(soilWhere, soilBinds, QStringLiteral("\"completed_at\" ASC"));

    out.fertilizerByMonth = readFertilizer(year, propertyId);
    out.weatherByMonth = monthlyWeather(m_db, bounds, propertyId);

    // The chosen place's frost dates, else the legacy row; the active place's without a choice.
    if (propertyId) {
        out.frostDates = m_db.frostDates().selectOne(QStringLiteral("\"property_id\" = ?"), {*propertyId});
        if (!out.frostDates)
            out.frostDates = m_db.frostDates().selectOne(QStringLiteral("\"property_id\" IS NULL"));
    } else {
        out.frostDates = FrostDateRepository(m_db).forActiveProperty();
    }
    return out;
}

std::vector<CropReportRow> CropIntelligenceService::rows(const CropRowsQuery& query,
                                                         const std::optional<CropRowKey>& after, int limit) {
    CropBinds bind;
    const CropSort sort = query.deathsOnly ? CropSort::startDate : query.sort;
    const CropOrder order = orderOf(sort, bind, query.now);
    // The window's ids and keys in order, then their rows: the order walks the year's plantings
    // with their keys alone (in start order, it stops once the window is full).
    QStringList keys;
    if (order.text)
        keys << *order.text;
    if (order.number)
        keys << *order.number;
    keys << QStringLiteral("p.\"started_date\"") << QStringLiteral("p.\"id\"");
    QString window = QStringLiteral("SELECT p.\"id\" AS wid, ") + order.text.value_or(QStringLiteral("''")) +
                     QStringLiteral(" AS wt, ") + order.number.value_or(QStringLiteral("0")) +
                     QStringLiteral(" AS wn, p.\"started_date\" AS ws") +
                     yearPlantingsSql(bind, query.year, query.propertyId, !order.text);
    if (order.text)
        // The name's parts; the join leaves out a planting without them, as the count does.
        window.replace(
            QStringLiteral(" WHERE "),
            QStringLiteral(" JOIN \"varieties\" v ON v.\"id\" = p.\"variety_id\" JOIN \"crops\" c ON "
                           "c.\"id\" = v.\"crop_id\" WHERE "));
    if (query.status)
        window += QStringLiteral(" AND p.\"status\" = ") + bind(enumName(*query.status));
    if (query.deathsOnly)
        window += QStringLiteral(" AND ") + deathSql();
    if (after) {
        QStringList values;
        if (order.text)
            values << bind(after->text);
        if (order.number)
            values << bind(after->number);
        values << bind(after->started) << bind(after->id);
        window += QStringLiteral(" AND (") + keys.join(QStringLiteral(", ")) + QStringLiteral(") > (") +
                  values.join(QStringLiteral(", ")) + u')';
    }
    if (query.deathsOnly)
        // The year's dead were archived in or after it, or with no time: each a range of the index
        // of the archived plantings by archive time, sorted together, where the start order walks
        // every earlier year's archived plantings.
        window = QStringLiteral("SELECT * FROM (") + window +
                 QStringLiteral(" AND p.\"archived_at\" IS NULL UNION ALL ") + window +
                 QStringLiteral(" AND p.\"archived_at\" >= ") + bind(boundsOf(query.year).start) +
                 QStringLiteral(") ORDER BY ws, wid LIMIT ") + bind(std::int64_t(std::max(0, limit)));
    else
        window += QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT ") +
                  bind(std::int64_t(std::max(0, limit)));
    std::vector<CropReportRow> out;
    for (const ResultRow& row : m_db.select(windowRowsSql(window, bind, query.year), bind.values)) {
        CropReportRow r{rowOf(row), {}};
        r.key = {row.text(QStringLiteral("wt")), cropInteger(row.at(1)),
                 r.planting.planting.startedDate.toSecsSinceEpoch(), r.planting.planting.id};
        out.push_back(std::move(r));
    }
    if (!query.deathsOnly || out.empty())
        return out;

    // What the portrait's details show of each: its diseases and its journal, oldest first.
    QHash<QString, std::size_t> at;
    QString placeholders;
    SqlValues ids;
    for (std::size_t i = 0; i < out.size(); ++i) {
        at.insert(out[i].planting.planting.id, i);
        placeholders += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        ids.push_back(out[i].planting.planting.id);
    }
    for (PlantDisease& d :
         m_db.plantDiseases().select(QStringLiteral("\"planting_id\" IN (") + placeholders + u')', ids))
        out[at.value(d.plantingId)].planting.diseases.push_back(std::move(d));
    SqlValues journalBinds{QStringLiteral("planting")};
    journalBinds.insert(journalBinds.end(), ids.begin(), ids.end());
    for (JournalEntry& e : m_db.journalEntries().select(
             QStringLiteral("\"linked_entity_type\" = ? AND \"linked_entity_id\" IN (") + placeholders + u')',
             journalBinds, QStringLiteral("\"entry_date\" ASC")))
        if (e.linkedEntityId)
            out[at.value(*e.linkedEntityId)].planting.journal.push_back(std::move(e));
    return out;
}

} // namespace vd
