#include "data/services/properties/active_property_service.h"

#include "data/core_test_rows.h"
#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

class ActivePropertyServiceTest : public test::CoreServicesTest {
protected:
    void SetUp() override {
        CoreServicesTest::SetUp();
        addProperty(QStringLiteral("home"), kNow - 300);
        addProperty(QStringLiteral("farm"), kNow - 200);
        addProperty(QStringLiteral("old"), kNow - 100, QStringLiteral("archived"));
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
    }
    std::optional<QString> storedId() { return ActivePropertyRepository(db()).storedId(); }
    PropertySwitchReport switchTo(const QString& id) { return ActivePropertyService(db()).switchTo(id); }
};

TEST_F(ActivePropertyServiceTest, ASwitchStoresThePlaceAndIsReadBackFromTheFile) {
    const auto report = switchTo(QStringLiteral("farm"));
    EXPECT_TRUE(report.switched());
    EXPECT_TRUE(report.error.isEmpty());
    EXPECT_EQ(storedId(), QStringLiteral("farm"));
    // Another connection on the same file sees the committed choice.
    EXPECT_EQ(ActivePropertyRepository(*temp().another()).resolveReadOnly(), QStringLiteral("farm"));
}

TEST_F(ActivePropertyServiceTest, AGoneOrArchivedPlaceIsRefusedAndTheChoiceStays) {
    struct Case {
        const char* id;
        PropertySwitchOutcome outcome;
    };
    for (const Case& c : {Case{"nowhere", PropertySwitchOutcome::placeMissing},
                          Case{"old", PropertySwitchOutcome::placeArchived}}) {
        const auto report = switchTo(QString::fromLatin1(c.id));
        EXPECT_EQ(report.outcome, c.outcome) << c.id;
        EXPECT_FALSE(report.switched()) << c.id;
        EXPECT_FALSE(report.error.isEmpty()) << c.id;
        EXPECT_EQ(storedId(), QStringLiteral("home")) << c.id;
    }
}

TEST_F(ActivePropertyServiceTest, ARefusedWriteIsReportedNotThrownAndChangesNothing) {
    db().execute(QStringLiteral("CREATE TRIGGER refuse_choice BEFORE UPDATE ON kv_cache "
                                "WHEN NEW.\"key\" = 'location.activeProperty' "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    PropertySwitchReport report;
    EXPECT_NO_THROW(report = switchTo(QStringLiteral("farm")));
    EXPECT_EQ(report.outcome, PropertySwitchOutcome::failed);
    EXPECT_TRUE(report.error.contains(QLatin1String("disk full"))) << report.error.toStdString();
    EXPECT_EQ(storedId(), QStringLiteral("home"));
    // The failed transaction was rolled back: the next write goes through.
    db().execute(QStringLiteral("DROP TRIGGER refuse_choice"));
    EXPECT_TRUE(switchTo(QStringLiteral("farm")).switched());
}

} // namespace
} // namespace vd
