/*
 * Checks how livestock rows become figures: the unit conversions, the yearly production report and
 * the running tallies for the current month and year. Most tests insert animals and events into a
 * temporary database, build the report for a year and a place, and compare its series, shearings,
 * timeline and health counts. The report is built anew from the rows each time, so changes made
 * between two builds show in the second. The tallies take the current time as an argument, and
 * their milk follows the units of the profile.
 */
#include "data/services/animals/livestock_units.h"
#include "data/services/reports/livestock_production_service.h"
#include "data/services/reports/livestock_production_tallies.h"

#include "data/enums/enum_support.h"
#include "data/errors.h"
#include "data/helpers/property_time_zone.h"
#include "data/tables/birds_table.h"
#include "data/tables/breeding_records_table.h"
#include "data/tables/livestock_events_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/local_zone.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

TEST(LivestockUnits, MilkAndWeightConvertByOneTable) {
    struct Case {
        const char* unit;
        double amount;
        double gallons;
    };
    for (const Case& c : {Case{"qt", 2, 0.5}, Case{"L", 2, 0.528344}, Case{"ml", 1000, 0.264172},
                          Case{"lb", 8.6, 1.0}, Case{"kg", 3.9, 1.0}, Case{"gallons", 1, 1}, Case{"", 3, 3}})
        EXPECT_NEAR(LivestockUnits::toGallons(QString::fromLatin1(c.unit), c.amount), c.gallons, 1e-9)
            << c.unit;
    // An amount without a unit is taken to be in the target unit already, so 3 stays 3 gallons
    // and, further down, 50 stays 50 pounds.
    EXPECT_NEAR(LivestockUnits::toGallons(std::nullopt, 3), 3, 1e-12);
    // Unit names match whatever their case, and spaces around them are ignored: 50 KG is 50 *
    // 2.20462 = 110.231 lb.
    EXPECT_NEAR(LivestockUnits::toPounds(QStringLiteral("KG"), 50), 110.231, 1e-9);
    EXPECT_NEAR(LivestockUnits::toPounds(std::nullopt, 50), 50, 1e-12);
    EXPECT_NEAR(LivestockUnits::toPounds(QStringLiteral(" kg "), 2), 4.40924, 1e-9);
}

class LivestockProductionTest : public ::testing::Test {
protected:
    GardenDatabase& db() { return temp.db(); }
    TempDatabase temp;
};

// The year is the property's calendar year, whatever the computer's zone.
class LivestockReportZones : public InEveryZone<LivestockProductionTest> {
protected:
    // The property zone is set through static calls and outlives the fixture, so it is cleared
    // here to keep the last place of the loop from leaking into later tests.
    void TearDown() override { PropertyTimeZone::clear(); }
};

