/*
 * Checks how the region, locale, active-place and profile providers get their values, and what a
 * bulk data change does to them. The region and locale tables feed a fixed profile into a fresh
 * container. Tests that store rows write them through m_db and let the providers open the same
 * file through a GardenDatabase of their own. Those loads finish on other threads, so the tests
 * hold a subscription, pump the event loop until a condition is met and only then compare. The
 * device locale and the property time zone outlive a container, so the fixture resets both.
 */
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/region_rules.h"
#include "data/repositories/active_property_repository.h"
#include "support/temp_database.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace vd {
namespace {

// Data work and event delivery take turns, because a result handled by the event loop can queue
// more data work that a single round would miss. Each event pass is capped at 20 ms.
void settleAppProviders() {
    for (int i = 0; i < 4; ++i) {
        DataThread::drain();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Pumps the event loop until `done` holds; pool threads need time, not just a pass.
template <class F> bool waitForAppProviders(F done) {
    // Gives up after 500 rounds; with a 5 ms sleep in each, a condition that never holds costs at
    // least 2.5 s.
    for (int i = 0; i < 500 && !done(); ++i) {
        settleAppProviders();
        QThread::msleep(5);
    }
    // Asked once more after the loop, so a condition met in the last round still counts. `done`
    // therefore runs many times and must bear repeating.
    return done();
}

// Absent and empty are different inputs here: std::nullopt leaves a field unset, while QString()
// is a stored empty text.
UserProfileData profileWith(std::optional<QString> nameRegion, std::optional<QString> countryCode,
                            std::optional<QString> localeCode = std::nullopt) {
    UserProfileData p{};
    p.id = QStringLiteral("u1");
    p.nameRegion = std::move(nameRegion);
    p.countryCode = std::move(countryCode);
    p.localeCode = std::move(localeCode);
    return p;
}

class AppProvidersTest : public ::testing::Test {
protected:
    // GoogleTest runs this even after a failed ASSERT has ended the test early, so a changed
    // locale or zone does not leak into the next test.
    void TearDown() override {
        setDeviceLocaleNameForTesting(std::nullopt);
        PropertyTimeZone::clear();
    }
    // The profile is given as a ready value, so reads answer at once without a database or event
    // loop. An empty optional means that no profile exists, not that one is still loading.
    std::unique_ptr<ProviderContainer> containerWithProfile(std::optional<UserProfileData> profile) {
        return std::make_unique<ProviderContainer>(
            std::vector<ProviderOverride>{userProfileProvider.overrideWithValue(std::move(profile))});
    }
    // The path is captured by value because the factory runs later, when the provider is first
    // needed. The boot tasks are replaced by a finished result, so their own work does not run on
    // the file.
    std::unique_ptr<ProviderContainer> containerOnFile() {
        const QString path = m_db.path();
        return std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
            bootTasksProvider.overrideWithValue(Unit{})});
    }
    // The address is built from the name, so "New garden" is stored with "New garden road". A
    // missing zone is bound as NULL, not as empty text.
    void addPlace(const QString& id, const QString& name, qint64 createdAt,
                  const std::optional<QString>& zone = std::nullopt,
                  const QString& status = QStringLiteral("active")) {
        m_db.db().customStatement(
            QStringLiteral(
                "INSERT INTO properties (id, user_profile_id, name, status, created_at, latitude, longitude, "
                "address_text, time_zone_name) VALUES (?, 'u1', ?, ?, ?, 10, 20, ?, ?)"),
            {id, name, status, static_cast<std::int64_t>(createdAt), name + QStringLiteral(" road"),
             zone ? SqlValue(*zone) : SqlValue(std::monostate{})});
    }
    // The id matches the user_profile_id that addPlace writes. Region and locale are not given
    // here; a test that needs them updates the row.
    void addProfile() {
        m_db.db().execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('u1', 'Ana')"));
    }
    test::TempDatabase m_db;
};

// The order is profile region, profile country, device region, then US. Presence decides, not
// content: a stored empty region is returned although the country is AE. A device locale of my_BU
// yields BU, which is mapped to MM.
TEST_F(AppProvidersTest, NameRegionFallsFromTheProfileToTheDevice) {
    struct Case {
        const char* what;
        std::optional<UserProfileData> profile;
        std::optional<QString> deviceLocale;
        QString expected;
    };
    const std::vector<Case> cases{
        {"chosen region wins", profileWith(QStringLiteral("MX"), QStringLiteral("AE")),
         QStringLiteral("de_DE"), QStringLiteral("MX")},
        {"country when no region", profileWith(std::nullopt, QStringLiteral("AE")), QStringLiteral("de_DE"),
         QStringLiteral("AE")},
        {"a stored empty region is kept", profileWith(QString(), QStringLiteral("AE")),
         QStringLiteral("de_DE"), QString()},
        {"device region without either", profileWith(std::nullopt, std::nullopt), QStringLiteral("de_DE"),
         QStringLiteral("DE")},
        {"device locale without a country", profileWith(std::nullopt, std::nullopt), QStringLiteral("C"),
         QStringLiteral("US")},
        {"retired device code is mapped", std::nullopt, QStringLiteral("my_BU"), QStringLiteral("MM")},
        {"no profile at all", std::nullopt, QStringLiteral("fr_FR"), QStringLiteral("FR")},
    };
    for (const auto& c : cases) {
        // Set before the container exists, so that the first read already sees this case's locale;
        // a new container per case keeps earlier results out.
        setDeviceLocaleNameForTesting(c.deviceLocale);
        auto container = containerWithProfile(c.profile);
        EXPECT_EQ(container->read(nameRegionProvider), c.expected) << c.what;
    }
}

// Only the language is compared, so es_MX counts as Spanish. Empty or unrecognised codes give no
// locale at all instead of a default one.
TEST_F(AppProvidersTest, LocaleIsTheProfilesLanguageOrNone) {
    struct Case {
        std::optional<UserProfileData> profile;
        std::optional<QLocale::Language> expected;
    };
    const std::vector<Case> cases{
        {profileWith(std::nullopt, std::nullopt, QStringLiteral("fr")), QLocale::French},
        {profileWith(std::nullopt, std::nullopt, QStringLiteral("ar")), QLocale::Arabic},
        {profileWith(std::nullopt, std::nullopt, QStringLiteral("es_MX")), QLocale::Spanish},
        {profileWith(std::nullopt, std::nullopt), std::nullopt},
        {profileWith(std::nullopt, std::nullopt, QString()), std::nullopt},
        {profileWith(std::nullopt, std::nullopt, QStringLiteral("zz-not-a-language")), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto container = containerWithProfile(c.profile);
        const auto locale = container->read(localeProvider);
        // Must stop the test on a mismatch, since *c.expected is read below whenever a locale came
        // back.
        ASSERT_EQ(locale.has_value(), c.expected.has_value());
        if (locale) {
            EXPECT_EQ(locale->language(), *c.expected);
        }
    }
}

TEST_F(AppProvidersTest, RegionAndLocaleFollowARefreshedProfile) {
    addProfile();
    auto container = containerOnFile();
    // The C locale names no country, so the region starts from the last fallback, US.
    setDeviceLocaleNameForTesting(QStringLiteral("C"));
    auto keep = container->listen(nameRegionProvider, [](const QString&) {});
    ASSERT_TRUE(waitForAppProviders([&] { return container->read(userProfileProvider).hasValue(); }));
    EXPECT_EQ(container->read(nameRegionProvider), QStringLiteral("US"));

    m_db.db().execute(QStringLiteral("UPDATE user_profile SET name_region = 'IN', locale_code = 'es'"));
    // The row was changed through m_db's connection, and this reload is what the test relies on to
    // bring it into the container.
    container->refresh(userProfileProvider);
    ASSERT_TRUE(
        waitForAppProviders([&] { return container->read(nameRegionProvider) == QStringLiteral("IN"); }));
    // The region turning to IN shows that the updated row has loaded. The language comes from the
    // same row, so it needs no wait of its own.
    ASSERT_TRUE(container->read(localeProvider).has_value());
    EXPECT_EQ(container->read(localeProvider)->language(), QLocale::Spanish);
}

// Barn would sort between the other two names, so its absence shows the status filter at work.
TEST_F(AppProvidersTest, ActivePropertiesAreActiveOnlyByNameAndFollowTheTable) {
    addProfile();
    addPlace(QStringLiteral("p1"), QStringLiteral("Orchard"), 100);
    addPlace(QStringLiteral("p2"), QStringLiteral("Allotment"), 200);
    addPlace(QStringLiteral("p3"), QStringLiteral("Barn"), 300, std::nullopt, QStringLiteral("archived"));
    auto container = containerOnFile();
    std::vector<QStringList> seen;
    auto names = [](const std::vector<Property>& places) {
        QStringList out;
        for (const auto& p : places)
            out << p.name;
        return out;
    };
    auto subscription = container->listen(
        activePropertiesProvider,
        [&](const AsyncValue<std::vector<Property>>& v) {
            // A value may be present while a reload is still running; only settled lists are
            // recorded.
            if (v.hasValue() && !v.isLoading())
                seen.push_back(names(v.value()));
        },
        true);
    settleAppProviders();
    // Guards every later seen.back(), which is undefined on an empty vector.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), (QStringList{QStringLiteral("Allotment"), QStringLiteral("Orchard")}));

    // No refresh follows: the provider has to notice this write to the table by itself.
    m_db.db().customStatement(QStringLiteral("UPDATE properties SET status = 'archived' WHERE id = 'p2'"));
    ASSERT_TRUE(waitForAppProviders([&] { return seen.back() == QStringList{QStringLiteral("Orchard")}; }));
}

TEST_F(AppProvidersTest, BulkRefreshMovesToTheNewestActivePlaceAndItsTimeZone) {
    addProfile();
    addPlace(QStringLiteral("old"), QStringLiteral("Old farm"), 100, QStringLiteral("Asia/Dubai"));
    addPlace(QStringLiteral("mid"), QStringLiteral("Middle plot"), 200, QStringLiteral("America/Chicago"));
    addPlace(QStringLiteral("new"), QStringLiteral("New garden"), 300, QStringLiteral("Asia/Tokyo"));
    // Stored explicitly, so the first read must return this choice although two newer places are
    // active.
    ActivePropertyRepository(m_db.db()).store(QStringLiteral("old"));
    auto container = containerOnFile();
    auto keepId = container->listen(activePropertyIdProvider, [](const auto&) {});
    auto keepProfile = container->listen(userProfileProvider, [](const auto&) {});
    // The two load on their own pool threads: wait for both.
    ASSERT_TRUE(waitForAppProviders([&] {
        return container->read(userProfileProvider).hasValue() &&
               container->read(activePropertyIdProvider).hasValue();
    }));
    // There are two layers of optional: whether a value has loaded, and whether a place is chosen.
    // value_or flattens them, so lacking either one fails the comparison.
    EXPECT_EQ(container->read(activePropertyIdProvider).valueOrNull().value_or(std::nullopt),
              QStringLiteral("old"));
    EXPECT_FALSE(PropertyTimeZone::zone().has_value()) << "reading the place sets no zone";

    m_db.db().customStatement(QStringLiteral("UPDATE properties SET status = 'archived' WHERE id = 'old'"));
    // Archiving the stored place forces a new choice between mid (200) and new (300); the later
    // created_at wins. The future is awaited by pumping events, as a blocking wait would stop this
    // thread's event loop.
    auto done = refreshAfterBulkDataChange(*container);
    ASSERT_TRUE(waitForAppProviders([&] { return done.isFinished(); }));
    EXPECT_EQ(container->read(activePropertyIdProvider).value(), QStringLiteral("new"));
    const auto& profile = container->read(userProfileProvider).value();
    ASSERT_TRUE(profile.has_value());
    // The profile row was inserted without an address; this text is the chosen place's
    // address_text.
    EXPECT_EQ(profile->addressText, QStringLiteral("New garden road"));
    // Read through the other connection, which shows that the new choice was written to the file
    // and not just held in the container.
    EXPECT_EQ(ActivePropertyRepository(m_db.db()).storedId(), QStringLiteral("new"));
    ASSERT_TRUE(PropertyTimeZone::zone().has_value());
    EXPECT_EQ(PropertyTimeZone::zone()->id(), QByteArray("Asia/Tokyo"));

    // A place without a known zone: dates go back to the device's local time.
    m_db.db().customStatement(QStringLiteral("UPDATE properties SET time_zone_name = NULL WHERE id = 'new'"));
    // The place stays the same this time; only its zone is gone, and the refresh must clear the
    // Asia/Tokyo set by the previous one.
    done = refreshAfterBulkDataChange(*container);
    ASSERT_TRUE(waitForAppProviders([&] { return done.isFinished(); }));
    EXPECT_FALSE(PropertyTimeZone::zone().has_value());
}

TEST_F(AppProvidersTest, BulkRefreshReportsAFailingProfileToTheCaller) {
    const QString path = m_db.path();
    auto container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
        activePropertyIdProvider.overrideWithValue(std::nullopt), userProfileProvider.overrideWith([](Ref&) {
            return readyFuture(
                []() -> std::optional<UserProfileData> { throw std::runtime_error("locked"); });
        })});
    auto done = refreshAfterBulkDataChange(*container);
    ASSERT_TRUE(waitForAppProviders([&] { return done.isFinished(); }));
    // A failed future also counts as finished, so the wait above ends normally; waitForFinished
    // then rethrows the stored exception.
    EXPECT_THROW(done.waitForFinished(), std::runtime_error);
}

