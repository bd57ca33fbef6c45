/*
 * Checks pest alerts and the weekly digest from their text rules up to the widgets. The plain
 * tests call the formatting and link functions directly, while the card and digest tests replace
 * providers with fixed values, so that what is shown depends only on the bundle or answer handed
 * in. The sync tests use the real providers instead: the card asks a local server, stores the
 * outcome in the database, and both the card and the biodiversity score must then read it back.
 * Widgets are children of the fixture's window, and their texts are checked after a wait because
 * values arrive asynchronously.
 */
#include "data/api/on_worker.h"
#include "features/home/home_services.h"
#include "features/home/pest_alerts_card.h"
#include "features/home/weekly_digest_screen.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "platform/url_launcher.h"
#include "shared/biological_product_tile.h"
#include "shared/providers/app_providers.h"

#include "data/services/inaturalist/inat_fakes.h"
#include "data/tables/inat_sync_state_table.h"
#include "shared/providers/biodiversity_provider.h"
#include "support/fake_plugins.h"
#include "support/garden_rows.h"
#include "support/plant_rows.h"
#include "support/planting_row.h"
#include "support/recorded_url_opens.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vd {
namespace {

// Expected texts taken from here follow the wording of the app. Literals are used where the test
// is about how a text is put together, such as counts, plurals and cut lists.
const AppLocalizations& pt() {
    return AppLocalizations::ofOrTemplate();
}

// Builds an alert that is complete enough to show: it has advice, a source link and a place. By
// default it has no crops and no yard sightings but three nearby, so a test states only what it is
// about.
PestAlert pestNamed(const QString& name, QStringList crops = {}, int yard = 0, int nearby = 3) {
    PestAlert a;
    a.pest.commonName = name;
    a.pest.severity = PestSeverity::high;
    a.pest.advice = QStringLiteral("Pick them off.");
    a.pest.sourceUrl = QStringLiteral("https://extension.example.org/pests");
    a.pest.sourceName = QStringLiteral("Extension");
    a.matchingCrops = std::move(crops);
    a.yardCount = yard;
    a.nearbyCount = nearby;
    a.placeName = QStringLiteral("Hennepin");
    return a;
}

TEST(PestAlertTexts, AgesSubtitlesAndTheOrganicClaim) {
    const auto& t = pt();
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0));
    // The age is cut down, not rounded: 59 minutes stay minutes, 60 become 1h, 23 hours 59 minutes
    // are still 23h, and 24 hours become 1d. Passing now in keeps the results independent of the
    // real clock.
    EXPECT_EQ(pestRelativeAsOf(t, now.addSecs(-59 * 60), now), QStringLiteral("59m ago"));
    EXPECT_EQ(pestRelativeAsOf(t, now.addSecs(-60 * 60), now), QStringLiteral("1h ago"));
    EXPECT_EQ(pestRelativeAsOf(t, now.addSecs(-(23 * 60 + 59) * 60), now), QStringLiteral("23h ago"));
    EXPECT_EQ(pestRelativeAsOf(t, now.addSecs(-24 * 3600), now), QStringLiteral("1d ago"));

    // Up to three crops are named in full. With four, the first three are followed by an ellipsis
    // and turnip is dropped.
    EXPECT_EQ(
        pestAlertSubtitle(t, pestNamed(QStringLiteral("Aphid"), {"kale", "cabbage", "broccoli", "turnip"})),
        QStringLiteral("Hits kale, cabbage, broccoli…"));
    EXPECT_EQ(pestAlertSubtitle(t, pestNamed(QStringLiteral("Aphid"), {"kale", "cabbage", "broccoli"})),
              QStringLiteral("Hits kale, cabbage, broccoli"));
    // A sighting in the yard changes the whole sentence: it leads with the count, in singular or
    // plural, and the crops move from "Hits" to "On your".
    EXPECT_EQ(pestAlertSubtitle(t, pestNamed(QStringLiteral("Aphid"), {"kale"}, 1)),
              QStringLiteral("Spotted 1 time in your yard (30d)  ·  On your kale"));
    EXPECT_EQ(pestAlertSubtitle(t, pestNamed(QStringLiteral("Aphid"), {"kale"}, 2)),
              QStringLiteral("Spotted 2 times in your yard (30d)  ·  On your kale"));
    // With no matching crop and nothing seen in the yard, the three nearby sightings do not appear
    // in the subtitle.
    EXPECT_EQ(pestAlertSubtitle(t, pestNamed(QStringLiteral("Aphid"))), t.pestNotOnTrackedCrop());

    PestAlertsBundle b;
    b.alerts = {pestNamed(QStringLiteral("Aphid"))};
    EXPECT_FALSE(pestEveryListedControlApproved(b)); // nothing listed: no claim
    BiocontrolEntry approved;
    approved.omriApproved = true;
    // Left at its defaults, an entry counts as not approved. One such entry beside an approved one
    // is enough to withdraw the claim for the whole bundle.
    BiocontrolEntry plain;
    b.biocontrols[QStringLiteral("Aphid")] = {approved};
    EXPECT_TRUE(pestEveryListedControlApproved(b));
    b.biocontrols[QStringLiteral("Aphid")] = {approved, plain};
    EXPECT_FALSE(pestEveryListedControlApproved(b));
}

