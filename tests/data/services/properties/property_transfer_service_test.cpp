#include "data/services/properties/property_transfer_service.h"

#include "data/core_test_rows.h"
#include "data/db/garden_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

class PropertyTransferTest : public test::CoreServicesTest {
protected:
    void SetUp() override {
        CoreServicesTest::SetUp();
        addProperty(QStringLiteral("A"), kNow - 300);
        addProperty(QStringLiteral("B"), kNow - 200);
        addProperty(QStringLiteral("C"), kNow - 100, QStringLiteral("archived"));
        addVariety(QStringLiteral("v1"), QStringLiteral("tomato"));
        addZone(QStringLiteral("plotA"), QStringLiteral("A"));
        addZone(QStringLiteral("plotA2"), QStringLiteral("A"));
        db().execute(QStringLiteral(
            "INSERT INTO irrigation_zones (id, property_id, name) VALUES ('drip', 'A', 'Drip')"));
        setNow(kNow + 3600);
    }
    void addPlanting(const QString& id, const SqlValue& propertyId, const SqlValue& plotId,
                     const QString& status = QStringLiteral("active")) {
        db().execute(
            QStringLiteral("INSERT INTO plantings (id, variety_id, property_id, zone_id, irrigation_zone_id, "
                           "started_method, started_date, status, row_label, updated_at) "
                           "VALUES (?, 'v1', ?, ?, 'drip', 'transplant', ?, ?, 'Row 3', ?)"),
            {id, propertyId, plotId, std::int64_t{kNow - 86400}, status, std::int64_t{kNow}});
    }
    void addReminder(const QString& id, const QString& type, const QString& target, const QString& status) {
        db().execute(
            QStringLiteral("INSERT INTO reminders (id, title, scheduled_for, target_type, target_id, "
                           "property_id, status, updated_at) VALUES (?, 'Water', ?, ?, ?, 'A', ?, ?)"),
            {id, std::int64_t{kNow}, type, target, status, std::int64_t{kNow}});
    }
    SqlValue column(const QString& table, const QString& column, const QString& id) {
        return scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE id = ?").arg(column, table), {id});
    }
    static SqlValue text(const char* t) { return QString::fromLatin1(t); }
    static constexpr std::int64_t kMoveTime = kNow + 3600;
    PropertyTransferService service() { return PropertyTransferService(db()); }
};