TEST_F(AppProvidersTest, AFileThatCannotBeOpenedFailsTheProfileAndLeavesTheZoneAlone) {
    // Set beforehand so that a wrongly cleared zone would show; with none set, cleared and
    // untouched would look alike.
    PropertyTimeZone::set(QStringLiteral("Asia/Tokyo"));
    // A plain file where the folder should be: nothing can be created below it.
    QFile blocker(m_db.folder() + QStringLiteral("/not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = blocker.fileName() + QStringLiteral("/garden.sqlite");
    ProviderContainer container(
        {databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
         bootTasksProvider.overrideWithValue(Unit{})});
    auto keep = container.listen(userProfileProvider, [](const auto&) {});
    // Waits for loading to end, not for a value, because the expected outcome is an error and
    // hasValue would never hold.
    ASSERT_TRUE(waitForAppProviders([&] { return !container.read(userProfileProvider).isLoading(); }));
    EXPECT_TRUE(container.read(userProfileProvider).hasError());
    EXPECT_FALSE(container.read(userProfileProvider).errorText().isEmpty());
    ASSERT_TRUE(PropertyTimeZone::zone().has_value());
    EXPECT_EQ(PropertyTimeZone::zone()->id(), QByteArray("Asia/Tokyo"));
}

} // namespace
} // namespace vd