// The suite's parameter varies the computer's zone and the loop varies the property's, so the
// year's bounds are tried with the two zones in many combinations.
TEST_P(LivestockReportZones, TheYearRunsInThePropertysZoneAndConvertsUnits) {
    for (const char* place : kZoneTable) {
        // A new database for each place lets the same ids be inserted again on every pass.
        TempDatabase fresh;
        GardenDatabase& d = fresh.db();
        PropertyTimeZone::set(QString::fromLatin1(place));
        const QTimeZone where(place);
        addGardenProfile(d);
        addProperty(d, QStringLiteral("home"));
        addProperty(d, QStringLiteral("farm"), 10);
        addAnimal(d, {.id = "doe", .propertyId = QStringLiteral("home")});
        // This herd belongs to no property and is archived, yet the report for home must include
        // it. Having neither name nor label, it also tests the fallback name.
        addAnimal(d, {.id = "herd", .groupSize = 5, .status = LivestockStatus::archived});
        addAnimal(d, {.id = "away", .propertyId = QStringLiteral("farm")});
        // These two instants lie one second apart on either side of the year's end in the
        // property's zone. The first must count for 2025 and the second must not, although in
        // another zone both may fall in the same year.
        const QDateTime lastSecond(QDate(2025, 12, 31), QTime(23, 59, 59), where);
        const QDateTime nextYear(QDate(2026, 1, 1), QTime(0, 0), where);
        addAnimalEvent(d, {.id = "m1",
                           .animal = "doe",
                           .type = LivestockEventType::milkLogged,
                           .at = lastSecond,
                           .value = 2,
                           .unit = QStringLiteral("qt")});
        addAnimalEvent(d, {.id = "m2",
                           .animal = "doe",
                           .type = LivestockEventType::milkLogged,
                           .at = nextYear,
                           .value = 9});
        addAnimalEvent(d, {.id = "w1",
                           .animal = "herd",
                           .type = LivestockEventType::weighed,
                           .at = QDateTime(QDate(2025, 3, 1), QTime(9, 0), where),
                           .value = 50,
                           .unit = QStringLiteral("KG")});
        // A weighing without a value, a day after the real one; the first weight read back must
        // still be the 110.231 lb of w1.
        addAnimalEvent(d, {.id = "w0",
                           .animal = "herd",
                           .type = LivestockEventType::weighed,
                           .at = QDateTime(QDate(2025, 3, 2), QTime(9, 0), where)});
        // A shearing without a fleece weight is still listed, with the weight left unset instead
        // of zero.
        addAnimalEvent(d, {.id = "s1",
                           .animal = "herd",
                           .type = LivestockEventType::sheared,
                           .at = QDateTime(QDate(2025, 4, 1), QTime(9, 0), where)});
        // A vaccination shows up twice in the report: as a health count and as an entry on the
        // timeline. The deworming after it is only counted.
        addAnimalEvent(d, {.id = "v1",
                           .animal = "doe",
                           .type = LivestockEventType::vaccinated,
                           .at = QDateTime(QDate(2025, 5, 1), QTime(9, 0), where)});
        addAnimalEvent(d, {.id = "d1",
                           .animal = "doe",
                           .type = LivestockEventType::dewormed,
                           .at = QDateTime(QDate(2025, 6, 1), QTime(9, 0), where)});
        // Same kind and time as d1 but on the other property, so the count of dewormings tells
        // whether the filter by place works: 1 for home, 2 for all places.
        addAnimalEvent(d, {.id = "x1",
                           .animal = "away",
                           .type = LivestockEventType::dewormed,
                           .at = QDateTime(QDate(2025, 6, 1), QTime(9, 0), where)});
        const auto data = LivestockProductionService(d).build(2025, QStringLiteral("home"));
        // The doe of home and the herd of no property; the animal of the farm is left out.
        EXPECT_EQ(data.animals.size(), 2u) << place;
        ASSERT_EQ(data.milkByAnimal.size(), 1u) << place;
        ASSERT_EQ(data.milkByAnimal[0].second.size(), 1u) << place;
        EXPECT_DOUBLE_EQ(data.milkByAnimal[0].second[0].gallons, 0.5) << place;
        // The date must come back in the property's zone. Read in a zone further east, the same
        // instant would already be 1 January 2026.
        EXPECT_EQ(data.milkByAnimal[0].second[0].date.date(), QDate(2025, 12, 31)) << place;
        ASSERT_EQ(data.weightsByAnimal.size(), 1u) << place;
        EXPECT_NEAR(data.weightsByAnimal[0].second[0].weightLb, 110.231, 1e-9) << place;
        ASSERT_EQ(data.shearings.size(), 1u) << place;
        EXPECT_FALSE(data.shearings[0].fleeceLb);
        EXPECT_EQ(data.shearings[0].animalName, QStringLiteral("Animal"));
        EXPECT_EQ(data.health.vaccinations, 1);
        EXPECT_EQ(data.health.dewormings, 1) << place;
        // Of the events for home only the vaccination reaches the timeline; milk, weights,
        // shearing and deworming have their own places.
        ASSERT_EQ(data.reproductiveEvents.size(), 1u);
        EXPECT_EQ(data.reproductiveEvents[0].type, LivestockEventType::vaccinated);
        EXPECT_TRUE(data.hasHealth());
        EXPECT_EQ(data.units, Units::imperial);
        // Without a place the filter is off, and both d1 and x1 are counted.
        EXPECT_EQ(LivestockProductionService(d).build(2025, std::nullopt).health.dewormings, 2) << place;
        // No event falls in 2024, so every health count is zero and the report says it has no
        // health section to show.
        const auto empty = LivestockProductionService(d).build(2024, QStringLiteral("nowhere"));
        EXPECT_FALSE(empty.hasHealth());
    }
}

