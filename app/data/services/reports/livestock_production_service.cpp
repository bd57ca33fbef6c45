#include "data/services/reports/livestock_production_service.h"

#include "data/db/garden_database.h"
#include "data/db/raw_field.h"
#include "data/db/raw_rows.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/animals/livestock_units.h"
#include "data/table/column.h"
#include "data/tables/breeding_records_table.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vd {

namespace {

// Each animal's place in a series, found by its row in the herd: a year has thousands of points over
// a herd of hundreds, too many to search the series for each.
template <class P> class ProductionSeries {
public:
    explicit ProductionSeries(LivestockSeries<P>& series)
        : m_series(series) {}
    void append(const LivestockData& animal, P point) {
        const auto [at, added] = m_index.try_emplace(&animal, m_series.size());
        if (added)
            m_series.push_back({animal.id, {}});
        m_series[at->second].second.push_back(std::move(point));
    }

private:
    LivestockSeries<P>& m_series;
    std::unordered_map<const LivestockData*, std::size_t> m_index;
};

QString productionAnimalName(const LivestockData& a) {
    if (a.name && !a.name->isEmpty())
        return *a.name;
    if (a.groupLabel && !a.groupLabel->isEmpty())
        return *a.groupLabel;
    return QStringLiteral("Animal");
}

// The columns of an event the report uses.
struct ProductionEvent {
    // None for an event of an animal out of the scope.
    const LivestockData* animal = nullptr;
    LivestockEventType eventType = LivestockEventType::other;
    std::int64_t atSecs = 0;
    std::optional<double> value;
    std::optional<QString> unit;
    std::optional<QString> subject;
    std::optional<QString> notes;
};

// A stored text column read as rawText() reads it, each text met once kept: a year's events name
// a unit or two, each a text to make for every row otherwise.
class StoredTexts {
public:
    std::optional<QString> operator()(const RawRow& row, int column, const char* name) {
        const RawValue stored = row.stored(column);
        if (stored.type() != RawValue::text)
            return rawText<Nullable>(row, column, name);
        const std::string_view text = stored.asText();
        for (const auto& [seen, value] : m_seen)
            if (seen == text)
                return value;
        if (m_seen.size() >= kKept)
            return rawText<Nullable>(row, column, name);
        m_seen.emplace_back(std::string(text), QString::fromUtf8(text.data(), qsizetype(text.size())));
        return m_seen.back().second;
    }

private:
    static constexpr std::size_t kKept = 8;
    std::vector<std::pair<std::string, QString>> m_seen;
};

// A year of a herd's events is thousands of rows: read straight off the statement, each value as
// the typed layer reads it (an unreadable one fails the read as there), and handed to `take` one
// by one in the read's order rather than kept in a list first. With `onlyKnown`, an event of none
// of `animals` is passed over unread.
// Its animal is found by the stored bytes of its id, so that no text is made for each event.
template <class Take>
void forEachYearEvent(GardenDatabase& db, const QString& sql, const SqlValues& binds,
                      const std::vector<LivestockData>& animals,
                      const std::unordered_map<QString, const LivestockData*>& byId, bool onlyKnown,
                      Take take) {
    std::vector<std::string> utf8Ids;
    utf8Ids.reserve(animals.size());
    for (const auto& a : animals)
        utf8Ids.push_back(a.id.toStdString());
    std::unordered_map<std::string_view, const LivestockData*> byUtf8;
    for (std::size_t i = 0; i < animals.size(); ++i)
        byUtf8.emplace(utf8Ids[i], &animals[i]);
    StoredEnums<LivestockEventType> types;
    StoredTexts units;
    forEachRawRow(db, sql, binds, [&](const RawRow& row) {
        ProductionEvent e;
        const RawValue storedId = row.stored(0);
        const auto known = storedId.type() == RawValue::text ? byUtf8.find(storedId.asText()) : byUtf8.end();
        if (known != byUtf8.end()) {
            e.animal = known->second;
        } else {
            // Not stored as that text: read as the typed layer reads it, and matched as text.
            const auto found = byId.find(rawText<NotNull>(row, 0, "livestock_id"));
            if (found != byId.end())
                e.animal = found->second;
        }
        // An event of another place's animal has no part in this place's report.
        if (onlyKnown && !e.animal)
            return;
        const std::optional<LivestockEventType> type = types(row, 1, "event_type");
        if (!type)
            throwUnreadable("event_type", QStringLiteral("NULL in a NOT NULL column"));
        e.eventType = *type;
        e.atSecs = row.integerOf(2, "occurred_at");
        e.value = row.realOrNull(3, "value");
        e.unit = units(row, 4, "unit");
        e.subject = rawText<Nullable>(row, 5, "subject");
        e.notes = rawText<Nullable>(row, 6, "notes");
        take(std::move(e));
    });
}

// The kinds of event the report has no place for, left out of the read (an unknown kind is still
// read, and fails it).
QString unreportedEventTypes() {
    QStringList names;
    for (const LivestockEventType type :
         {LivestockEventType::fed, LivestockEventType::watered, LivestockEventType::treatedManual,
          LivestockEventType::parasiteCheck, LivestockEventType::disbudded, LivestockEventType::castrated,
          LivestockEventType::ironShot, LivestockEventType::feedChanged, LivestockEventType::other})
        names << QLatin1Char('\'') + enumName(type) + QLatin1Char('\'');
    return names.join(QStringLiteral(", "));
}

// The scope's animals with the columns the report shows (id, kind, name and group label), in
// their stored order: a herd of a thousand is not read as whole rows.
std::vector<LivestockData> reportAnimals(GardenDatabase& db, const std::optional<QString>& propertyId) {
    std::vector<LivestockData> out;
    QString sql = QStringLiteral("SELECT id, kind, name, group_label FROM livestock");
    SqlValues binds;
    if (propertyId) {
        sql += QStringLiteral(" WHERE property_id = ? OR property_id IS NULL");
        binds.push_back(*propertyId);
    }
    sql += QStringLiteral(" ORDER BY rowid");
    StoredEnums<LivestockKind> kinds;
    forEachRawRow(db, sql, binds, [&](const RawRow& row) {
        LivestockData& a = out.emplace_back();
        a.id = rawText<NotNull>(row, 0, "id");
        const std::optional<LivestockKind> kind = kinds(row, 1, "kind");
        if (!kind)
            throwUnreadable("kind", QStringLiteral("NULL in a NOT NULL column"));
        a.kind = *kind;
        a.name = rawText<Nullable>(row, 2, "name");
        a.groupLabel = rawText<Nullable>(row, 3, "group_label");
    });
    return out;
}

} // namespace