// Notes each address and then reports failure, which lets a test tell an address the launcher
// turned down from one that never reached it.
class RefusingLauncher : public UrlLauncher {
public:
    bool open(const QUrl& url) override {
        asked.push_back(url);
        return false;
    }
    std::vector<QUrl> asked;
};

TEST(PestAlertLinks, OnlyWebAddressesOpen) {
    test::RecordedUrlOpens opens;
    EXPECT_FALSE(openPestSource(QStringLiteral("javascript:alert(1)")));
    EXPECT_FALSE(openPestSource(QStringLiteral("file:///etc/passwd")));
    // The two addresses were refused by their scheme before any launcher was asked, so nothing was
    // recorded.
    EXPECT_TRUE(opens.opened.empty());
    EXPECT_TRUE(openPestSource(QStringLiteral("https://extension.example.org/pests")));
    ASSERT_EQ(opens.opened.size(), 1u);
    test::FakePlatform platform;
    auto refusing = std::make_shared<RefusingLauncher>();
    // From here on the platform's launcher is the refusing one, and openPestSource must pass its
    // false on to the caller.
    platform.registry.add<UrlLauncher>(refusing);
    EXPECT_FALSE(openPestSource(QStringLiteral("https://extension.example.org/pests")));
    // One request was made, so the false above came from the launcher and not from the check of
    // the scheme.
    EXPECT_EQ(refusing->asked.size(), 1u);
}

class PestCardTest : public test::ScreenWindowTest {
protected:
    // Makes a card whose bundle is fixed and whose user profile is empty. Each call replaces the
    // container in m_own, so a test finishes with one card before it asks for the next. The result
    // of the wait is not checked: a card without its header is still returned, and the caller's
    // own expectations then fail.
    PestAlertsCard* cardFor(const PestAlertsBundle& bundle) {
        m_own = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            pestAlertsProvider.overrideWithValue(bundle),
            userProfileProvider.overrideWithValue(std::optional<UserProfileData>())});
        auto* card = new PestAlertsCard(m_own.get(), &m_window);
        card->resize(700, 600);
        card->show();
        waitFor([&] { return card->text().contains(QStringLiteral("PEST ALERTS")); }, 2000);
        test::drainData();
        QCoreApplication::processEvents();
        return card;
    }
    std::unique_ptr<ProviderContainer> m_own;
};

