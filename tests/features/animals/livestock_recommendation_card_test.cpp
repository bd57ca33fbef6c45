#include "features/animals/livestock_breed_guide_screen.h"
#include "features/animals/livestock_recommendation_card.h"

#include "data/repositories/active_property_repository.h"
#include "data/tables/livestock_breeds_table.h"
#include "data/tables/recommendation_prefs_table.h"
#include "platform/asset_folder.h"
#include "platform/clock.h"
#include "shared/segmented_button.h"
#include "shared/toggle_switch.h"
#include "support/garden_rows.h"
#include "support/modal_driver.h"
#include "support/screen_window_test.h"
#include "support/seed_loader_access.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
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

// Laid-out siblings that share pixels, named for the failure message.
QStringList overlappingSiblings(QWidget* root) {
    QStringList out;
    QList<QWidget*> parents{root};
    parents += root->findChildren<QWidget*>();
    for (QWidget* parent : parents) {
        QList<QWidget*> shown;
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisibleTo(root) && !w->isWindow())
                shown << w;
        for (int a = 0; a < shown.size(); ++a)
            for (int b = a + 1; b < shown.size(); ++b)
                if (const QRect both = shown[a]->geometry().intersected(shown[b]->geometry());
                    both.width() > 0 && both.height() > 0)
                    out << shown[a]->objectName() + QStringLiteral(" / ") + shown[b]->objectName();
    }
    return out;
}

// On the guide, in a window that stays 1280 × 800 (and 700 wide), the expanded card scrolls with
// the guide instead of being squeezed: its rows keep apart, and it comes before the kinds.
TEST_F(LivestockRecCard, OnTheGuideTheExpandedCardsRowsDoNotOverlap) {
    ScopedAssetRoot shipped(AssetFolder::sourceFolder());
    SeedLoaderTestAccess::seedLivestockBreeds(SeedLoader(db()));
    for (const int width : {1280, 700}) {
        SCOPED_TRACE(width);
        m_window.setFixedSize(width, 800);
        m_navigator->resize(m_window.size());
        auto* guide = showRoot(new LivestockBreedGuideScreen(std::nullopt, m_container.get()));
        LivestockRecommendationCard* card = nullptr;
        ASSERT_TRUE(waitFor([&] {
            card = guide->findChild<LivestockRecommendationCard*>();
            return card && !card->recommendations().empty() &&
                   guide->findChild<QPushButton*>(QStringLiteral("breedKind_goat"));
        }));
        card->setCollapsed(false);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(m_window.size(), QSize(width, 800));
        EXPECT_GE(card->findChildren<QWidget*>(QStringLiteral("livestockRecKind")).size(), 1);
        EXPECT_EQ(overlappingSiblings(card), QStringList());
        // Inside the guide's scrolling column, above the kind cards.
        bool scrolls = false;
        for (QWidget* w = card->parentWidget(); w && w != guide; w = w->parentWidget())
            scrolls = scrolls || qobject_cast<QScrollArea*>(w);
        EXPECT_TRUE(scrolls);
        auto* goat = guide->findChild<QPushButton*>(QStringLiteral("breedKind_goat"));
        EXPECT_LT(card->mapTo(guide, QPoint(0, 0)).y(), goat->mapTo(guide, QPoint(0, 0)).y());
        // Its wrapped rows take the height they need at the width it has.
        const int needed =
            card->hasHeightForWidth() ? card->heightForWidth(card->width()) : card->sizeHint().height();
        EXPECT_GE(card->height(), needed - 1) << "the card is not squeezed";
    }
}

} // namespace
} // namespace vd