TEST_F(PropertyTransferTest, APlantingLeavesItsSpotAndItsOpenRemindersFollow) {
    addPlanting(QStringLiteral("p1"), text("A"), text("plotA"));
    db().execute(QStringLiteral("INSERT INTO planting_zones (planting_id, zone_id) VALUES ('p1', 'plotA2')"));
    addReminder(QStringLiteral("r-pending"), QStringLiteral("planting"), QStringLiteral("p1"),
                QStringLiteral("pending"));
    addReminder(QStringLiteral("r-snoozed"), QStringLiteral("planting"), QStringLiteral("p1"),
                QStringLiteral("snoozed"));
    addReminder(QStringLiteral("r-fired"), QStringLiteral("planting"), QStringLiteral("p1"),
                QStringLiteral("fired"));
    addReminder(QStringLiteral("r-done"), QStringLiteral("planting"), QStringLiteral("p1"),
                QStringLiteral("completed"));
    addReminder(QStringLiteral("r-gone"), QStringLiteral("planting"), QStringLiteral("p1"),
                QStringLiteral("dismissed"));
    addReminder(QStringLiteral("r-other"), QStringLiteral("hive"), QStringLiteral("p1"),
                QStringLiteral("pending"));

    EXPECT_EQ(service().movePlanting(QStringLiteral("p1"), QStringLiteral("B")), PropertyMoveOutcome::moved);

    EXPECT_EQ(column(QStringLiteral("plantings"), QStringLiteral("property_id"), QStringLiteral("p1")),
              text("B"));
    EXPECT_TRUE(isNull(column(QStringLiteral("plantings"), QStringLiteral("zone_id"), QStringLiteral("p1"))));
    EXPECT_TRUE(isNull(
        column(QStringLiteral("plantings"), QStringLiteral("irrigation_zone_id"), QStringLiteral("p1"))));
    EXPECT_EQ(column(QStringLiteral("plantings"), QStringLiteral("needs_placement"), QStringLiteral("p1")),
              SqlValue(std::int64_t{1}));
    EXPECT_EQ(column(QStringLiteral("plantings"), QStringLiteral("updated_at"), QStringLiteral("p1")),
              SqlValue(kMoveTime));
    EXPECT_EQ(column(QStringLiteral("plantings"), QStringLiteral("row_label"), QStringLiteral("p1")),
              text("Row 3"));
    EXPECT_EQ(countWhere(QStringLiteral("planting_zones"), QStringLiteral("planting_id = 'p1'")), 0);
    EXPECT_EQ(countWhere(QStringLiteral("deleted_rows"),
                         QStringLiteral("entity_table = 'planting_zones' AND row_id = 'p1,plotA2'")),
              1)
        << "a paired installation drops the link too";
    for (const char* id : {"r-pending", "r-snoozed", "r-fired"}) {
        EXPECT_EQ(column(QStringLiteral("reminders"), QStringLiteral("property_id"), QString::fromLatin1(id)),
                  text("B"))
            << id;
        EXPECT_EQ(column(QStringLiteral("reminders"), QStringLiteral("updated_at"), QString::fromLatin1(id)),
                  SqlValue(kMoveTime));
    }
    for (const char* id : {"r-done", "r-gone", "r-other"})
        EXPECT_EQ(column(QStringLiteral("reminders"), QStringLiteral("property_id"), QString::fromLatin1(id)),
                  text("A"))
            << id;
}

TEST_F(PropertyTransferTest, APlotTakesItsOwnPlantingsOfAnyStatus) {
    addPlanting(QStringLiteral("own"), text("A"), text("plotA"));
    addPlanting(QStringLiteral("archived"), text("A"), text("plotA"), QStringLiteral("archived"));
    addPlanting(QStringLiteral("linked"), text("A"), text("plotA2"));
    db().execute(
        QStringLiteral("INSERT INTO planting_zones (planting_id, zone_id) VALUES ('linked', 'plotA')"));
    db().execute(QStringLiteral("UPDATE zones SET irrigation_zone_id = 'drip' WHERE id = 'plotA'"));
    addReminder(QStringLiteral("r-plot"), QStringLiteral("zone"), QStringLiteral("plotA"),
                QStringLiteral("pending"));
    addReminder(QStringLiteral("r-own"), QStringLiteral("planting"), QStringLiteral("own"),
                QStringLiteral("pending"));
    addReminder(QStringLiteral("r-linked"), QStringLiteral("planting"), QStringLiteral("linked"),
                QStringLiteral("pending"));

    EXPECT_EQ(service().movePlot(QStringLiteral("plotA"), QStringLiteral("B")), PropertyMoveOutcome::moved);

    EXPECT_EQ(column(QStringLiteral("zones"), QStringLiteral("property_id"), QStringLiteral("plotA")),
              text("B"));
    EXPECT_TRUE(isNull(
        column(QStringLiteral("zones"), QStringLiteral("irrigation_zone_id"), QStringLiteral("plotA"))));
    for (const char* id : {"own", "archived"}) {
        EXPECT_EQ(column(QStringLiteral("plantings"), QStringLiteral("property_id"), QString::fromLatin1(id)),
                  text("B"))
            << id;
        EXPECT_EQ(column(QStringLiteral("plantings"), QStringLiteral("zone_id"), QString::fromLatin1(id)),
                  text("plotA"));
        EXPECT_EQ(column(QStringLiteral("plantings"), QStringLiteral("irrigation_zone_id"),
                         QString::fromLatin1(id)),
                  text("drip"));
    }
    EXPECT_EQ(column(QStringLiteral("plantings"), QStringLiteral("property_id"), QStringLiteral("linked")),
              text("A"));
    EXPECT_EQ(countWhere(QStringLiteral("planting_zones"), QStringLiteral("planting_id = 'linked'")), 1);
    EXPECT_EQ(column(QStringLiteral("reminders"), QStringLiteral("property_id"), QStringLiteral("r-plot")),
              text("B"));
    EXPECT_EQ(column(QStringLiteral("reminders"), QStringLiteral("property_id"), QStringLiteral("r-own")),
              text("B"));
    EXPECT_EQ(column(QStringLiteral("reminders"), QStringLiteral("property_id"), QStringLiteral("r-linked")),
              text("A"));
}

