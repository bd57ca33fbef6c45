/*
 * Fills a garden database with a beekeeping history: places, yards, hives with their queens and
 * winters, then inspections, events, feedings, treatments, harvests and stays. Every value follows
 * from a record's index through remainders, so the same size and the same nonzero `now` describe
 * the same rows. Parents are written before the rows that refer to them, all in one transaction.
 * The constructor fills the object's own database, while addTo can extend one that already has a
 * profile and a place.
 */
#include "synthetic/synthetic_apiary.h"

#include <QDateTime>
#include <QTimeZone>

namespace vd::synthetic {

namespace {

struct SyntheticPlace {
    double latitude;
    double longitude;
    const char* zone;
};
// Even places north, odd ones south, so both halves of the season rule are exercised.
constexpr SyntheticPlace kPlaces[] = {{52.52, 13.40, "Europe/Berlin"}, {-33.45, -70.66, "America/Santiago"}};

struct SyntheticFeed {
    const char* type;
    const char* unit;
};
// One feed type appears with two units, quart and liter, so its amounts can't be added up without
// looking at the unit.
constexpr SyntheticFeed kFeeds[] = {{"syrup1to1", "quart"}, {"syrup2to1", "gallon"},
                                    {"fondant", "pound"},   {"drySugar", "kilogram"},
                                    {"pollenSub", "pound"}, {"syrup1to1", "liter"}};

} // namespace

// Every seventh hive has no place, and most of the others go to place 0. With 3 places, hive 4
// goes to place 1 + 0 % 2 = 1, hive 9 to place 1 + 1 % 2 = 2, and hive 6 to none. The test for
// more than one place also keeps places - 1 from being a zero divisor.
std::optional<int> SyntheticApiary::placeOf(int hive, int places) {
    if (places < 1 || hive % 7 == 6)
        return std::nullopt;
    return hive % 5 == 4 && places > 1 ? 1 + (hive / 7) % (places - 1) : 0;
}

SyntheticApiary::SyntheticApiary(const ApiarySize& size) {
    addTo(db, size);
}

// Profile, places and treatment types use INSERT OR IGNORE and keep rows that exist. The other
// inserts are plain and their ids are fixed by index, so those ids must be new to the file.
void SyntheticApiary::addTo(GardenDatabase& db, const ApiarySize& size) {
    const qint64 now = size.now ? size.now : QDateTime::currentSecsSinceEpoch();
    // Years count as 365 days, and the LL suffix keeps the product in 64 bits. Of n = 4 records,
    // spread puts them at 0, 1/4, 1/2 and 3/4 of this span, so the last falls one step before
    // `now`.
    const qint64 span = size.years * 365LL * 86'400;
    const qint64 first = now - span;
    // Taken in UTC so that the winters written do not depend on the machine's time zone.
    const int currentYear = QDateTime::fromSecsSinceEpoch(now, QTimeZone::utc()).date().year();
    // At least 1, because it is the divisor that assigns records to hives.
    const int hives = std::max(1, size.hives);
    // The i-th of n records, spread evenly over the years and ending at `now`.
    const auto spread = [&](int i, int n) { return first + span * qint64(i) / std::max(1, n); };
    // Hive h's yard: one of its place's yards in turn; none for hives of no place and one in eleven.
    const auto yardOf = [&](int h) -> SqlValue {
        const auto place = placeOf(h, size.places);
        // A place numbered at or above the yard count has no yard; returning here also keeps
        // ofPlace from being zero below.
        if (!place || h % 11 == 10 || *place >= size.yards)
            return {};
        // Yard y belongs to place y % places, so this counts a place's yards, rounding up. With 7
        // yards and 3 places, place 0 has 3 (0, 3, 6), and places 1 and 2 have 2 each. Hive 9, of
        // place 2, gets yard 2 + 3 * (1 % 2) = 5.
        const int ofPlace = (size.yards - *place + size.places - 1) / size.places;
        return yardId(*place + size.places * ((h / 7) % ofPlace));
    };
    static const char* const kUnits[] = {"lb", "lb", "kg", "gallon"};
    static const char* const kFloral[] = {"wildflower", "monofloral", "honeydew", ""};
    static const char* const kSources[] = {"Clover", "Linden", " clover ", ""};
    // The position matters: the event loop gives a value to index 0 only, so miteCount must stay
    // first.
    static const char* const kEvents[] = {"miteCount",      "treatedManual", "fed",       "swarmed",
                                          "diedOff",        "other",         "requeened", "superedAdded",
                                          "superedRemoved", "split",         "combined",  "equipmentChanged"};
    static const char* const kOutcomes[] = {"survived", "weakened", "died", "unknown", ""};
    static const char* const kPurposes[] = {"pollination", "honeyFlow", "overwinter", "mating", "other"};
    db.transaction([&] {
        db.execute(QStringLiteral("INSERT OR IGNORE INTO user_profile (id) VALUES ('u')"));
        // There is no WHERE, so every profile in the file is marked as having bees.
        db.execute(QStringLiteral("UPDATE user_profile SET has_bees = 1"));
        for (int p = 0; p < size.places; ++p) {
            // The integer division p / 2 comes first in the latitude below: places 0 and 1 are not
            // shifted, places 2 and 3 move by 0.1 degree. The creation time drops by one second
            // per place, so no two of these are equal.
            const SyntheticPlace& at = kPlaces[p % 2];
            db.execute(
                QStringLiteral("INSERT OR IGNORE INTO properties (id, user_profile_id, name, latitude, "
                               "longitude, time_zone_name, created_at) "
                               "VALUES (?, (SELECT id FROM user_profile LIMIT 1), ?, ?, ?, ?, ?)"),
                {placeId(p), p == 0 ? QStringLiteral("Home") : QStringLiteral("Place %1").arg(p),
                 at.latitude + p / 2 * 0.1, at.longitude, QString::fromLatin1(at.zone), first - p});
        }
        for (int y = 0; y < size.yards; ++y) {
            // yardOf relies on this same remainder, so the two must change together. Without
            // places, -1 leads to a NULL property, and the coordinates fall back to the first
            // entry of kPlaces.
            const int p = size.places > 0 ? y % size.places : -1;
            db.execute(
                QStringLiteral("INSERT INTO apiaries (id, name, property_id, latitude, longitude) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {yardId(y), QStringLiteral("Yard %1").arg(y), p >= 0 ? SqlValue(placeId(p)) : SqlValue(),
                 kPlaces[std::max(0, p) % 2].latitude + 0.01 * y, kPlaces[std::max(0, p) % 2].longitude});
        }
        // Three types, matching the t % 3 that the treatments use below.
        for (int t = 0; t < 3; ++t)
            db.execute(QStringLiteral("INSERT OR IGNORE INTO treatment_types (id, name, target_kind) "
                                      "VALUES (?, ?, 'hive')"),
                       {QStringLiteral("tt%1").arg(t), QStringLiteral("Treatment type %1").arg(t)});
        for (int h = 0; h < size.hives; ++h) {
            const bool archived = h % 10 == 9;
            const auto place = placeOf(h, size.places);
            // A hive is established up to 29 days before `first`, so none of its dated records
            // precede it. The free text in `yard` is h % 6 and does not follow apiary_id: with 7
            // yards and 3 places, hive 9 reads "Yard 3" but belongs to yard 5.
            db.execute(
                QStringLiteral(
                    "INSERT INTO hives (id, name, property_id, established_date, status, "
                    "archived_reason, apiary_id, yard, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {hiveId(h), QStringLiteral("Hive %1").arg(h, 3, 10, QChar(u'0')),
                 place ? SqlValue(placeId(*place)) : SqlValue(), first - 86'400 * (h % 30),
                 archived ? QStringLiteral("archived") : QStringLiteral("active"),
                 archived ? SqlValue(QStringLiteral("diedOut")) : SqlValue(), yardOf(h),
                 QStringLiteral("Yard %1").arg(h % 6), archived ? now - 86'400 * (h % 40) : now - span});
            for (int g = 0; g < size.queensPerHive; ++g) {
                // The last queen has no end date, even in an archived hive. Each earlier one ends
                // at the moment her successor is introduced: with two queens, the first covers the
                // first half of the span and the second starts at its middle. Writing them in
                // order means source_queen_id names a queen already stored.
                const bool current = g == size.queensPerHive - 1;
                db.execute(
                    QStringLiteral(
                        "INSERT INTO queens (id, hive_id, origin, source_queen_id, introduction_date, "
                        "end_date, end_reason) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {queenId(h, g), hiveId(h),
                     g == 0 ? QStringLiteral("purchased") : QStringLiteral("supersedure"),
                     g == 0 ? SqlValue() : SqlValue(queenId(h, g - 1)), spread(g, size.queensPerHive),
                     current ? SqlValue() : SqlValue(spread(g + 1, size.queensPerHive)),
                     current ? SqlValue()
                             : SqlValue(g % 2 ? QStringLiteral("swarmed") : QStringLiteral("superseded"))});
            }
            // The current year is left out. An empty outcome writes no row, so some winters of a
            // hive have no record.
            for (int y = currentYear - size.years; y < currentYear; ++y)
                if (const char* outcome = kOutcomes[(h + y) % 5]; *outcome)
                    db.execute(
                        QStringLiteral("INSERT INTO hive_winter_configs (id, hive_id, winter_start_year, "
                                       "config_json, outcome) VALUES (?, ?, ?, '{}', ?)"),
                        {QStringLiteral("w%1-%2").arg(h).arg(y), hiveId(h), qint64(y),
                         QString::fromLatin1(outcome)});
        }
        // Hives take turns, so 1500 inspections of 300 hives give 5 each. Every third inspection
        // has no varroa count; since those are the multiples of 3, a stored i % 9 is never 0, 3 or
        // 6.
        for (int i = 0; i < size.inspections; ++i)
            db.execute(QStringLiteral(
                           "INSERT INTO hive_inspections (id, hive_id, inspected_at, varroa_count, "
                           "brood_pattern_rating, temperament, frames_of_bees, frames_of_honey, eggs_seen) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("i%1").arg(i), hiveId(i % hives), spread(i, size.inspections),
                        i % 3 ? SqlValue(qint64(i % 9)) : SqlValue(), qint64(1 + i % 5),
                        qint64(1 + (i / 7) % 5), qint64(i % 12), qint64(i % 8),
                        i % 11 ? QStringLiteral("yes") : QStringLiteral("no")});
        for (int e = 0; e < size.events; ++e) {
            const int kind = e % int(std::size(kEvents));
            // Mite counts fall on multiples of 12, where e % 8 is 0 or 4, so their values are 0.5
            // or 4.5. The "fed" events written here carry no amount or feed type, unlike those of
            // the next loop.
            db.execute(QStringLiteral("INSERT INTO hive_events (id, hive_id, event_type, occurred_at, value) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {QStringLiteral("e%1").arg(e), hiveId((e * 7) % hives),
                        QString::fromLatin1(kEvents[kind]), spread(e, size.events),
                        kind == 0 ? SqlValue(0.5 + e % 8) : SqlValue()});
        }
        for (int f = 0; f < size.feedings; ++f) {
            const SyntheticFeed& feed = kFeeds[f % int(std::size(kFeeds))];
            // These rows share hive_events with the loop above, and the "f" prefix keeps their ids
            // apart from the "e" ones. Amounts run 1.0, 1.5, 2.0, 2.5. Because 3 divides 300, a
            // garden of 300 hives has feedings only for hives 0, 3, 6 and so on.
            db.execute(QStringLiteral("INSERT INTO hive_events (id, hive_id, event_type, occurred_at, value, "
                                      "feed_type, feed_unit) VALUES (?, ?, 'fed', ?, ?, ?, ?)"),
                       {QStringLiteral("f%1").arg(f), hiveId((f * 3) % hives), spread(f, size.feedings),
                        1.0 + f % 4 * 0.5, QString::fromLatin1(feed.type), QString::fromLatin1(feed.unit)});
        }
        for (int t = 0; t < size.treatments; ++t)
            db.execute(
                QStringLiteral("INSERT INTO treatments (id, target_type, target_id, treatment_type_id, "
                               "applied_at) VALUES (?, 'hive', ?, ?, ?)"),
                {QStringLiteral("t%1").arg(t), hiveId((t * 3) % hives), QStringLiteral("tt%1").arg(t % 3),
                 spread(t, size.treatments)});
        for (int r = 0; r < size.harvests; ++r) {
            // Every tenth harvest is pulled from several hives: its own hive_id stays NULL and the
            // allocations below name the hives.
            const bool pull = r % 10 == 0;
            // Unit, floral class and source all use r % 4 and so vary together. The attestation's
            // r % 8 == 1 always meets index 1, monofloral: harvests 1 and 9 are attested, while 5
            // is monofloral without it. Empty entries are stored as NULL.
            const char* floral = kFloral[r % 4];
            db.execute(
                QStringLiteral("INSERT INTO honey_harvests (id, hive_id, harvested_at, weight, unit, "
                               "frames_pulled, brix, moisture_pct, color, floral_class, monofloral_source, "
                               "floral_attestation) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("hv%1").arg(r), pull ? SqlValue() : SqlValue(hiveId(r % hives)),
                 spread(r, size.harvests), 2.0 + r % 40, QString::fromLatin1(kUnits[r % 4]),
                 r % 5 ? SqlValue(qint64(r % 10)) : SqlValue(), r % 2 ? SqlValue(78.0 + r % 6) : SqlValue(),
                 r % 3 ? SqlValue(15.0 + r % 5) : SqlValue(),
                 r % 4 ? SqlValue(QStringLiteral("lightAmber")) : SqlValue(),
                 *floral ? SqlValue(QString::fromLatin1(floral)) : SqlValue(),
                 *kSources[r % 4] ? SqlValue(QString::fromLatin1(kSources[r % 4])) : SqlValue(),
                 r % 8 == 1 ? SqlValue(QStringLiteral("labConfirmed")) : SqlValue()});
            // The harvest must exist before its shares. Harvest 10 gives 0.5 to hive 10 and 0.3 to
            // hive 11 when there are more than 11 hives, leaving 0.2 assigned to no hive.
            if (pull)
                for (int s = 0; s < 2; ++s)
                    db.execute(
                        QStringLiteral("INSERT INTO honey_harvest_allocations (id, harvest_id, hive_id, "
                                       "fraction) VALUES (?, ?, ?, ?)"),
                        {QStringLiteral("al%1-%2").arg(r).arg(s), QStringLiteral("hv%1").arg(r),
                         hiveId((r + s) % hives), s ? 0.3 : 0.5});
        }
        // Each hive's stays in turn, a month each; the newest stay of one hive in four still open.
        for (int s = 0; s < size.stays; ++s) {
            const int h = s % hives;
            const qint64 start = spread(s, size.stays);
            // The last `hives` stays hold at most one per hive, its newest, so no hive gets two
            // open stays. With 500 stays and 300 hives this means s >= 200: hive 0 has stays 0 and
            // 300, and only 300 is open.
            const bool open = s + hives >= size.stays && h % 4 == 0;
            // Every third stay has no destination yard and only a label. The yard is picked by
            // stay number, so it may belong to another place than the hive. An end that would pass
            // `now` is cut to `now`.
            db.execute(QStringLiteral(
                           "INSERT INTO hive_location_periods (id, hive_id, destination_apiary_id, label, "
                           "started_at, ended_at, purpose) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("st%1").arg(s), hiveId(h),
                        size.yards > 0 && s % 3 ? SqlValue(yardId(s % size.yards)) : SqlValue(),
                        QStringLiteral("Orchard %1").arg(s % 5), start,
                        open ? SqlValue() : SqlValue(std::min(now, start + 30 * 86'400LL)),
                        QString::fromLatin1(kPurposes[s % 5])});
        }
    });
}

} // namespace vd::synthetic
