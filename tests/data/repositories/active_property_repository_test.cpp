#include "data/core_test_rows.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/tables/kv_cache_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/user_profile_table.h"

using namespace vd;
using vd::test::CoreServicesTest;

namespace {

class ActivePropertyTest : public CoreServicesTest {
protected:
    std::optional<QString> storedChoice() {
        const auto v =
            scalar(QStringLiteral("SELECT value FROM kv_cache WHERE key = 'location.activeProperty'"));
        if (isNull(v))
            return std::nullopt;
        return std::get<QString>(v);
    }
};

struct PropertyRow {
    const char* id;
    std::int64_t createdAt;
    const char* status;
};

struct ResolutionCase {
    const char* name;
    std::vector<PropertyRow> properties;
    std::optional<QString> stored;
    std::optional<QString> expected;
    std::optional<QString> storedAfterWritingResolve;
};

} // namespace

TEST_F(ActivePropertyTest, ResolutionCases) {
    const QString A = QStringLiteral("A"), B = QStringLiteral("B"), C = QStringLiteral("C");
    const std::vector<ResolutionCase> cases = {
        {"nothing stored: newest active", {{"A", 100, "active"}, {"B", 200, "active"}}, std::nullopt, B, B},
        {"stored and active wins over newer", {{"A", 100, "active"}, {"B", 200, "active"}}, A, A, A},
        {"stored but archived", {{"A", 300, "archived"}, {"B", 200, "active"}}, A, B, B},
        {"stored but missing", {{"B", 200, "active"}}, QStringLiteral("gone"), B, B},
        {"no active property keeps the stored row", {{"A", 100, "archived"}}, A, std::nullopt, A},
        {"no property at all", {}, std::nullopt, std::nullopt, std::nullopt},
        {"same second: later rowid is newer",
         {{"C", 200, "active"}, {"A", 200, "active"}, {"B", 100, "active"}},
         std::nullopt,
         A,
         A},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM properties"));
        db().execute(QStringLiteral("DELETE FROM kv_cache"));
        for (const auto& p : c.properties)
            addProperty(QString::fromLatin1(p.id), p.createdAt, QString::fromLatin1(p.status));
        if (c.stored)
            ActivePropertyRepository(db()).store(*c.stored);

        EXPECT_EQ(ActivePropertyRepository(db()).resolveReadOnly(), c.expected);
        EXPECT_EQ(storedChoice(), c.stored) << "the read-only variant never writes";
        EXPECT_EQ(ActivePropertyRepository(db()).resolve(), c.expected);
        EXPECT_EQ(storedChoice(), c.storedAfterWritingResolve);
    }
}

TEST_F(ActivePropertyTest, StoredChoiceReadAndClear) {
    EXPECT_EQ(ActivePropertyRepository(db()).storedId(), std::nullopt);
    ActivePropertyRepository(db()).store(QStringLiteral("P"));
    EXPECT_EQ(ActivePropertyRepository(db()).storedId(), QStringLiteral("P"));
    EXPECT_EQ(std::get<std::int64_t>(scalar(QStringLiteral("SELECT updated_at FROM kv_cache WHERE key = ?"),
                                            {QStringLiteral("location.activeProperty")})),
              kNow);
    db().execute(QStringLiteral("UPDATE kv_cache SET value = '' WHERE key = 'location.activeProperty'"));
    EXPECT_EQ(ActivePropertyRepository(db()).storedId(), std::nullopt) << "an empty value reads as no choice";
    ActivePropertyRepository(db()).store(QStringLiteral("P"));
    ActivePropertyRepository(db()).store(QString());
    EXPECT_EQ(countWhere(QStringLiteral("kv_cache"), QStringLiteral("key = 'location.activeProperty'")), 0);
}

TEST_F(ActivePropertyTest, OwnedOrLegacyFilter) {
    addProperty(QStringLiteral("P"), 100);
    addProperty(QStringLiteral("Q"), 200);
    for (const auto& [id, owner] : std::vector<std::pair<const char*, SqlValue>>{
             {"p1", QStringLiteral("P")}, {"q1", QStringLiteral("Q")}, {"legacy", SqlValue{}}})
        db().execute(
            QStringLiteral("INSERT INTO weather_samples (id, sampled_at, property_id) VALUES (?, ?, ?)"),
            {QString::fromLatin1(id), kNow, owner});
    const auto ids = [&](const std::optional<QString>& property) {
        const auto f = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), property);
        QStringList out;
        for (const auto& r : db().select(QStringLiteral("SELECT id FROM weather_samples WHERE ") + f.sql +
                                             QStringLiteral(" ORDER BY id"),
                                         f.binds))
            out << r.text(QStringLiteral("id"));
        return out.join(u',').toStdString();
    };
    EXPECT_EQ(ids(QStringLiteral("P")), "legacy,p1");
    EXPECT_EQ(ids(QStringLiteral("Q")), "legacy,q1");
    EXPECT_EQ(ids(std::nullopt), "legacy");
}

TEST_F(ActivePropertyTest, LoadActiveProfileOverlaysThePlaceWithALatitude) {
    addProfile();
    db().execute(
        QStringLiteral("UPDATE user_profile SET address_text = 'Old road', latitude = 1.5, longitude = 2.5, "
                       "country_code = 'US', time_zone_name = 'America/Chicago', display_name = 'Sam'"));
    EXPECT_EQ(UserProfileRepository(db()).loadActiveLocationProfile()->addressText,
              QStringLiteral("Old road"))
        << "no property: profile as stored";

    addProperty(QStringLiteral("P"), 100);
    db().execute(QStringLiteral(
        "UPDATE properties SET address_text = 'Farm lane', country_code = 'AE', kind = 'farm'"));
    auto profile = UserProfileRepository(db()).loadActiveLocationProfile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->addressText, QStringLiteral("Old road"))
        << "a place without latitude is not laid over";
    EXPECT_EQ(profile->countryCode, QStringLiteral("US"));
    EXPECT_EQ(ActivePropertyRepository(db()).storedId(), QStringLiteral("P")) << "loading settles the choice";

    db().execute(QStringLiteral("UPDATE properties SET latitude = 24.4, longitude = 54.4"));
    profile = UserProfileRepository(db()).loadActiveLocationProfile();
    EXPECT_EQ(profile->addressText, QStringLiteral("Farm lane"));
    EXPECT_EQ(profile->latitude, 24.4);
    EXPECT_EQ(profile->countryCode, QStringLiteral("AE"));
    EXPECT_EQ(profile->timeZoneName, std::nullopt) << "the place's missing time zone wins";
    EXPECT_EQ(profile->kind, PropertyKind::farm);
    EXPECT_EQ(profile->displayName, QStringLiteral("Sam"));
    EXPECT_EQ(db().userProfile().all().front().addressText, QStringLiteral("Old road"))
        << "nothing written back";
}

TEST_F(ActivePropertyTest, LoadActiveProfileWithoutProfile) {
    EXPECT_FALSE(UserProfileRepository(db()).loadActiveLocationProfile());
}
