#include "features/animals/breeds/poultry_recommendation_card.h"

#include "data/repositories/active_property_repository.h"
#include "data/tables/breeds_table.h"
#include "data/tables/recommendation_prefs_table.h"
#include "features/animals/breeds/breed_facet.h"
#include "features/animals/breeds/flock_planning_guide_screen.h"
#include "platform/clock.h"
#include "shared/recommendations/recommendation_card_view.h"
#include "support/garden_rows.h"
#include "support/modal_driver.h"
#include "support/screen_window_test.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

class PoultryRecCard : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db(), {.hasChickens = true});
        addProperty(db(), QStringLiteral("home"));
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
    }
    void layer(const char* id, int eggs, const char* kind = "chicken") {
        Breed b;
        b.id = QString::fromLatin1(id);
        b.name = QString::fromLatin1(id);
        b.kind = QString::fromLatin1(kind);
        if (eggs > 0)
            b.eggsPerYearMin = eggs;
        b.createdAt = b.updatedAt = QDateTime(QDate(2026, 5, 1), QTime(9, 0));
        db().breeds().insert(b.toCompanion());
    }
    PoultryRecommendationCard* showCard() {
        auto* page = new Page(QString());
        auto* card = new PoultryRecommendationCard(QStringLiteral("chicken"), 0, m_container.get(), page);
        page->setBody(card);
        showRoot(page);
        return card;
    }
    QString storedPrefs() {
        const auto rows = db().recommendationPrefs().all();
        return rows.empty() ? QString() : rows.front().prefsJson;
    }
};

TEST_F(PoultryRecCard, NoBreedOfTheKindOrNoReasonTakesNoSpace) {
    layer("Goose", 200, "goose");
    layer("Plain", 0);
    auto* card = showCard();
    drainData();
    QCoreApplication::processEvents();
    EXPECT_TRUE(card->results().empty());
    EXPECT_FALSE(card->isVisibleTo(card->parentWidget()));
}

TEST_F(PoultryRecCard, RanksTheKindOnTheGuideAndStartsCollapsed) {
    for (const char* id : {"Leghorn", "Sussex", "Ancona", "Minorca"})
        layer(id, 220);
    layer("Embden", 200, "goose");
    auto* guide = new FlockPlanningGuideScreen(m_container.get());
    showRoot(guide);
    auto* card = guide->findChild<PoultryRecommendationCard*>();
    ASSERT_TRUE(card);
    ASSERT_TRUE(waitFor([&] { return card->results().size() == 4u; }));
    EXPECT_TRUE(card->isVisibleTo(guide));
    EXPECT_TRUE(card->view()->isCollapsed());
    for (const RecResult& r : card->results())
        EXPECT_NE(r.candidate.id, QStringLiteral("Embden"));
}

TEST_F(PoultryRecCard, AFailedSaveKeepsTheSheetAndSaysWhyASaveKeepsExtrasAndRanksAgain) {
    layer("Leghorn", 220);
    db().recommendationPrefs().insert(
        RecommendationPrefsCompanion{.domain = QStringLiteral("poultry"),
                                     .prefsJson = QStringLiteral(R"({"future":true})"),
                                     .updatedAt = Clock::now()});
    auto* card = showCard();
    ASSERT_TRUE(waitFor([&] { return !card->results().empty(); }));
    db().execute(QStringLiteral("CREATE TRIGGER refuse_poultry_prefs BEFORE UPDATE ON recommendation_prefs "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    QString error;
    bool kept = false;
    {
        ModalDriver driver([&](QWidget* sheet) {
            auto* purpose = sheet->findChild<BreedFacet*>(QStringLiteral("poultryPrefsPurpose"));
            purpose->chip(3)->click();
            auto* calm = sheet->findChild<BreedSwitchRow*>(QStringLiteral("poultryPrefsCalm"));
            calm->toggle()->click();
            sheet->findChild<QPushButton*>(QStringLiteral("poultryPrefsSave"))->click();
            auto* message = sheet->findChild<QLabel*>(QStringLiteral("poultryPrefsError"));
            ASSERT_TRUE(waitFor([&] { return message->isVisible(); }));
            error = message->text();
            kept = purpose->current() == 3 && calm->isChecked() &&
                   sheet->findChild<QPushButton*>(QStringLiteral("poultryPrefsSave"))->isEnabled();
            sheet->findChild<QPushButton*>(QStringLiteral("poultryPrefsCancel"))->click();
        });
        card->tune();
        ASSERT_TRUE(waitFor([&] { return driver.fired() && !error.isEmpty(); }));
    }
    EXPECT_TRUE(error.startsWith(QStringLiteral("Couldn't save the preferences"))) << error.toStdString();
    EXPECT_TRUE(kept);
    EXPECT_EQ(storedPrefs(), QStringLiteral(R"({"future":true})"));
    db().execute(QStringLiteral("DROP TRIGGER refuse_poultry_prefs"));

    // Unchanged choices still write the row; the stored extra key stays.
    layer("Ancona", 260);
    bool closed = false;
    {
        ModalDriver driver([&](QWidget* sheet) {
            sheet->findChild<QPushButton*>(QStringLiteral("poultryPrefsSave"))->click();
            closed = true;
        });
        card->tune();
        ASSERT_TRUE(waitFor([&] { return closed; }));
    }
    ASSERT_TRUE(waitFor([&] { return card->results().size() == 2u; })) << "ranked again after the save";
    EXPECT_TRUE(storedPrefs().startsWith(QStringLiteral(R"({"future":true,)")))
        << storedPrefs().toStdString();
    EXPECT_TRUE(storedPrefs().contains(QStringLiteral(R"("purpose":"any")"))) << storedPrefs().toStdString();
}

} // namespace
} // namespace vd