// A parameterised suite runs only once it is instantiated, so the test above depends on this line.
VD_IN_EVERY_ZONE(LivestockReportZones);

// The pregnancy tracker's breedings show on the timeline, once, with the sire a "bred" event keeps.
TEST_F(LivestockProductionTest, TheTimelineShowsTheBreedingRecords) {
    addGardenProfile(db());
    addProperty(db(), QStringLiteral("home"));
    addAnimal(db(), {.id = "doe", .name = QStringLiteral("Bella")});
    addAnimal(db(), {.id = "ewe", .kind = LivestockKind::sheep});
    const QDateTime exposure(QDate(2025, 9, 10), QTime(12, 0));
    // This record and the bred event further down describe one breeding of the doe, an hour apart
    // on the same day. They must give one entry on the timeline, not two.
    db().breedingRecords().insert(BreedingRecordsCompanion{.id = QStringLiteral("r1"),
                                                           .livestockId = QStringLiteral("doe"),
                                                           .exposureDate = exposure,
                                                           .notes = QStringLiteral("Pen 2")});
    db().breedingRecords().insert(BreedingRecordsCompanion{.id = QStringLiteral("r2"),
                                                           .livestockId = QStringLiteral("ewe"),
                                                           .exposureDate = exposure.addDays(3)});
    // A year earlier than the others, so it must stay out of the 2025 report.
    db().breedingRecords().insert(BreedingRecordsCompanion{.id = QStringLiteral("old"),
                                                           .livestockId = QStringLiteral("ewe"),
                                                           .exposureDate = exposure.addYears(-1)});
    // Only the event names the sire, so when it and the record are merged the event's subject has
    // to survive.
    db().livestockEvents().insert(LivestockEventsCompanion{.id = QStringLiteral("bred"),
                                                           .livestockId = QStringLiteral("doe"),
                                                           .eventType = LivestockEventType::bred,
                                                           .occurredAt = exposure.addSecs(3600),
                                                           .subject = QStringLiteral("Thunder")});
    const auto data = LivestockProductionService(db()).build(2025, std::nullopt);
    // Three rows of 2025 give two entries. The newest comes first: the ewe of 13 September, then
    // the doe of 10 September.
    ASSERT_EQ(data.reproductiveEvents.size(), 2u);
    EXPECT_EQ(data.reproductiveEvents[0].livestockId, QStringLiteral("ewe"));
    EXPECT_EQ(data.reproductiveEvents[0].type, LivestockEventType::bred);
    EXPECT_EQ(data.reproductiveEvents[1].livestockId, QStringLiteral("doe"));
    EXPECT_EQ(data.reproductiveEvents[1].subject, QStringLiteral("Thunder"));
    // The earliest breeding is from September 2024, so 2023 has nothing to show.
    EXPECT_TRUE(LivestockProductionService(db()).build(2023, std::nullopt).reproductiveEvents.empty());
}

