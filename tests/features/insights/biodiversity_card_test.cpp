#include "data/tables/inat_sync_state_table.h"
#include "features/home/home_tab_pages.h"
#include "features/insights/biodiversity_card.h"
#include "features/insights/biodiversity_detail_screen.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/page.h"
#include "shared/providers/biodiversity_provider.h"
#include "shared/providers/insights_scope.h"

#include "data/services/inaturalist/inat_fakes.h"
#include "support/fake_plugins.h"
#include "support/garden_rows.h"
#include "support/screen_window_test.h"

#include <QPushButton>

namespace vd {
namespace {

const QDateTime kCardNow(QDate(2026, 6, 15), QTime(10, 0));

const AppLocalizations& bioT() {
    return AppLocalizations::ofOrTemplate();
}

TEST(BiodiversityTexts, BandsAndSyncLines) {
    const auto& t = bioT();
    struct Case {
        int score;
        QString band;
    };
    for (const Case& c : {Case{75, t.biodiversityBandThriving()}, Case{74, t.biodiversityBandStrong()},
                          Case{55, t.biodiversityBandStrong()}, Case{54, t.biodiversityBandActive()},
                          Case{35, t.biodiversityBandActive()}, Case{34, t.biodiversityBandStarting()},
                          Case{15, t.biodiversityBandStarting()}, Case{14, t.biodiversityBandJustStarted()}})
        EXPECT_EQ(biodiversityBand(t, c.score), c.band) << c.score;

    BiodiversityCardData d;
    EXPECT_EQ(biodiversitySyncLine(t, d), t.biodiversityNotSynced());
    d.lastSyncedAt = QDateTime(QDate(2026, 6, 14), QTime(9, 5));
    EXPECT_TRUE(biodiversitySyncLine(t, d).contains(QLatin1String("0 observations matched")));
    d.observationCount = 1;
    d.countyName = QStringLiteral("Hennepin");
    EXPECT_TRUE(biodiversitySyncLine(t, d).contains(QLatin1String("1 observation cached (Hennepin).")))
        << biodiversitySyncLine(t, d).toStdString();
    d.observationCount = 2;
    EXPECT_TRUE(biodiversitySyncLine(t, d).contains(QLatin1String("2 observations cached")));
    d.lastError = QStringLiteral("HTTP 500");
    EXPECT_EQ(biodiversitySyncLine(t, d), t.biodiversitySyncFailedInline(QStringLiteral("HTTP 500")));
}

TEST(BiodiversityBenchmarkBands, PositionsAndBands) {
    const auto& t = bioT();
    EXPECT_EQ(benchmarkReferences({7}), (std::array<int, 4>{7, 7, 7, 7}));
    EXPECT_EQ(benchmarkBand(t, 7, benchmarkReferences({7})), t.biodiversityTop1());
    EXPECT_EQ(benchmarkBand(t, 6, benchmarkReferences({7})), t.biodiversityBelowMedian());
    // 101 values 100 … 0 and 100 values 100 … 1: positions 1, 10, 25 and 50 of the sorted list.
    std::vector<int> hundredOne;
    for (int v = 0; v <= 100; ++v)
        hundredOne.push_back(v);
    EXPECT_EQ(benchmarkReferences(hundredOne), (std::array<int, 4>{99, 90, 75, 50}));
    std::vector<int> hundred;
    for (int v = 1; v <= 100; ++v)
        hundred.push_back(v);
    EXPECT_EQ(benchmarkReferences(hundred), (std::array<int, 4>{99, 90, 75, 50}));
    // Equal to the median and below the top 25 %.
    EXPECT_EQ(benchmarkBand(t, 50, benchmarkReferences(hundred)), t.biodiversityAboveMedian());
}

class BiodiversityCardTest : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        Clock::setFixed(kCardNow);
        ScreenWindowTest::SetUp();
        test::addGardenProfile(db(), {.latitude = 45.0, .longitude = -93.0});
        test::addProperty(db(), QStringLiteral("home"), 0, 45.0, -93.0);
    }
    void TearDown() override {
        ScreenWindowTest::TearDown();
        Clock::reset();
    }
    BiodiversityCard* open() {
        auto* card = new BiodiversityCard(m_container.get(), &m_window);
        card->resize(700, 500);
        card->show();
        return card;
    }
    test::FakePlatform m_platform;
    test::InatFakes m_fakes;
};

TEST_F(BiodiversityCardTest, PromptsThenAFailedSyncSaysWhy) {
    auto* card = open();
    ASSERT_TRUE(waitFor([&] { return card->text().contains(bioT().biodiversityNoUsername()); }));
    EXPECT_FALSE(card->syncButton());
    m_platform.preferences->strings[QStringLiteral("apikey.inaturalistUsername")] = QStringLiteral("ana");
    m_container->invalidate(biodiversityProvider);
    ASSERT_TRUE(waitFor([&] { return card->text().contains(bioT().biodiversityFirstSync()); }));
    ASSERT_TRUE(card->syncButton());

    m_fakes.json(QStringLiteral("/places/nearby"),
                 test::object(R"({"results":{"standard":[{"id":901,"admin_level":20,"name":"Hennepin"}]}})"));
    m_fakes.on(QStringLiteral("/observations"), {.status = 500});
    auto said = card->sync();
    ASSERT_TRUE(waitFor([&] { return said.isFinished(); }, 20000));
    EXPECT_TRUE(said.result().startsWith(QLatin1String("Sync failed: "))) << said.result().toStdString();
    EXPECT_EQ(snackText(), said.result());
    // The stored failure shows in the card (the prompt without a score, the status line with one).
    ASSERT_TRUE(waitFor([&] { return card->text().contains(QLatin1String("ync failed: ")); }));
}

// The user name is no secret: without a keyring the card still says what to do, and works once
// a name is set.
TEST_F(BiodiversityCardTest, WithoutAKeyringTheCardStillPromptsAndWorks) {
    m_platform.secrets->available = false;
    auto* card = open();
    ASSERT_TRUE(waitFor([&] { return card->text().contains(bioT().biodiversityNoUsername()); }))
        << card->text().toStdString();
    m_platform.preferences->strings[QStringLiteral("apikey.inaturalistUsername")] = QStringLiteral("ana");
    m_container->invalidate(biodiversityProvider);
    ASSERT_TRUE(waitFor([&] { return card->text().contains(bioT().biodiversityFirstSync()); }))
        << card->text().toStdString();
}

TEST_F(BiodiversityCardTest, FindNativePlantsOpensTheSuggestions) {
    HomeTabPages::ScopedForTesting pages;
    int opened = 0;
    HomeTabPages::mountPage(ShellPage::suggestNatives, [&] {
        ++opened;
        return new Page(QStringLiteral("Natives"));
    });
    m_platform.preferences->strings[QStringLiteral("apikey.inaturalistUsername")] = QStringLiteral("ana");
    db().inatSyncState().insert(InatSyncStateCompanion{.id = QStringLiteral("home"),
                                                       .propertyId = QStringLiteral("home"),
                                                       .lastSyncedAt = kCardNow.addDays(-1)});
    auto* card = open();
    QPushButton* natives = nullptr;
    ASSERT_TRUE(waitFor([&] {
        natives = card->findChild<QPushButton*>(QStringLiteral("biodiversityFindNatives"));
        return natives != nullptr;
    })) << card->text().toStdString();
    EXPECT_EQ(natives->text(), bioT().biodiversityFindNatives());
    natives->click();
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace vd