TEST_F(PestCardTest, EmptyCasesAndTheMoreLink) {
    const auto& t = pt();
    // A default bundle has no user name. The card then asks for one and offers no sync button,
    // because there is no account to read from.
    auto* none = cardFor({});
    EXPECT_TRUE(none->text().contains(t.pestNoUsername())) << none->text().toStdString();
    EXPECT_FALSE(none->findChild<QPushButton*>(QStringLiteral("pestSyncNow")));

    PestAlertsBundle waiting;
    // With a user name but no known county, the card says it is waiting and offers the sync that
    // can find the county.
    waiting.hasUsername = true;
    auto* county = cardFor(waiting);
    EXPECT_TRUE(county->text().contains(t.pestWaitingCounty()));
    EXPECT_TRUE(county->findChild<QPushButton*>(QStringLiteral("pestSyncNow")));

    PestAlertsBundle four;
    four.hasUsername = true;
    four.countyKnown = true;
    // Four alerts are the most that fit without a link to more. Only the first has yard sightings,
    // two of them, and that is enough for the note about the user's own yard.
    for (int i = 0; i < 4; ++i)
        four.alerts.push_back(pestNamed(QStringLiteral("Pest %1").arg(i), {"kale"}, i == 0 ? 2 : 0));
    auto* shown = cardFor(four);
    EXPECT_EQ(shown->findChildren<QWidget*>(QStringLiteral("pestAlertRow")).size(), 4);
    EXPECT_FALSE(shown->findChild<QPushButton*>(QStringLiteral("pestMore")));
    EXPECT_TRUE(shown->text().contains(QStringLiteral("PEST ALERTS — HENNEPIN")));
    EXPECT_TRUE(shown->text().contains(t.pestOwnYard()));
    // No listed control carries the approval: no organic claim.
    EXPECT_TRUE(shown->text().contains(t.pestOrganicPlainBanner()));
    // Offline without a cache: no freshness line.
    EXPECT_FALSE(shown->findChild<QLabel*>(QStringLiteral("pestFreshness")));

    // A fifth alert does not add a row: four stay visible and the link counts the rest, 5 - 4 = 1.
    four.alerts.push_back(pestNamed(QStringLiteral("Pest 5")));
    auto* five = cardFor(four);
    EXPECT_EQ(five->findChildren<QWidget*>(QStringLiteral("pestAlertRow")).size(), 4);
    if (auto* more = five->findChild<QPushButton*>(QStringLiteral("pestMore")))
        EXPECT_EQ(more->text(), QStringLiteral("+1 more — see weekly digest"));
    else
        ADD_FAILURE() << "no more link";
}

// An expanded alert lists each curated biocontrol as a product tile, and a link to a publisher's
// home page says it is general guidance rather than the pest's fact sheet.
TEST_F(PestCardTest, BiocontrolsAreProductTilesAndAGeneralSourceSaysSo) {
    PestAlertsBundle b;
    b.hasUsername = true;
    b.countyKnown = true;
    PestAlert aphid = pestNamed(QStringLiteral("Aphid"), {"kale"});
    // Only the aphid's source is general, so the two rows must word their links differently
    // although both name the same publisher.
    aphid.pest.sourceIsGeneral = true;
    PestAlert mite = pestNamed(QStringLiteral("Mite"), {"kale"});
    b.alerts = {aphid, mite};
    BiocontrolEntry soap;
    soap.commonName = QStringLiteral("Insecticidal soap");
    soap.application = QStringLiteral("Spray the undersides.");
    soap.omriApproved = true;
    BiocontrolEntry lacewing;
    lacewing.commonName = QStringLiteral("Green lacewing");
    // Biocontrols are found by the pest's common name, so this key has to match the alert's name
    // exactly. The mite has no entry and gets no tiles.
    b.biocontrols[QStringLiteral("Aphid")] = {soap, lacewing};
    auto* card = cardFor(b);
    const auto rows = card->findChildren<QWidget*>(QStringLiteral("pestAlertRow"));
    ASSERT_EQ(rows.size(), 2);
    // findChildren also returns hidden widgets, so the tiles can be checked without opening the
    // alert first.
    const auto tiles = rows[0]->findChildren<BiologicalProductTile*>();
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_TRUE(rows[1]->findChildren<BiologicalProductTile*>().isEmpty());
    // All label texts of the tiles are pooled, so the checks do not depend on which label holds
    // the product's name.
    QStringList names;
    for (auto* tile : tiles)
        for (auto* label : tile->findChildren<QLabel*>())
            names << label->text();
    EXPECT_TRUE(names.join(u'|').contains(QStringLiteral("Insecticidal soap")))
        << names.join(u'|').toStdString();
    EXPECT_TRUE(names.join(u'|').contains(QStringLiteral("Green lacewing")));
    auto* general = rows[0]->findChild<QPushButton*>(QStringLiteral("pestReadMore"));
    ASSERT_TRUE(general);
    EXPECT_EQ(general->text(), pt().generalGuidanceFrom(QStringLiteral("Extension")));
    auto* specific = rows[1]->findChild<QPushButton*>(QStringLiteral("pestReadMore"));
    ASSERT_TRUE(specific);
    EXPECT_EQ(specific->text(), pt().pestReadMoreOn(QStringLiteral("Extension")));
}