LivestockProductionData
LivestockProductionService::build(int year, const std::optional<QString>& propertyId,
                                  const std::function<void(const std::vector<LivestockData>&)>& herdRead) {
    return m_db.transaction([&] {
        // Made here, not captured, so that it is moved out and not copied.
        LivestockProductionData out;
        out.year = year;
        if (const auto profile = UserProfileRepository(m_db).loadProfile())
            out.units = profile->units;
        out.animals = reportAnimals(m_db, propertyId);
        if (herdRead)
            herdRead(out.animals);
        if (out.animals.empty())
            return out;
        std::unordered_map<QString, const LivestockData*> byId;
        for (const auto& a : out.animals)
            byId.emplace(a.id, &a);
        const QDateTime from = propertyDateTime(QDate(year, 1, 1), QTime(0, 0));
        const QDateTime until = propertyDateTime(QDate(year + 1, 1, 1), QTime(0, 0));
        QString sql =
            QStringLiteral(
                "SELECT livestock_id, event_type, occurred_at, value, unit, subject, notes "
                "FROM livestock_events WHERE occurred_at >= ? AND occurred_at < ? AND event_type NOT IN (") +
            unreportedEventTypes() + QStringLiteral(")");
        SqlValues binds{from.toSecsSinceEpoch(), until.toSecsSinceEpoch()};
        // The scope's events are those of the scope's animals, found among the animals read above:
        // asking the file to look each event's animal up in the scope took longer than the read.
        sql += QStringLiteral(" ORDER BY occurred_at, rowid");
        // Made straight in the property's zone: a local time made first and moved costs twice.
        const std::optional<QTimeZone> zone = PropertyTimeZone::zone();
        ProductionSeries weights(out.weightsByAnimal);
        ProductionSeries milk(out.milkByAnimal);
        ProductionSeries bcs(out.bcsByAnimal);
        forEachYearEvent(
            m_db, sql, binds, out.animals, byId, bool(propertyId), [&](const ProductionEvent& e) {
                if (!e.animal)
                    return;
                const LivestockData& animal = *e.animal;
                // The health counts need no date.
                QDateTime date;
                if (e.eventType != LivestockEventType::dewormed &&
                    e.eventType != LivestockEventType::hoofTrim &&
                    e.eventType != LivestockEventType::illness && e.eventType != LivestockEventType::injury)
                    date = zone ? QDateTime::fromMSecsSinceEpoch(e.atSecs * 1000, *zone)
                                : QDateTime::fromMSecsSinceEpoch(e.atSecs * 1000, Qt::LocalTime);
                switch (e.eventType) {
                case LivestockEventType::weighed:
                    if (e.value)
                        weights.append(
                            animal, LivestockWeightPoint{date, LivestockUnits::toPounds(e.unit, *e.value)});
                    break;
                case LivestockEventType::milkLogged:
                    if (e.value)
                        milk.append(animal,
                                    LivestockMilkPoint{date, LivestockUnits::toGallons(e.unit, *e.value)});
                    break;
                case LivestockEventType::bodyCondition:
                    if (e.value)
                        bcs.append(animal, LivestockBcsPoint{date, *e.value});
                    break;
                case LivestockEventType::sheared:
                    out.shearings.push_back(
                        {date, animal.id, productionAnimalName(animal),
                         e.value ? std::optional(LivestockUnits::toPounds(e.unit, *e.value)) : std::nullopt});
                    break;
                case LivestockEventType::vaccinated:
                    ++out.health.vaccinations;
                    out.reproductiveEvents.push_back(
                        {date, animal.id, productionAnimalName(animal), e.eventType, std::nullopt, e.notes});
                    break;
                case LivestockEventType::dewormed:
                    ++out.health.dewormings;
                    break;
                case LivestockEventType::hoofTrim:
                    ++out.health.hoofTrims;
                    break;
                case LivestockEventType::illness:
                    ++out.health.illnesses;
                    break;
                case LivestockEventType::injury:
                    ++out.health.injuries;
                    break;
                case LivestockEventType::bred:
                case LivestockEventType::gaveBirth:
                case LivestockEventType::pregCheck:
                case LivestockEventType::litterWeaned:
                    out.reproductiveEvents.push_back({date, animal.id, productionAnimalName(animal),
                                                      e.eventType, e.value, e.notes, e.subject});
                    break;
                default:
                    break;
                }
            });
        // The tracker's breeding records of the year, unless a "bred" event of that animal and
        // day already stands for the breeding.
        for (const BreedingRecord& r :
             m_db.breedingRecords().select(QStringLiteral("\"exposure_date\" >= ? AND \"exposure_date\" < ?"),
                                           {from.toSecsSinceEpoch(), until.toSecsSinceEpoch()},
                                           QStringLiteral("\"exposure_date\", rowid"))) {
            const auto found = byId.find(r.livestockId);
            if (found == byId.end())
                continue;
            const QDateTime date = asPropertyTime(r.exposureDate);
            const bool told = std::any_of(out.reproductiveEvents.begin(), out.reproductiveEvents.end(),
                                          [&](const LivestockTimelineEvent& e) {
                                              return e.type == LivestockEventType::bred &&
                                                     e.livestockId == r.livestockId &&
                                                     e.date.date() == date.date();
                                          });
            if (!told)
                out.reproductiveEvents.push_back({date, r.livestockId, productionAnimalName(*found->second),
                                                  LivestockEventType::bred, std::nullopt, r.notes});
        }
        std::stable_sort(out.reproductiveEvents.begin(), out.reproductiveEvents.end(),
                         [](const auto& a, const auto& b) { return a.date > b.date; });
        return out;
    });
}

} // namespace vd