// Values a file holds in another form than the app writes read as every other read of the row
// reads them; events of one instant keep the order they were stored in.
TEST_F(LivestockProductionTest, EventsStoredInOtherFormsReadAsTheRowsSay) {
    addGardenProfile(db());
    addProperty(db(), QStringLiteral("home"));
    addAnimal(db(), {.id = "doe", .name = QStringLiteral("Bella")});
    addAnimal(db(), {.id = "buck", .name = QStringLiteral("Max")});
    const QDateTime at(QDate(2025, 6, 1), QTime(8, 0));
    // w2 is stored before w1 at the same instant. Sorting ties by id would turn them round, so the
    // checks on the weights can tell stored order from id order.
    for (const char* id : {"w2", "w1"})
        addAnimalEvent(
            db(), {.id = id, .animal = "doe", .type = LivestockEventType::weighed, .at = at, .value = 1});
    addAnimalEvent(db(), {.id = "b1", .animal = "doe", .type = LivestockEventType::bred, .at = at});
    addAnimalEvent(db(), {.id = "b2", .animal = "buck", .type = LivestockEventType::gaveBirth, .at = at});
    // Raw SQL writes the values in forms the typed helpers would not: a number in quotes here, and
    // plain numbers in the text columns of b1 below.
    db().execute(QStringLiteral("UPDATE livestock_events SET value = '12.5', unit = 'kg' WHERE id = 'w2'"));
    // w1 has no unit, so its 30 is read as pounds.
    db().execute(QStringLiteral("UPDATE livestock_events SET value = 30 WHERE id = 'w1'"));
    db().execute(QStringLiteral("UPDATE livestock_events SET notes = 42, subject = 7 WHERE id = 'b1'"));
    const auto data = LivestockProductionService(db()).build(2025, std::nullopt);
    ASSERT_EQ(data.weightsByAnimal.size(), 1u);
    const auto& weights = data.weightsByAnimal[0].second;
    ASSERT_EQ(weights.size(), 2u);
    // w2 comes first, as stored, and its quoted 12.5 kg is converted like any number, to about
    // 27.56 lb.
    EXPECT_NEAR(weights[0].weightLb, 12.5 * 2.20462, 1e-3);
    EXPECT_NEAR(weights[1].weightLb, 30, 1e-9);
    EXPECT_EQ(weights[0].date, asPropertyTime(at));
    // The timeline runs from newest to oldest, but that must not reverse entries of the same
    // instant: b1 was stored before b2 and stays ahead of it.
    ASSERT_EQ(data.reproductiveEvents.size(), 2u);
    EXPECT_EQ(data.reproductiveEvents[0].animalName, QStringLiteral("Bella"));
    EXPECT_EQ(data.reproductiveEvents[0].notes, QStringLiteral("42"));
    EXPECT_EQ(data.reproductiveEvents[0].subject, QStringLiteral("7"));
    EXPECT_EQ(data.reproductiveEvents[1].animalName, QStringLiteral("Max"));
    EXPECT_EQ(data.reproductiveEvents[1].type, LivestockEventType::gaveBirth);
    // A kind of event the program does not know fails the read, as a read of the row does.
    db().execute(QStringLiteral("UPDATE livestock_events SET event_type = 'moulted' WHERE id = 'b2'"));
    // The build must throw and not skip the row, since a skipped event would leave the report
    // short without notice.
    EXPECT_THROW(LivestockProductionService(db()).build(2025, std::nullopt), InvalidDataException);
}

