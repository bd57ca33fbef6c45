#include "features/animals/livestock_recommendation_card.h"

#include "data/repositories/active_property_repository.h"
#include "data/tables/livestock_breeds_table.h"
#include "data/tables/recommendation_prefs_table.h"
#include "platform/clock.h"
#include "shared/segmented_button.h"
#include "shared/toggle_switch.h"
#include "support/garden_rows.h"
#include "support/modal_driver.h"
#include "support/screen_window_test.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

class LivestockRecCard : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
    }
    void breed(const char* id, const char* kind, std::optional<QString> purpose,
               std::optional<QString> size) {
        db().livestockBreeds().insert(LivestockBreedsCompanion{.id = QString::fromLatin1(id),
                                                               .kind = QString::fromLatin1(kind),
                                                               .name = QString::fromLatin1(id),
                                                               .purpose = purpose,
                                                               .sizeClass = size});
    }
    LivestockRecommendationCard* showCard() {
        auto* page = new Page(QString());
        auto* card = new LivestockRecommendationCard(m_container.get(), page);
        page->setBody(card);
        showRoot(page);
        return card;
    }
    QStringList texts(QWidget* in, const QString& name) {
        QStringList out;
        for (auto* label : in->findChildren<QLabel*>(name))
            if (label->isVisibleTo(in))
                out << label->text();
        return out;
    }
};

TEST_F(LivestockRecCard, NoSuggestionTakesNoSpace) {
    auto* card = showCard();
    drainData();
    QCoreApplication::processEvents();
    EXPECT_TRUE(card->recommendations().empty());
    EXPECT_FALSE(card->isVisibleTo(card->parentWidget()));
}

TEST_F(LivestockRecCard, KindsWithTheirBreedsAndFallbackChips) {
    breed("Boer", "goat", QStringLiteral("meat"), QStringLiteral("large"));
    breed("Mammoth", "donkey", QStringLiteral("Draft"), QStringLiteral("large"));
    auto* card = showCard();
    ASSERT_TRUE(waitFor([&] { return card->recommendations().size() == 2; }));
    EXPECT_TRUE(card->isCollapsed());
    card->setCollapsed(false);
    QCoreApplication::processEvents();
    QStringList headlines;
    for (auto* b : card->findChildren<QPushButton*>(QStringLiteral("livestockRecHeadline")))
        headlines << b->text();
    EXPECT_TRUE(headlines.contains(QStringLiteral("Donkeys suit your garden")));
    EXPECT_TRUE(headlines.contains(QStringLiteral("Goats add meat to your garden")));
    EXPECT_TRUE(texts(card, QStringLiteral("livestockRecInfoChip")).contains(QStringLiteral("Meat")));

    RecResult tiny;
    tiny.candidate = RecCandidate{QStringLiteral("m"), QStringLiteral("M"), std::nullopt,
                                  LivestockBreedFacts{.sizeClass = QStringLiteral("miniature")}};
    EXPECT_EQ(livestockRecFallbackLabel(tiny), QStringLiteral("Miniature breed"));
    RecResult bare;
    bare.candidate =
        RecCandidate{QStringLiteral("b"), QStringLiteral("B"), std::nullopt, LivestockBreedFacts{}};
    EXPECT_FALSE(livestockRecFallbackLabel(bare));
}

TEST_F(LivestockRecCard, TheTuningSheetSavesOverExtraKeysOrKeepsItsChoices) {
    breed("Boer", "goat", QStringLiteral("meat"), QStringLiteral("large"));
    db().recommendationPrefs().insert(
        RecommendationPrefsCompanion{.domain = QStringLiteral("livestock"),
                                     .prefsJson = QStringLiteral(R"({"future":true})"),
                                     .updatedAt = Clock::now()});
    auto* card = showCard();
    ASSERT_TRUE(waitFor([&] { return !card->recommendations().empty(); }));
    // A failed save keeps the sheet open, with the choices, and says why.
    db().execute(QStringLiteral("CREATE TRIGGER refuse_prefs BEFORE UPDATE ON recommendation_prefs "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    QString error;
    bool kept = false;
    {
        ModalDriver driver([&](QWidget* sheet) {
            sheet->findChild<SegmentedButton*>(QStringLiteral("livestockPrefsPurpose"))->setCurrent(1);
            sheet->findChild<ToggleSwitch*>(QStringLiteral("livestockPrefsSmallholder"))->click();
            sheet->findChild<QPushButton*>(QStringLiteral("livestockPrefsSave"))->click();
            ASSERT_TRUE(waitFor([&] {
                return sheet->findChild<QLabel*>(QStringLiteral("livestockPrefsError"))->isVisible();
            }));
            error = sheet->findChild<QLabel*>(QStringLiteral("livestockPrefsError"))->text();
            kept =
                sheet->findChild<SegmentedButton*>(QStringLiteral("livestockPrefsPurpose"))->current() == 1 &&
                sheet->findChild<ToggleSwitch*>(QStringLiteral("livestockPrefsSmallholder"))->isChecked();
            sheet->findChild<QPushButton*>(QStringLiteral("livestockPrefsCancel"))->click();
        });
        card->tune();
        ASSERT_TRUE(waitFor([&] { return driver.fired() && !error.isEmpty(); }));
    }
    EXPECT_TRUE(error.startsWith(QStringLiteral("Couldn't save the preferences"))) << error.toStdString();
    EXPECT_TRUE(kept);
    db().execute(QStringLiteral("DROP TRIGGER refuse_prefs"));
    bool closed = false;
    {
        ModalDriver driver([&](QWidget* sheet) {
            sheet->findChild<SegmentedButton*>(QStringLiteral("livestockPrefsPurpose"))->setCurrent(1);
            sheet->findChild<QPushButton*>(QStringLiteral("livestockPrefsSave"))->click();
            closed = true;
        });
        card->tune();
        ASSERT_TRUE(waitFor([&] { return closed; }));
    }
    ASSERT_TRUE(waitFor([&] {
        return db().recommendationPrefs().all().front().prefsJson ==
               QStringLiteral(
                   R"({"future":true,"purpose":"dairy","wantHeritage":false,"smallholder":false})");
    }));
}

} // namespace
} // namespace vd