TEST_F(PropertyTransferTest, AHiveEndsItsOpenStayAndKeepsItsYard) {
    db().execute(QStringLiteral("INSERT INTO apiaries (id, name) VALUES ('yard', 'North yard')"));
    addHive(QStringLiteral("h1"), text("A"));
    db().execute(QStringLiteral("UPDATE hives SET zone_id = 'plotA', apiary_id = 'yard' WHERE id = 'h1'"));
    db().execute(
        QStringLiteral("INSERT INTO hive_location_periods (id, hive_id, started_at, ended_at) VALUES "
                       "('open', 'h1', ?, NULL), ('closed', 'h1', ?, ?)"),
        {std::int64_t{kNow - 5000}, std::int64_t{kNow - 9000}, std::int64_t{kNow - 8000}});
    addReminder(QStringLiteral("r-hive"), QStringLiteral("hive"), QStringLiteral("h1"),
                QStringLiteral("pending"));

    EXPECT_EQ(service().moveHive(QStringLiteral("h1"), QStringLiteral("B")), PropertyMoveOutcome::moved);

    EXPECT_EQ(column(QStringLiteral("hives"), QStringLiteral("property_id"), QStringLiteral("h1")),
              text("B"));
    EXPECT_TRUE(isNull(column(QStringLiteral("hives"), QStringLiteral("zone_id"), QStringLiteral("h1"))));
    EXPECT_EQ(column(QStringLiteral("hives"), QStringLiteral("apiary_id"), QStringLiteral("h1")),
              text("yard"));
    EXPECT_EQ(
        column(QStringLiteral("hive_location_periods"), QStringLiteral("ended_at"), QStringLiteral("open")),
        SqlValue(kMoveTime));
    EXPECT_EQ(
        column(QStringLiteral("hive_location_periods"), QStringLiteral("ended_at"), QStringLiteral("closed")),
        SqlValue(std::int64_t{kNow - 8000}));
    EXPECT_EQ(column(QStringLiteral("reminders"), QStringLiteral("property_id"), QStringLiteral("r-hive")),
              text("B"));
}

TEST_F(PropertyTransferTest, AnAnimalMovesWithItsReminders) {
    db().execute(
        QStringLiteral(
            "INSERT INTO livestock (id, kind, acquired_date, property_id) VALUES ('goat', 'goat', ?, 'A')"),
        {std::int64_t{kNow}});
    addReminder(QStringLiteral("r-goat"), QStringLiteral("livestock"), QStringLiteral("goat"),
                QStringLiteral("snoozed"));
    EXPECT_EQ(service().moveLivestock(QStringLiteral("goat"), QStringLiteral("B")),
              PropertyMoveOutcome::moved);
    EXPECT_EQ(column(QStringLiteral("livestock"), QStringLiteral("property_id"), QStringLiteral("goat")),
              text("B"));
    EXPECT_EQ(column(QStringLiteral("livestock"), QStringLiteral("updated_at"), QStringLiteral("goat")),
              SqlValue(kMoveTime));
    EXPECT_EQ(column(QStringLiteral("reminders"), QStringLiteral("property_id"), QStringLiteral("r-goat")),
              text("B"));
}