// A herd's weighings, milkings and scores of the year interleave: each animal's points stay in the
// order they were taken, and the animals in the order of their first point.
TEST_F(LivestockProductionTest, EachAnimalsPointsKeepTheirOrderAmongTheHerds) {
    addGardenProfile(db());
    addProperty(db(), QStringLiteral("home"));
    for (const char* id : {"doe", "buck", "kid"})
        addAnimal(db(), {.id = id});
    const QDateTime at(QDate(2025, 3, 1), QTime(8, 0));
    struct Taken {
        const char* animal;
        LivestockEventType type;
        double value;
    };
    // Each entry is one event, taken a day after the entry before it, starting on 1 March. The
    // position therefore gives the date: buck's 52 is the fourth entry and falls on 4 March.
    const Taken taken[] = {
        {"buck", LivestockEventType::weighed, 50},     {"doe", LivestockEventType::milkLogged, 1},
        {"doe", LivestockEventType::weighed, 40},      {"buck", LivestockEventType::weighed, 52},
        {"kid", LivestockEventType::bodyCondition, 3}, {"kid", LivestockEventType::weighed, 8},
        {"kid", LivestockEventType::milkLogged, 2},    {"doe", LivestockEventType::weighed, 41},
        {"doe", LivestockEventType::milkLogged, 3},    {"buck", LivestockEventType::bodyCondition, 4},
    };
    int n = 0;
    for (const Taken& t : taken) {
        // The helper takes the id as a plain character pointer, so the bytes are held in a local
        // that lives until the insert is done. The counter is read here for the id and advanced
        // only afterwards, in the date.
        const QByteArray id = "e" + QByteArray::number(n);
        addAnimalEvent(db(), {.id = id.constData(),
                              .animal = t.animal,
                              .type = t.type,
                              .at = at.addDays(n++),
                              .value = t.value,
                              .unit = t.type == LivestockEventType::milkLogged ? QStringLiteral("gal")
                                                                               : QStringLiteral("lb")});
    }
    const auto data = LivestockProductionService(db()).build(2025, QStringLiteral("home"));
    // Flattens a series to one line per animal, such as: buck 50@2025-03-01 52@2025-03-04. One
    // comparison then covers the order of the animals, the order of their points, the values and
    // the dates. The second argument picks the value, because the three kinds of point name it
    // differently.
    const auto lines = [](const auto& series, const auto& valueOf) {
        QStringList out;
        for (const auto& [id, points] : series) {
            QStringList values;
            for (const auto& p : points)
                values << QString::number(valueOf(p)) + u'@' + p.date.date().toString(Qt::ISODate);
            out << id + u' ' + values.join(u' ');
        }
        return out;
    };
    // Buck leads because its first weighing is on 1 March, before those of doe on 3 March and kid
    // on 6 March. Neither the ids nor the order in which the animals were added would give this
    // result.
    EXPECT_EQ(
        lines(data.weightsByAnimal, [](const LivestockWeightPoint& p) { return p.weightLb; }),
        (QStringList{QStringLiteral("buck 50@2025-03-01 52@2025-03-04"),
                     QStringLiteral("doe 40@2025-03-03 41@2025-03-08"), QStringLiteral("kid 8@2025-03-06")}));
    EXPECT_EQ(
        lines(data.milkByAnimal, [](const LivestockMilkPoint& p) { return p.gallons; }),
        (QStringList{QStringLiteral("doe 1@2025-03-02 3@2025-03-09"), QStringLiteral("kid 2@2025-03-07")}));
    // Each series orders its animals by itself: kid was scored five days before buck and leads
    // here, although buck leads among the weights.
    EXPECT_EQ(lines(data.bcsByAnimal, [](const LivestockBcsPoint& p) { return p.score; }),
              (QStringList{QStringLiteral("kid 3@2025-03-05"), QStringLiteral("buck 4@2025-03-10")}));
}

