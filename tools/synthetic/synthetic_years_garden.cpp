/*
 * Fills a database with several years of linked garden records: crops, plots, plantings, soil,
 * weather, poultry and money, then bees and livestock through their own generators. addProfile
 * makes the profile and the place 'home', which addTo's rows refer to, so it comes first unless
 * the file already holds that place. addTo passes one `now` to the helpers, which use it to leave
 * out or reword what would lie in the future. The helpers share no state beyond the SQLite handle;
 * they find each other's rows by rebuilding ids from a prefix and a counter, so an id pattern must
 * change in all of them together.
 */
#include "synthetic/synthetic_years_garden.h"

#include "data/db/connection.h"
#include "data/helpers/property_time_zone.h"
#include "synthetic/bulk_insert.h"
#include "synthetic/synthetic_apiary.h"
#include "synthetic/synthetic_herd.h"

#include <QDateTime>
#include <cmath>
#include <sqlite3.h>
#include <stdexcept>

namespace vd::synthetic {

namespace {

// 64-bit, so that products with day counts don't overflow an int.
constexpr std::int64_t kYearsDay = 86'400;
const char* const kYearsRatings[] = {"struggled", "poor", "ok", "good", "thrived"};
// What a lost planting was archived for; the last gives no reason at all.
const char* const kYearsLosses[] = {"killedByPests", "killedByDisease", "died", "killedByCold", nullptr};
const char* const kYearsSizes[] = {"small", "medium", "large", "xlarge"};

QByteArray yearsId(const char* prefix, std::int64_t i) {
    return QByteArray(prefix) + QByteArray::number(qlonglong(i));
}

// Crops 9, 19, 29 and so on are perennial; the crop arithmetic in addPlantings relies on this
// exact pattern.
bool yearsPerennialCrop(int crop) {
    return crop % 10 == 9;
}

void addCatalogueAndPlots(sqlite3* h, const YearsGardenSize& size) {
    BulkInsert crop(h, "INSERT INTO crops (id, name, habit, is_perennial) VALUES (?, ?, ?, ?)");
    BulkInsert variety(h, "INSERT INTO varieties (id, crop_id, name) VALUES (?, ?, ?)");
    for (int c = 0; c < size.crops; ++c) {
        const QByteArray id = yearsId("yc", c);
        const bool perennial = yearsPerennialCrop(c);
        crop.text(1, id)
            .text(2, "Crop " + QByteArray::number(c))
            .text(3, perennial ? (c % 20 == 9 ? "shrub" : "tree") : "herbaceous")
            .integer(4, perennial ? 1 : 0)
            .run();
        // Each crop gets exactly these two varieties, and addPlantings builds their ids again from
        // the same suffixes.
        variety.text(1, id + "-named").text(2, id).text(3, "Variety " + QByteArray::number(c)).run();
        variety.text(1, id + "-unspec").text(2, id).text(3, "Unspecified").run();
    }
    // Names count from 1 while ids count from 0, so yz0 is "Bed 1"; the plantings' location text
    // and the soil labels follow the same rule.
    BulkInsert zone(h, "INSERT INTO zones (id, property_id, name) VALUES (?, 'home', ?)");
    for (int z = 0; z < size.plots; ++z)
        zone.text(1, yearsId("yz", z)).text(2, "Bed " + QByteArray::number(z + 1)).run();
}

// Gives each year the same number of plantings, and lets the last digit of the planting's number
// decide its fate: 0 to 5 harvested, 6 lost, 7 removed, 8 a perennial growing on, 9 an annual
// growing on. Ratings, journal entries, diseases and feedings hang on the planting's id, at most
// one of each per planting.
void addPlantings(sqlite3* h, const YearsGardenSize& size, std::int64_t now) {
    BulkInsert planting(h,
                        "INSERT INTO plantings (id, variety_id, property_id, location_text, started_method, "
                        "started_date, status, archived_at, archived_reason, performance_rating, notes) "
                        "VALUES (?, ?, 'home', ?, 'directSow', ?, ?, ?, ?, ?, ?)");
    BulkInsert plot(h, "INSERT INTO planting_zones (planting_id, zone_id) VALUES (?, ?)");
    BulkInsert rating(
        h, "INSERT INTO planting_year_ratings (id, planting_id, year, rating) VALUES (?, ?, ?, ?)");
    BulkInsert journal(h, "INSERT INTO journal_entries (id, entry_date, body, linked_entity_type, "
                          "linked_entity_id) VALUES (?, ?, ?, 'planting', ?)");
    BulkInsert disease(h, "INSERT INTO plant_diseases (id, planting_id, custom_name, first_observed_at) "
                          "VALUES (?, ?, 'Early blight', ?)");
    BulkInsert feed(h,
                    "INSERT INTO fertilizer_applications (id, target_type, target_id, applied_at, amount_lb, "
                    "lb_n) VALUES (?, 'planting', ?, ?, 1.0, ?)");
    const int thisYear = QDate::currentDate().year();
    // With fewer than ten crops the division gives 0; the lower bound of 1 keeps both counts
    // usable as divisors.
    const int perennials = std::max(1, size.crops / 10);
    const int annuals = std::max(1, size.crops - perennials);
    for (int y = thisYear - size.years + 1; y <= thisYear; ++y) {
        const std::int64_t march = propertyDateTime(QDate(y, 3, 1), QTime(9, 0)).toSecsSinceEpoch();
        for (int i = 0; i < size.plantingsPerYear; ++i) {
            const QByteArray id = SyntheticYearsGarden::plantingId(y, i).toUtf8();
            // Spreads the starts over 184 days from 1 March, in whole days. Multiplying first
            // matters, since i / plantingsPerYear alone would be 0: planting 100 of 200 starts 92
            // days on, on 1 June.
            const std::int64_t started = march + std::int64_t(i) * 184 / size.plantingsPerYear * kYearsDay;
            const int outcome = i % 10;
            // Perennials grow on; the rest are annuals, a named variety or the crop alone.
            int crop = 0;
            if (outcome == 8) {
                // Lands on a crop number ending in 9: planting 18 gives 1 * 10 + 9 = 19 when there
                // are at least two perennials.
                crop = (i / 10) % perennials * 10 + 9;
            } else {
                // Adding the year moves each slot on by one annual every season, so a slot doesn't
                // repeat last year's crop while there are two or more annuals.
                const int k = (i * 7 + y) % annuals;
                // Skips the numbers ending in 9, nine annuals to each ten crops: k = 8 gives crop
                // 8, k = 9 gives 10 and k = 18 gives 20.
                crop = k / 9 * 10 + k % 9;
            }
            // With fewer than ten crops the perennial formula gives 9, which isn't in the
            // catalogue, so crop 0 stands in.
            if (crop >= size.crops)
                crop = 0;
            const QByteArray varietyId = yearsId("yc", crop) + (i % 3 == 0 ? "-unspec" : "-named");
            // Days in the ground before the planting was archived; none for those growing on.
            int days = 0;
            const char* reason = nullptr;
            if (outcome <= 5) {
                days = 90;
                reason = "harvestedOut";
            } else if (outcome == 6) {
                days = 45;
                // Dividing by 10 steps through the causes, since the last digit is always 6 here:
                // planting 6 takes the first, 16 the second, and 46 the null one, which is
                // archived without a reason.
                reason = kYearsLosses[(i / 10) % 5];
            } else if (outcome == 7) {
                days = 120;
                reason = "removed";
            }
            const std::int64_t archivedAt = started + days * kYearsDay;
            // Plantings that grow on have days = 0, which would put archivedAt at the start date;
            // the first test keeps them from counting as archived.
            const bool archived = days > 0 && archivedAt <= now;
            // A start still ahead makes a planting planned. One begun 60 days ago with a 90-day
            // life stays active, as its archive date hasn't come.
            const char* status = started > now ? "planned" : archived ? "archived" : "active";
            planting.text(1, id).text(2, varietyId).text(3, "Bed " + QByteArray::number(i % size.plots + 1));
            planting.integer(4, started).text(5, status);
            if (archived)
                planting.integer(6, archivedAt);
            else
                planting.null(6);
            if (archived && reason)
                planting.text(7, reason);
            else
                planting.null(7);
            // Hits the same plantings that take the "-unspec" variety, so the overall ratings fall
            // on those alone; i / 3 then steps through the five ratings.
            if (i % 3 == 0)
                planting.text(8, kYearsRatings[(i / 3) % 5]);
            else
                planting.null(8);
            planting.text(9, "Sown thinly, watered in; keep an eye on slugs.").run();
            plot.text(1, id).text(2, yearsId("yz", i % size.plots)).run();
            // The shift by 2 makes the rating for the year start elsewhere in the list than the
            // overall one: planting 0 is "struggled" overall but "ok" for its year.
            if (i % 7 == 0)
                rating.text(1, "r" + id)
                    .text(2, id)
                    .integer(3, y)
                    .text(4, kYearsRatings[(i / 7 + 2) % 5])
                    .run();
            // This and the two follow-ups below are written only once their date has passed, so
            // planned plantings have none.
            if (i % 4 == 0 && started + 10 * kYearsDay <= now)
                journal.text(1, "j" + id)
                    .integer(2, started + 10 * kYearsDay)
                    .text(3, "First true leaves; thinned to a hand's width and watered in well.")
                    .text(4, id)
                    .run();
            // Covers every lost planting plus numbers 1, 21, 41 and so on. Day 30 comes before the
            // loss on day 45, so the disease is seen while the plant still stands.
            if ((outcome == 6 || i % 20 == 1) && started + 30 * kYearsDay <= now)
                disease.text(1, "d" + id).text(2, id).integer(3, started + 30 * kYearsDay).run();
            if (started + 20 * kYearsDay <= now)
                feed.text(1, "f" + id)
                    .text(2, id)
                    .integer(3, started + 20 * kYearsDay)
                    .real(4, 0.05 + (i % 5) * 0.01)
                    .run();
        }
    }
}

void addSoilAndWeather(sqlite3* h, const YearsGardenSize& size, std::int64_t now) {
    const int thisYear = QDate::currentDate().year();
    BulkInsert soil(
        h, "INSERT INTO soil_tests (id, property_id, zone_id, sample_label, completed_at, ph, "
           "phosphorus_index, potassium_index, calcium_index) VALUES (?, 'home', ?, ?, ?, ?, ?, ?, ?)");
    // Samples fall on 1 to 28 April by plot number, so plot 30 is sampled on the 3rd. In the
    // current year, those still to come are skipped.
    for (int y = thisYear - size.years + 1; y <= thisYear; ++y)
        for (int z = 0; z < size.plots; ++z) {
            const std::int64_t at =
                propertyDateTime(QDate(y, 4, 1 + z % 28), QTime(10, 0)).toSecsSinceEpoch();
            if (at > now)
                continue;
            soil.text(1, "s" + QByteArray::number(y) + "-" + QByteArray::number(z))
                .text(2, yearsId("yz", z))
                .text(3, "Bed " + QByteArray::number(z + 1))
                .integer(4, at)
                .real(5, 5.8 + (z % 10) * 0.15)
                .real(6, 40 + z % 30)
                .real(7, 80 + z % 20)
                .real(8, 55)
                .run();
        }
    // A station reading every hour of the years; rain accumulates over each day.
    BulkInsert sample(h, "INSERT INTO weather_samples (id, property_id, sampled_at, temp_f, precip_today_in, "
                         "source) VALUES (?, 'home', ?, ?, ?, 'ambientWeather')");
    // Starts at midnight on 1 January of the first year, so that n % 24 can serve as the hour. It
    // counts elapsed hours and doesn't follow clock changes.
    const std::int64_t first =
        propertyDateTime(QDate(thisYear - size.years + 1, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    double rain = 0;
    int n = 0;
    for (std::int64_t at = first; at <= now; at += 3600, ++n) {
        const int hour = n % 24;
        if (hour == 0)
            rain = 0;
        // Repeats every 365 days, so the curve slips a day against the calendar after each leap
        // year.
        const double dayOfYear = double((at - first) % (365 * kYearsDay)) / kYearsDay;
        // The yearly wave runs from 22 to 82 °F around 52, crossing the middle on day 105 and
        // peaking about day 196. The hourly term climbs steadily from -9.6 at hour 0 to +8.8 at
        // hour 23.
        const double temp = 52 + 30 * std::sin((dayOfYear - 105) / 365.0 * 2 * M_PI) + (hour - 12) * 0.8;
        // Rain falls on every fifth day, from hour 13 to 23: 11 readings of 0.02 bring the day's
        // total to 0.22 before hour 0 clears it.
        if ((n / 24) % 5 == 0 && hour > 12)
            rain += 0.02;
        sample.text(1, yearsId("w", n)).integer(2, at).real(3, temp).real(4, rain).run();
    }
}

// Uses birdYears, not years, for its span. Flocks must be at least 1 when there are birds, as the
// bird number is divided by it to pick the flock.
void addFlock(sqlite3* h, const YearsGardenSize& size, std::int64_t now) {
    const QDate today = QDate::currentDate();
    const QDate first = today.addYears(-size.birdYears);
    static const char* const kinds[] = {"chicken", "chicken", "chicken", "duck", "quail"};
    static const char* const breeds[] = {"Australorp", "Leghorn", "Orpington", "Pekin", "Coturnix"};
    BulkInsert flock(h, "INSERT INTO flocks (id, name, property_id, created_at) VALUES (?, ?, 'home', ?)");
    for (int f = 0; f < size.flocks; ++f)
        flock.text(1, yearsId("yf", f)).text(2, "Flock " + QByteArray::number(f + 1)).integer(3, now).run();
    BulkInsert bird(h, "INSERT INTO birds (id, flock_id, name, breed, poultry_kind, sex, hatched_date, "
                       "acquired_date, status) VALUES (?, ?, ?, ?, ?, 'hen', ?, ?, 'active')");
    // Hatching and buying share the b % 60 shift, so each hen is bought at 60 days old, before the
    // first egg log.
    for (int b = 0; b < size.birds; ++b)
        bird.text(1, yearsId("yb", b))
            .text(2, yearsId("yf", b % size.flocks))
            .text(3, "Hen " + QByteArray::number(b + 1))
            .text(4, breeds[b % 5])
            .text(5, kinds[b % 5])
            .integer(6, dateOnly(first.addDays(-120 - b % 60)).toSecsSinceEpoch())
            .integer(7, dateOnly(first.addDays(-60 - b % 60)).toSecsSinceEpoch())
            .run();
    BulkInsert event(h, "INSERT INTO bird_events (id, bird_id, event_type, occurred_at) VALUES (?, ?, ?, ?)");
    static const char* const events[] = {"molt", "broody", "illness", "startedLaying"};
    // Four events per hen, so b * 4 + k is unique. Dates count back from today and wrap within the
    // span: hen 10's third event is 130 + 194 = 324 days ago. The remainder needs birdYears of at
    // least 1.
    for (int b = 0; b < size.birds; ++b)
        for (int k = 0; k < 4; ++k)
            event.text(1, yearsId("ye", b * 4 + k))
                .text(2, yearsId("yb", b))
                .text(3, events[k])
                .integer(
                    4,
                    dateOnly(today.addDays(-(b * 13 + k * 97) % (size.birdYears * 365))).toSecsSinceEpoch())
                .run();
    // Each flock's whole-flock count a day, and each hen's own eggs twice a week.
    BulkInsert log(h,
                   "INSERT INTO egg_logs (id, flock_id, bird_id, poultry_kind, logged_for_date, count, size, "
                   "is_stash_find) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // Shared by flock and hen logs, which keeps their ids apart in the one table.
    std::int64_t n = 0;
    for (QDate d = first; d <= today; d = d.addDays(1)) {
        const std::int64_t at = dateOnly(d).toSecsSinceEpoch();
        for (int f = 0; f < size.flocks; ++f)
            log.text(1, yearsId("yl", ++n))
                .text(2, yearsId("yf", f))
                .null(3)
                .text(4, kinds[f % 5])
                .integer(5, at)
                .integer(6, 6 + d.dayOfYear() % 9)
                .null(7)
                .integer(8, d.day() == 15 ? 1 : 0)
                .run();
        // Only Mondays and Thursdays go on to the hens' own logs; the flock counts above must come
        // first, since this ends the other days.
        if (d.dayOfWeek() != 1 && d.dayOfWeek() != 4)
            continue;
        for (int b = 0; b < size.birds; ++b)
            log.text(1, yearsId("yl", ++n))
                .text(2, yearsId("yf", b % size.flocks))
                .text(3, yearsId("yb", b))
                .text(4, kinds[b % 5])
                .integer(5, at)
                .integer(6, 1 + (b + d.day()) % 3)
                .text(7, kYearsSizes[(b + d.month()) % 4])
                .integer(8, 0)
                .run();
    }
}

// Spaces the entries evenly over the span up to now, with the last one a step short of it. Amounts
// run from 1.00 to 10.99 and start again every 1,000 entries.
void addLedger(sqlite3* h, const YearsGardenSize& size, std::int64_t now) {
    BulkInsert entry(
        h, "INSERT INTO finance_entries (id, entry_type, amount, currency_code, occurred_at, category, "
           "property_id, notes, created_at, updated_at) VALUES (?, ?, ?, 'USD', ?, ?, 'home', ?, ?, ?)");
    static const char* const expenses[] = {"feed", "seed", "equipment", "vetMedical", "labor"};
    static const char* const sales[] = {"produceSale", "eggSale", "honeySale"};
    const std::int64_t span = std::int64_t(size.years) * 365 * kYearsDay;
    for (int i = 0; i < size.financeEntries; ++i) {
        // Two entries in five are sales. Expenses thus have i % 5 of 0 to 2 and are feed, seed or
        // equipment.
        const bool sale = i % 5 >= 3;
        const std::int64_t at = now - span + span * i / size.financeEntries;
        entry.text(1, yearsId("yfin", i))
            .text(2, sale ? "sale" : "expense")
            .real(3, 1.0 + (i % 1000) / 100.0)
            .integer(4, at)
            .text(5, sale ? sales[i % 3] : expenses[i % 5]);
        if (i % 4 == 0)
            entry.text(6, "Paid at the market");
        else
            entry.null(6);
        entry.integer(7, at).integer(8, at).run();
    }
}

} // namespace

// Plain INSERTs with fixed ids, so this is for a file without this profile and place, and runs
// once.
void SyntheticYearsGarden::addProfile(GardenDatabase& db) {
    db.transaction([&] {
        db.execute(QStringLiteral("INSERT INTO user_profile (id, display_name, has_bees, has_chickens, "
                                  "has_other_animals) VALUES ('u', 'Market garden', 1, 1, 1)"));
        db.execute(QStringLiteral(
            "INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'u', 'Home')"));
    });
}

// The catalogue must come before the plantings, and the plots before the soil tests, which refer
// to them. Bees and livestock follow after this transaction has ended, because the herd's addTo
// opens a transaction of its own.
void SyntheticYearsGarden::addTo(GardenDatabase& db, const YearsGardenSize& size) {
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    auto connection = db.connection();
    db.transaction([&] {
        sqlite3* h = connection->handle();
        addCatalogueAndPlots(h, size);
        addPlantings(h, size, now);
        addSoilAndWeather(h, size, now);
        addFlock(h, size, now);
        addLedger(h, size, now);
    });
    // With a single place, the hives don't need any place besides "home".
    SyntheticApiary::addTo(db, {.places = 1,
                                .hives = size.hives,
                                .yards = 2,
                                .inspections = size.inspections,
                                .events = size.inspections / 4,
                                .treatments = size.harvests,
                                .harvests = size.harvests,
                                .years = size.years});
    // The first year matches that of the plantings, so the herd's events begin in the same season.
    SyntheticHerd::addTo(db, {.animals = size.animals,
                              .events = size.animalEvents,
                              .firstYear = QDate::currentDate().year() - size.years + 1,
                              .years = size.years});
    // Gathers SQLite's index statistics for the query planner; it runs last so that they reflect
    // all the rows.
    db.execute(QStringLiteral("ANALYZE"));
}

} // namespace vd::synthetic