TEST_F(PropertyTransferTest, RefusesMissingAndArchivedPlacesAndSkipsTheSamePlace) {
    addPlanting(QStringLiteral("p1"), text("A"), text("plotA"));
    addPlanting(QStringLiteral("shared"), SqlValue{}, SqlValue{});
    struct Case {
        const char* what;
        QString planting, target;
        PropertyMoveOutcome expected;
        SqlValue propertyAfter;
    };
    const std::vector<Case> cases{
        {"archived place", QStringLiteral("p1"), QStringLiteral("C"),
         PropertyMoveOutcome::destinationArchived, text("A")},
        {"unknown place", QStringLiteral("p1"), QStringLiteral("nowhere"),
         PropertyMoveOutcome::destinationMissing, text("A")},
        {"same place", QStringLiteral("p1"), QStringLiteral("A"), PropertyMoveOutcome::alreadyThere,
         text("A")},
        {"no such planting", QStringLiteral("ghost"), QStringLiteral("B"), PropertyMoveOutcome::recordMissing,
         SqlValue{}},
        {"a planting of every place", QStringLiteral("shared"), QStringLiteral("A"),
         PropertyMoveOutcome::moved, text("A")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(service().movePlanting(c.planting, c.target), c.expected) << c.what;
        EXPECT_EQ(column(QStringLiteral("plantings"), QStringLiteral("property_id"), c.planting),
                  c.propertyAfter)
            << c.what;
    }
    // Nothing of the refused or skipped moves touched the planting's spot.
    EXPECT_EQ(column(QStringLiteral("plantings"), QStringLiteral("zone_id"), QStringLiteral("p1")),
              text("plotA"));
    EXPECT_EQ(column(QStringLiteral("plantings"), QStringLiteral("updated_at"), QStringLiteral("p1")),
              SqlValue(std::int64_t{kNow}));
    EXPECT_EQ(service().moveHive(QStringLiteral("h-none"), QStringLiteral("C")),
              PropertyMoveOutcome::destinationArchived);
}

TEST_F(PropertyTransferTest, AFailureRollsEveryWriteBack) {
    addPlanting(QStringLiteral("p1"), text("A"), text("plotA"));
    addReminder(QStringLiteral("r1"), QStringLiteral("planting"), QStringLiteral("p1"),
                QStringLiteral("pending"));
    // The last write of the move fails; the planting's own update before it must not stay.
    db().execute(QStringLiteral("CREATE TRIGGER refuse_reminders BEFORE UPDATE ON reminders "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_ANY_THROW(service().movePlanting(QStringLiteral("p1"), QStringLiteral("B")));
    EXPECT_EQ(column(QStringLiteral("plantings"), QStringLiteral("property_id"), QStringLiteral("p1")),
              text("A"));
    EXPECT_EQ(column(QStringLiteral("plantings"), QStringLiteral("zone_id"), QStringLiteral("p1")),
              text("plotA"));
}

TEST_F(PropertyTransferTest, OpenViewsHearOfEveryTableAMoveWrites) {
    addHive(QStringLiteral("h1"), text("A"));
    db().execute(QStringLiteral(
                     "INSERT INTO hive_location_periods (id, hive_id, started_at) VALUES ('open', 'h1', ?)"),
                 {std::int64_t{kNow}});
    addReminder(QStringLiteral("r1"), QStringLiteral("hive"), QStringLiteral("h1"),
                QStringLiteral("pending"));
    test::processEvents();
    std::map<QString, int> emissions;
    std::vector<std::shared_ptr<QueryStream<std::int64_t>>> streams;
    for (const char* table : {"hives", "hive_location_periods", "reminders"}) {
        const QString name = QString::fromLatin1(table);
        auto stream = db().watch<std::int64_t>({name}, [this, name] { return countWhere(name); });
        stream->listen([&emissions, name](const std::int64_t&) { ++emissions[name]; });
        streams.push_back(stream);
    }
    test::processEvents();
    emissions.clear();
    ASSERT_EQ(service().moveHive(QStringLiteral("h1"), QStringLiteral("B")), PropertyMoveOutcome::moved);
    test::processEvents();
    for (const char* table : {"hives", "hive_location_periods", "reminders"})
        EXPECT_EQ(emissions[QString::fromLatin1(table)], 1) << table;
}

} // namespace
} // namespace vd