// One event of every kind: each lands in its one place, the kinds the report has no place for
// nowhere; the animals carry their kind and the name the report shows, and a later write of an
// animal or an event is in the next build.
TEST_F(LivestockProductionTest, EveryKindOfEventLandsInItsPlaceAndWritesShowNextTime) {
    addGardenProfile(db());
    addProperty(db(), QStringLiteral("home"));
    addProperty(db(), QStringLiteral("farm"), 10);
    addAnimal(db(), {.id = "doe", .propertyId = QStringLiteral("home"), .name = QStringLiteral("Bella")});
    // An animal without a property belongs to the report of every place, so this flock must appear
    // for home and for farm alike. With a label but no name, it is shown by its label.
    addAnimal(db(), {.id = "flock",
                     .kind = LivestockKind::sheep,
                     .groupSize = 12,
                     .groupLabel = QStringLiteral("North flock")});
    addAnimal(db(), {.id = "away", .kind = LivestockKind::pig, .propertyId = QStringLiteral("farm")});
    const QDateTime first(QDate(2025, 2, 1), QTime(9, 0));
    // The day counter runs on across the three animals, so no two events share a date. The dates
    // expected below follow from the order and number of the event kinds: adding or moving a kind
    // shifts them.
    int day = 0;
    for (const char* animal : {"doe", "flock", "away"})
        for (const LivestockEventType type : enumValues<LivestockEventType>()) {
            const QByteArray id = QByteArray(animal) + "-" + QByteArray::number(day);
            // Every event gets 2 kg, whatever its kind. As a weight or fleece that is 4.409 lb, as
            // milk 2 / 3.9 = 0.513 gal, and as a body score the unit is ignored and 2 remains.
            addAnimalEvent(db(), {.id = id.constData(),
                                  .animal = animal,
                                  .type = type,
                                  .at = first.addDays(day++),
                                  .value = 2,
                                  .unit = QStringLiteral("kg")});
        }
    // Builds the report again on each call and turns it into lines of text, each starting with its
    // section or the animal's id, so that the checks can compare the whole list or filter one
    // section out of it.
    const auto figures = [&](const std::optional<QString>& place) {
        const auto data = LivestockProductionService(db()).build(2025, place);
        QStringList out;
        for (const auto& a : data.animals)
            out << a.id + u'/' + enumName(a.kind) + u'/' + a.name.value_or(QString()) + u'/' +
                       a.groupLabel.value_or(QString());
        for (const auto& [id, points] : data.weightsByAnimal)
            out << QStringLiteral("weight %1 %2 %3")
                       .arg(id)
                       .arg(points.size())
                       .arg(points[0].weightLb, 0, 'f', 3);
        for (const auto& [id, points] : data.milkByAnimal)
            out << QStringLiteral("milk %1 %2 %3")
                       .arg(id)
                       .arg(points.size())
                       .arg(points[0].gallons, 0, 'f', 3);
        for (const auto& [id, points] : data.bcsByAnimal)
            out << QStringLiteral("bcs %1 %2 %3").arg(id).arg(points.size()).arg(points[0].score);
        // A missing fleece weight is printed as -1, which no real weight would give, so it can't
        // be mistaken for zero. The timeline below does the same with its values.
        for (const auto& s : data.shearings)
            out << QStringLiteral("fleece %1 %2 %3 %4")
                       .arg(s.animalName, s.date.date().toString(Qt::ISODate))
                       .arg(s.fleeceLb.value_or(-1), 0, 'f', 3)
                       .arg(s.livestockId);
        for (const auto& e : data.reproductiveEvents)
            out << QStringLiteral("timeline %1 %2 %3 %4")
                       .arg(e.animalName, enumName(e.type), e.date.date().toString(Qt::ISODate))
                       .arg(e.value.value_or(-1));
        // The health line is added last, and the checks that take the last line of the list rely
        // on that.
        out << QStringLiteral("health %1 %2 %3 %4 %5")
                   .arg(data.health.vaccinations)
                   .arg(data.health.dewormings)
                   .arg(data.health.hoofTrims)
                   .arg(data.health.illnesses)
                   .arg(data.health.injuries);
        return out;
    };
    const QStringList home = figures(QStringLiteral("home"));
    // Shearings run from oldest to newest, the timeline from newest to oldest. Vaccinations print
    // -1 although 2 was stored, since the timeline carries no value for them. Each health count is
    // 2: one event from the doe and one from the flock.
    const QStringList expected{
        QStringLiteral("doe/goat/Bella/"),
        QStringLiteral("flock/sheep//North flock"),
        QStringLiteral("weight doe 1 4.409"),
        QStringLiteral("weight flock 1 4.409"),
        QStringLiteral("milk doe 1 0.513"),
        QStringLiteral("milk flock 1 0.513"),
        QStringLiteral("bcs doe 1 2"),
        QStringLiteral("bcs flock 1 2"),
        QStringLiteral("fleece Bella 2025-02-07 4.409 doe"),
        QStringLiteral("fleece North flock 2025-03-01 4.409 flock"),
        QStringLiteral("timeline North flock litterWeaned 2025-03-14 2"),
        QStringLiteral("timeline North flock pregCheck 2025-03-13 2"),
        QStringLiteral("timeline North flock gaveBirth 2025-03-04 2"),
        QStringLiteral("timeline North flock bred 2025-03-03 2"),
        QStringLiteral("timeline North flock vaccinated 2025-02-26 -1"),
        QStringLiteral("timeline Bella litterWeaned 2025-02-20 2"),
        QStringLiteral("timeline Bella pregCheck 2025-02-19 2"),
        QStringLiteral("timeline Bella gaveBirth 2025-02-10 2"),
        QStringLiteral("timeline Bella bred 2025-02-09 2"),
        QStringLiteral("timeline Bella vaccinated 2025-02-04 -1"),
        QStringLiteral("health 2 2 2 2 2"),
    };
    // On failure the whole list is printed, as one line out of place is hard to find otherwise.
    EXPECT_EQ(home, expected) << home.join(u'\n').toStdString();
    // With no place given, the animal of the farm joins in and each count rises from 2 to 3.
    EXPECT_EQ(figures(std::nullopt).filter(QStringLiteral("health")),
              QStringList{QStringLiteral("health 3 3 3 3 3")});
    // The other place has its own animal and the flock of no place, and their events alone.
    const QStringList farm = figures(QStringLiteral("farm"));
    EXPECT_EQ(farm.mid(0, 2),
              (QStringList{QStringLiteral("flock/sheep//North flock"), QStringLiteral("away/pig//")}));
    EXPECT_EQ(farm.filter(QStringLiteral("weight ")),
              (QStringList{QStringLiteral("weight flock 1 4.409"), QStringLiteral("weight away 1 4.409")}));
    // One fleece from the flock and one from the animal of the farm; none of the doe's events may
    // appear for this place.
    EXPECT_EQ(farm.filter(QStringLiteral("fleece ")).size(), 2);
    EXPECT_EQ(farm.filter(QStringLiteral("timeline Bella")), QStringList{});
    EXPECT_EQ(farm.last(), QStringLiteral("health 2 2 2 2 2"));

    db().execute(QStringLiteral("UPDATE livestock SET name = 'Luna', kind = 'cow' WHERE id = 'doe'"));
    // Without its label the flock has nothing left to be called by, so the report must fall back
    // to Animal.
    db().execute(QStringLiteral("UPDATE livestock SET group_label = NULL WHERE id = 'flock'"));
    // The illness raises one health count from 2 to 3. The feeding has no place in the report and
    // must change nothing.
    addAnimalEvent(db(), {.id = "ill", .animal = "doe", .type = LivestockEventType::illness, .at = first});
    addAnimalEvent(db(), {.id = "fed", .animal = "doe", .type = LivestockEventType::fed, .at = first});
    const QStringList after = figures(QStringLiteral("home"));
    EXPECT_EQ(after.value(0), QStringLiteral("doe/cow/Luna/"));
    EXPECT_EQ(after.value(1), QStringLiteral("flock/sheep//"));
    EXPECT_TRUE(after.contains(QStringLiteral("fleece Animal 2025-03-01 4.409 flock")));
    EXPECT_TRUE(after.contains(QStringLiteral("timeline Luna bred 2025-02-09 2")));
    // The fourth number is the illnesses; the other counts stay as they were before the two
    // inserts.
    EXPECT_EQ(after.last(), QStringLiteral("health 2 2 2 3 2"));
}