// Pictures of an expanded alert with its product tiles, for a person to look at: set
// VD_SCREENSHOTS to a folder; without it the test is skipped.
TEST_F(PestCardTest, Screenshots) {
    const QString folder = test::screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VD_SCREENSHOTS is not set";
    PestAlertsBundle b;
    b.hasUsername = true;
    b.countyKnown = true;
    PestAlert aphid = pestNamed(QStringLiteral("Aphid"), {"kale", "cabbage"}, 2);
    aphid.pest.sourceIsGeneral = true;
    b.alerts = {aphid, pestNamed(QStringLiteral("Cabbage looper"), {"kale"})};
    BiocontrolEntry soap;
    soap.commonName = QStringLiteral("Insecticidal soap");
    soap.scientificName = QStringLiteral("Potassium salts of fatty acids");
    soap.targets = QStringLiteral("Soft-bodied insects: aphids, whiteflies, mites.");
    soap.application = QStringLiteral("Spray the undersides of the leaves until wet.");
    soap.timing = QStringLiteral("At the first colonies; repeat every 5–7 days.");
    soap.omriApproved = true;
    BiocontrolEntry lacewing;
    lacewing.commonName = QStringLiteral("Green lacewing");
    lacewing.application = QStringLiteral("Release the larvae near the colonies.");
    b.biocontrols[QStringLiteral("Aphid")] = {soap, lacewing};
    for (const char* language : {"en", "ar"}) {
        // The language and the direction are set before the card is made, so that it is built with
        // the texts and layout it will be pictured in.
        LocalizationScope::install(QString::fromLatin1(language));
        m_window.setLayoutDirection(QLatin1String(language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
        auto* card = cardFor(b);
        // findChild returns the first match, which is the toggle of the aphid row, the one that
        // has product tiles to show.
        card->findChild<QToolButton*>(QStringLiteral("pestAlertToggle"))->click();
        for (int width : {1280, 700}) {
            card->resize(width, 800);
            card->adjustSize();
            // adjustSize may change the width, so the wanted width is set again together with the
            // height. heightForWidth gives -1 when the layout does not support it, and the size
            // hint then wins.
            card->resize(width, std::max(card->sizeHint().height(), card->heightForWidth(width)));
            QCoreApplication::processEvents();
            card->grab().save(QStringLiteral("%1/pest-card-%2-%3.png")
                                  .arg(folder, QString::fromLatin1(language))
                                  .arg(width));
        }
        // The card goes before the next round, because the next cardFor call replaces the
        // container this one was built on.
        delete card;
    }
    // The installed language outlives this test, and other tests compare English texts, so it is
    // put back.
    LocalizationScope::install(QStringLiteral("en"));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

// The card's sync over a real file and a local iNaturalist: it says how the run went (a failure
// stored in the sync state with its reason), the biodiversity score is read again and shows the
// stored state, and the pest alerts are read again: once a run found the county, the card asks for
// the county's counts. A run that failed leaves the county unknown, so the card still waits for it.
struct PestSyncCase {
    const char* name;
    bool pullRefused; // the user's own observations answer 500
};

// GoogleTest finds this through the argument's namespace. Without it, a failing case would be
// printed as the raw bytes of the struct instead of its name.
void PrintTo(const PestSyncCase& c, std::ostream* os) {
    *os << c.name;
}

class PestCardSyncTest : public test::ScreenWindowTest, public ::testing::WithParamInterface<PestSyncCase> {
protected:
    void SetUp() override {
        // The clock is fixed before the base class sets up, so that work done there already sees
        // the same time as the test.
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        ScreenWindowTest::SetUp();
        test::addGardenProfile(db(), {.latitude = 45.0, .longitude = -93.0});
        test::addProperty(db(), QStringLiteral("home"), 0, 45.0, -93.0);
        test::addPlantCrop(db(), {.id = QStringLiteral("tomato"), .name = QStringLiteral("Tomato")});
        test::addPlantRow(db(), {.id = QStringLiteral("p1"),
                                 .varietyId = QStringLiteral("tomato-unspec"),
                                 .propertyId = QStringLiteral("home")});
        // Without a stored user name the card would ask for one instead of waiting for the county,
        // and the test's first wait would run out.
        m_platform.preferences->strings[QStringLiteral("apikey.inaturalistUsername")] = QStringLiteral("ana");
    }
    void TearDown() override {
        // The card and the sync's worker go before the file and the container: a sync still
        // storing its failure must not outlive them.
        for (QWidget* child : m_window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (qobject_cast<PestAlertsCard*>(child))
                delete child;
        // The order matters: with the card gone no new sync can start from it, then running work
        // ends, then its results are drained, and only after that does the base class take down
        // what they use.
        workerPool()->waitForDone();
        test::drainData();
        ScreenWindowTest::TearDown();
        Clock::reset();
    }
    // Gives the sync state of the one property set up here, and is empty until a run has stored
    // something.
    std::optional<InatSyncStateData> stored() {
        return db().inatSyncState().findById(QStringLiteral("home"));
    }
    test::FakePlatform m_platform;
    test::InatFakes m_fakes;
};

TEST_P(PestCardSyncTest, AStoredFailureIsSaidAndBothCardsReload) {
    const bool refused = GetParam().pullRefused;
    // The county lookup succeeds in both cases, so a county still unknown after a refused run is
    // due to the failed run and not to a missing answer.
    m_fakes.json(QStringLiteral("/places/nearby"),
                 test::object(R"({"results":{"standard":[{"id":901,"admin_level":20,"name":"Hennepin"}]}})"));
    m_fakes.handle(QStringLiteral("/observations"), [refused](const test::LocalHttpServer::Request& r) {
        // A pest's count in the county, or the user's own observations.
        if (r.query.hasQueryItem(QStringLiteral("place_id")))
            return test::InatFakes::body(QJsonObject{{QStringLiteral("total_results"), 4}});
        // Requests with a place_id were answered above, so the refusal hits only the user's own
        // observations.
        if (refused)
            return test::LocalHttpServer::Route{.status = 500};
        return test::InatFakes::body(test::results({}));
    });
    // The card's own readings only change once values land, so the score is watched by its value.
    std::optional<BiodiversityCardData> biodiversity;
    auto watching = m_container->listen(
        biodiversityProvider,
        [&](const AsyncValue<BiodiversityCardData>& v) {
            // Values still marked as loading are skipped, so an old score shown during a reload is
            // not taken for the new one.
            if (v.hasValue() && !v.isLoading())
                biodiversity = v.value();
        },
        true);
    auto* card = new PestAlertsCard(m_container.get(), &m_window);
    card->show();
    ASSERT_TRUE(waitFor([&] { return card->text().contains(pt().pestWaitingCounty()); }, 20000));
    // Nothing is stored yet, so the state read after the sync must come from this run.
    ASSERT_FALSE(stored());
    auto said = card->sync();
    // The result is read only once the future has finished, and waitFor lets events be handled in
    // the meantime. The result is the same text the card shows in its snack bar.
    ASSERT_TRUE(waitFor([&] { return said.isFinished(); }, 20000));
    const auto state = stored();
    ASSERT_TRUE(state);
    EXPECT_EQ(snackText(), said.result());
    // Both the error and the time have to match the stored row, which shows that the score was
    // read again after the run. That happens on its own schedule, hence the wait.
    EXPECT_TRUE(waitFor(
        [&] {
            return biodiversity && biodiversity->lastError == state->lastError &&
                   biodiversity->lastSyncedAt == state->lastSyncedAt;
        },
        20000))
        << "the score does not show the stored run";
    // The server's 500 must travel all the way: into the stored error, and from there into the
    // message given to the user.
    if (refused) {
        ASSERT_TRUE(state->lastError);
        EXPECT_TRUE(state->lastError->contains(QLatin1String("500"))) << state->lastError->toStdString();
        EXPECT_EQ(said.result(), pt().pestSyncFailedWhy(*state->lastError));
        EXPECT_FALSE(state->countyPlaceId);
        EXPECT_TRUE(waitFor([&] { return card->text().contains(pt().pestWaitingCounty()); }, 20000));
    } else {
        EXPECT_EQ(said.result(), pt().pestSyncComplete());
        EXPECT_EQ(state->countyPlaceId, 901);
        ASSERT_TRUE(waitFor(
            [&] { return card->text().contains(pt().pestAlertsHeaderForPlace(QStringLiteral("HENNEPIN"))); },
            20000))
            << card->text().toStdString();
        // The header alone would prove only that the county's name is known. The request log shows
        // that the card went on to ask for counts with the id just found, 901.
        EXPECT_TRUE(m_fakes.asked().filter(QStringLiteral("place_id=901")).size() > 0);
    }
}

// The case names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Runs, PestCardSyncTest,
                         ::testing::Values(PestSyncCase{"pull_refused", true},
                                           PestSyncCase{"county_found", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The limit is inclusive: 60 characters still count as short, and 61 are long.
TEST(WeeklyDigestRules, LongDetails) {
    EXPECT_FALSE(digestDetailIsLong(QString(60, u'x')));
    EXPECT_TRUE(digestDetailIsLong(QString(61, u'x')));
}

class DigestScreenTest : public test::ScreenWindowTest {
protected:
    // Shows the screen with a fixed answer and waits for the summary line, which appears even when
    // the digest is empty. As with the pest card, each call replaces the container in m_own.
    WeeklyDigestScreen* screenFor(const WeekDigestAnswer& answer) {
        m_own = std::make_unique<ProviderContainer>(
            std::vector<ProviderOverride>{weeklyDigestProvider.overrideWithValue(answer)});
        auto* screen = new WeeklyDigestScreen(m_own.get(), &m_window);
        screen->resize(700, 700);
        screen->show();
        waitFor([&] { return screen->findChild<QLabel*>(QStringLiteral("digestSummary")) != nullptr; }, 2000);
        return screen;
    }
    // The detail may be left out; the entry then shows its title alone.
    static DigestEntry entry(DigestPriority p, const QString& title, const QString& detail = {}) {
        DigestEntry e;
        e.priority = p;
        e.iconName = QStringLiteral("spa");
        e.title = title;
        e.detail = detail;
        return e;
    }
    std::unique_ptr<ProviderContainer> m_own;
};

TEST_F(DigestScreenTest, HeadsUpOnlyEmptyAndAFailedPestLookUp) {
    WeekDigestAnswer heads;
    heads.digest.day = QDateTime(QDate(2026, 6, 15), QTime(0, 0));
    // The second detail is 61 characters, just over the limit for a short one, so the list covers
    // an entry with no detail and one with a long detail.
    heads.digest.entries = {entry(DigestPriority::headsUp, QStringLiteral("Sow beans")),
                            entry(DigestPriority::headsUp, QStringLiteral("Mulch"), QString(61, u'x'))};
    auto* screen = screenFor(heads);
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("digestSummary"))->text(),
              QStringLiteral("0 need attention · 0 this week · 2 heads up"));
    // Headings appear only for priorities that have entries, whereas the summary above also counts
    // the empty ones as 0.
    EXPECT_EQ(screen->sections(), QStringList{QStringLiteral("HEADS UP")});
    const auto cards = screen->findChildren<QWidget*>(QStringLiteral("digestEntry"));
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(screen->findChildren<QLabel*>(QStringLiteral("digestDetail")).size(),
              1); // an empty detail: title alone
    EXPECT_TRUE(screen->text().contains(QStringLiteral("Week of Jun 15")));

    WeekDigestAnswer empty;
    empty.digest.day = heads.digest.day;
    // The failed pest lookup is reported next to the empty state and does not replace it: the user
    // sees both that nothing is due and that the pests could not be checked.
    empty.pestFailure = QStringLiteral("no answer in time");
    auto* none = screenFor(empty);
    EXPECT_TRUE(none->sections().isEmpty());
    EXPECT_TRUE(none->findChild<QWidget*>(QStringLiteral("digestEmpty")));
    EXPECT_EQ(none->findChild<QLabel*>(QStringLiteral("digestSummary"))->text(),
              QStringLiteral("0 need attention · 0 this week · 0 heads up"));
    EXPECT_TRUE(none->findChild<QLabel*>(QStringLiteral("digestPestFailure")));
}

} // namespace
} // namespace vd