TEST_F(LivestockProductionTest, TalliesConvertMilkToTheProfilesUnitAndFleeceToPounds) {
    // This moment sets both periods: milk is summed for May 2026, fleece and meat for the year
    // 2026.
    const QDateTime now(QDate(2026, 5, 20), QTime(10, 0));
    addGardenProfile(db());
    addProperty(db(), QStringLiteral("home"));
    addAnimal(db(), {.id = "doe"});
    // Processed this year and archived: its 40 lb count as meat, but its kind must not be listed
    // as present.
    addAnimal(db(), {.id = "ewe",
                     .kind = LivestockKind::sheep,
                     .status = LivestockStatus::archived,
                     .processed = QDateTime(QDate(2026, 2, 1), QTime(9, 0)),
                     .dressedLb = 40});
    // The opposite case: processed in the year before, so its 90 lb are left out, but not
    // archived, so its kind is present. Qt reads the missing time as midnight.
    addAnimal(db(), {.id = "pig",
                     .kind = LivestockKind::pig,
                     .processed = QDateTime(QDate(2025, 12, 1), {}),
                     .dressedLb = 90});
    addAnimalEvent(db(), {.id = "m1",
                          .animal = "doe",
                          .type = LivestockEventType::milkLogged,
                          .at = QDateTime(QDate(2026, 5, 2), QTime(7, 0)),
                          .value = 4,
                          .unit = QStringLiteral("qt")});
    addAnimalEvent(db(), {.id = "m2",
                          .animal = "doe",
                          .type = LivestockEventType::milkLogged,
                          .at = QDateTime(QDate(2026, 5, 3), QTime(7, 0)),
                          .value = 2,
                          .unit = QStringLiteral("L")});
    // One minute before the month begins. Were it counted, its 100 would be plain to see in a sum
    // of about 1.5 gal.
    addAnimalEvent(db(), {.id = "m0",
                          .animal = "doe",
                          .type = LivestockEventType::milkLogged,
                          .at = QDateTime(QDate(2026, 4, 30), QTime(23, 59)),
                          .value = 100});
    // The first instant of the year belongs to the year, so this fleece must count: 2 kg are
    // 4.40924 lb.
    addAnimalEvent(db(), {.id = "f1",
                          .animal = "ewe",
                          .type = LivestockEventType::sheared,
                          .at = QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                          .value = 2,
                          .unit = QStringLiteral("kg")});
    addFlock(db(), QStringLiteral("fl"), QStringLiteral("Old ducks"), QStringLiteral("home"));
    // No WHERE is needed, as the database holds just this one flock.
    db().execute(QStringLiteral("UPDATE flocks SET kind = 'duck', status = 'archived'"));
    addBird(db(), QStringLiteral("b1"), QStringLiteral("fl"));
    // The bird is processed within the year and its meat goes under the kind of its flock, so the
    // 3.5 lb must appear as duck although bird and flock are both archived.
    db().birds().update(BirdsCompanion{.status = BirdStatus::archived,
                                       .processedDate = QDateTime(QDate(2026, 3, 1), QTime(9, 0)),
                                       .dressedWeightLb = 3.5},
                        QStringLiteral("id = 'b1'"));
    auto t = computeLivestockProductionTallies(db(), now);
    EXPECT_EQ(t.units, Units::imperial);
    // 4 qt make 1 gal and 2 L make 0.528344 gal, so the goats gave 1.528344 gal in May.
    EXPECT_NEAR(t.milkThisMonthByKind.at(LivestockKind::goat), 1 + 2 * 0.264172, 1e-9);
    EXPECT_NEAR(t.fleeceThisYearLbByKind.at(LivestockKind::sheep), 4.40924, 1e-9);
    EXPECT_EQ(t.meatThisYearLbByKind, (std::map<LivestockKind, double>{{LivestockKind::sheep, 40}}));
    EXPECT_EQ(t.poultryMeatThisYearLbByFlockKind, (std::map<FlockKind, double>{{FlockKind::duck, 3.5}}));
    // The archived ewe drops sheep from the set, although sheep still have fleece and meat in the
    // tallies above.
    EXPECT_EQ(t.kindsPresent, (std::set<LivestockKind>{LivestockKind::goat, LivestockKind::pig}));
    EXPECT_EQ(t.flockKindsPresent, (std::set<FlockKind>{FlockKind::duck}));
    // A metric profile reads the same milk in litres, and only in litres.
    db().execute(QStringLiteral("UPDATE user_profile SET units = 'metric'"));
    t = computeLivestockProductionTallies(db(), now);
    EXPECT_EQ(t.units, Units::metric);
    // The total in gallons is multiplied by 3.78541, giving about 5.785 L: the litres of the 4 qt
    // plus the 2 L logged.
    EXPECT_NEAR(t.milkThisMonthByKind.at(LivestockKind::goat), (1 + 2 * 0.264172) * 3.78541, 1e-9);
}

// Milk weighed in pounds reads in the profile's one milk unit: 3 lb is about 0.35 gal.
TEST(LivestockMilkUnits, OneUnitPerProfile) {
    EXPECT_NEAR(LivestockUnits::milkIn(Units::imperial, QStringLiteral("lb"), 3), 3 / 8.6, 1e-9);
    // Any milk unit is first brought to gallons and then to the profile's unit, so 3 lb become
    // 0.349 gal and then about 1.32 L.
    EXPECT_NEAR(LivestockUnits::milkIn(Units::metric, QStringLiteral("lb"), 3), 3 / 8.6 * 3.78541, 1e-9);
    // Litres for a metric profile take the same way through gallons and come back as about 2, with
    // the spaces around the unit ignored.
    EXPECT_NEAR(LivestockUnits::milkIn(Units::metric, QStringLiteral(" L "), 2), 2 * 0.264172 * 3.78541,
                1e-6);
    // Without a unit the amount counts as gallons, which an imperial profile shows unchanged.
    EXPECT_DOUBLE_EQ(LivestockUnits::milkIn(Units::imperial, std::nullopt, 2), 2);
}

} // namespace
} // namespace vd
