#include "shared/recommendations/recommendation_card_view.h"

#include "l10n/localization_scope.h"
#include "shared/recommendations/rec_why_chip.h"
#include "support/modal_driver.h"
#include "support/recorded_url_opens.h"
#include "support/visible_texts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vd {
namespace {

std::vector<RecResult> results(int n) {
    std::vector<RecResult> out;
    for (int i = 0; i < n; ++i)
        out.push_back(RecResult{RecCandidate{QStringLiteral("crop-%1").arg(i),
                                             QStringLiteral("Crop %1").arg(i),
                                             i == 0 ? std::optional<QString>("Notes") : std::nullopt,
                                             {}},
                                double(n - i),
                                {}});
    return out;
}

class RecommendationCardViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(1280, 800);
        new QVBoxLayout(&window);
        view = new RecommendationCardView([this] { ++tunes; },
                                          [this](const RecResult& r) { opened << r.candidate.id; },
                                          [this](const RecResult& r) { wished << r.candidate.id; }, &window);
        window.layout()->addWidget(view);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QList<QWidget*> rows() const {
        QList<QWidget*> out;
        for (auto* w : view->findChildren<QWidget*>())
            if (w->objectName().startsWith(QLatin1String("recRow_")))
                out << w;
        return out;
    }
    QAbstractButton* more() const { return view->findChild<QAbstractButton*>("recommendationShowMore"); }

    QWidget window;
    RecommendationCardView* view = nullptr;
    int tunes = 0;
    QStringList opened, wished;
};

TEST_F(RecommendationCardViewTest, StartsCollapsedShowsThreeThenAll) {
    view->setResults(results(10));
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->isCollapsed());
    EXPECT_FALSE(rows().first()->isVisible());
    view->findChild<QAbstractButton*>("recommendationExpand")->click();
    EXPECT_EQ(view->findChild<QAbstractButton*>("recommendationExpand")->toolTip(), "Collapse");
    EXPECT_EQ(rows().size(), 3);
    EXPECT_EQ(more()->text(), "Show more (7)");
    more()->click();
    EXPECT_EQ(rows().size(), 10);
    EXPECT_EQ(more()->text(), "Show fewer");
}

TEST_F(RecommendationCardViewTest, ThreeResultsHaveNoShowMoreAndNoneShowNothing) {
    view->setResults(results(3));
    view->setCollapsed(false);
    EXPECT_FALSE(more()->isVisible());
    view->setResults({});
    EXPECT_FALSE(view->isVisible());
}

TEST_F(RecommendationCardViewTest, RowActionsAndChips) {
    auto list = results(2);
    list[1].signals = {
        RecSignal{"Edible", 1, 30, RecSourced{"plant_use", "catalog classification", {}}, true},
        RecSignal{"Adds a tree fruit", 1, 5, RecHeuristic{"no tree fruit yet"}, true}};
    view->setResults(list);
    view->setCollapsed(false);
    const auto all = rows();
    ASSERT_EQ(all.size(), 2);
    EXPECT_TRUE(all[0]->findChild<QLabel*>("recSubtitle"));
    EXPECT_FALSE(all[0]->findChild<QWidget*>("recChips")) << "no chip row without chips";
    QStringList chips;
    for (auto* chip : all[1]->findChildren<RecWhyChip*>())
        chips << chip->text();
    EXPECT_EQ(chips, (QStringList{"Edible", "≈ Adds a tree fruit"}));
    all[1]->findChild<QAbstractButton*>("recOpen")->click();
    all[1]->findChild<QAbstractButton*>("recWishlist")->click();
    view->findChild<QAbstractButton*>("recommendationTune")->click();
    EXPECT_EQ(opened, QStringList{"crop-1"});
    EXPECT_EQ(wished, QStringList{"crop-1"});
    EXPECT_EQ(tunes, 1);
}

// The heart shows whether a result is on the wishlist: filled once it is, and a second click
// takes it off again.
TEST_F(RecommendationCardViewTest, TheHeartFillsForAWishlistedResultAndEmptiesAgain) {
    QSet<QString> wishlist;
    delete view;
    view = new RecommendationCardView(
        {}, {},
        [&](const RecResult& r) {
            if (!wishlist.remove(r.candidate.id))
                wishlist.insert(r.candidate.id);
            view->refreshHearts();
        },
        &window);
    window.layout()->addWidget(view);
    view->setWishlisted([&](const RecResult& r) { return wishlist.contains(r.candidate.id); });
    view->setResults(results(2));
    view->setCollapsed(false);
    const auto heartOf = [&](int row) { return rows()[row]->findChild<QAbstractButton*>("recWishlist"); };
    EXPECT_EQ(heartOf(0)->property("iconName").toString(), "favorite_border");
    EXPECT_EQ(heartOf(0)->toolTip(), "Add to wishlist");
    heartOf(0)->click();
    EXPECT_EQ(heartOf(0)->property("iconName").toString(), "favorite");
    EXPECT_EQ(heartOf(0)->toolTip(), "Remove from wishlist");
    EXPECT_EQ(heartOf(1)->property("iconName").toString(), "favorite_border");
    heartOf(0)->click();
    EXPECT_TRUE(wishlist.isEmpty());
    EXPECT_EQ(heartOf(0)->property("iconName").toString(), "favorite_border");
    // Rows built again keep what the wishlist says.
    wishlist.insert(QStringLiteral("crop-1"));
    view->setResults(results(2));
    EXPECT_EQ(heartOf(1)->property("iconName").toString(), "favorite");
}

TEST_F(RecommendationCardViewTest, ProvenanceOpensOnlyWebSources) {
    test::RecordedUrlOpens urls;
    const auto viewSourceShown = [&](const RecSignal& signal, bool click) {
        bool shown = false;
        test::ModalDriver driver([&](QWidget* modal) {
            auto* source = modal->findChild<QAbstractButton*>("recViewSource");
            shown = source != nullptr;
            if (source && click)
                source->click();
            modal->findChild<QAbstractButton*>("recProvenanceClose")->click();
        });
        RecWhyChip::showProvenance(&window, signal);
        EXPECT_TRUE(driver.fired());
        return shown;
    };
    EXPECT_TRUE(viewSourceShown(
        RecSignal{"Zone 7b hardy", 1, 10,
                  RecSourced{"hardiness_zone_min", "NC State", "https://example.org/x"}, true},
        true));
    EXPECT_FALSE(
        viewSourceShown(RecSignal{"Zone 7b hardy", 1, 10,
                                  RecSourced{"hardiness_zone_min", "NC State", "file:///etc/passwd"}, true},
                        true));
    EXPECT_FALSE(viewSourceShown(RecSignal{"Gap", 1, 5, RecHeuristic{"a guess"}, true}, true));
    ASSERT_EQ(urls.opened.size(), 1u);
    EXPECT_EQ(urls.opened[0].toString(), "https://example.org/x");

    QString estimate;
    test::ModalDriver driver([&](QWidget* modal) {
        estimate = modal->findChild<QLabel*>("recEstimate")->text();
        modal->findChild<QAbstractButton*>("recProvenanceClose")->click();
    });
    RecWhyChip::showProvenance(&window, RecSignal{"Gap", 1, 5, RecHeuristic{"a guess"}, true});
    EXPECT_EQ(estimate, "Estimate");
}

// The reasons are worded by the table in use: the same English in every table until one
// translates them, every placeholder filled, and the Arabic card laid out right to left.
TEST(RecommendationCardViewLanguages, ChipsReadInEveryLanguage) {
    auto list = results(1);
    list[0].signals = {
        RecSignal{RecMessage::edible, 1, 30,
                  RecSourced{"plant_use", RecMessage::sourceCatalogClassification, {}}},
        RecSignal{RecText(RecMessage::zoneHardy, {"6b"}), 1, 10,
                  RecSourced{"hardiness_zone_min", RecText(RecMessage::sourceWinterLows, {""}), {}}},
        RecSignal{RecText(RecMessage::addsPlantKind, {"tree", "fruit", "homestead"}), 1, 5,
                  RecHeuristic{RecText(RecMessage::noPlantKindYet, {"tree", "fruit", "homestead"})}},
        RecSignal{RecText(RecMessage::addsNutrient, {"vitamin_c_mg"}), 1, 5,
                  RecSourced{"nutrition", "USDA SR Legacy", {}}}};
    static const QRegularExpression unfilled(QStringLiteral("\\{\\s*[A-Za-z_]\\w*\\s*(\\}|,)|%L?[1-9]"));
    QStringList english;
    for (const char* language : {"en", "ar", "es", "fr"}) {
        SCOPED_TRACE(language);
        LocalizationScope::install(QString::fromLatin1(language));
        QWidget window;
        new QVBoxLayout(&window);
        auto* view = new RecommendationCardView([] {}, [](const RecResult&) {}, {}, &window);
        window.layout()->addWidget(view);
        view->setResults(list);
        view->setCollapsed(false);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(view->isRightToLeft(), QLatin1String(language) == QLatin1String("ar"));
        const QStringList texts = test::visibleTexts(view);
        for (const QString& text : texts)
            EXPECT_FALSE(unfilled.match(text).hasMatch()) << text.toStdString();
        if (english.isEmpty()) {
            english = texts;
            EXPECT_TRUE(english.contains(QStringLiteral("≈ Adds a tree fruit to your homestead")))
                << english.join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(english.contains(QStringLiteral("Adds vitamin C to your harvest")));
        } else {
            EXPECT_EQ(texts, english);
        }
    }
    LocalizationScope::clear();
}

} // namespace
} // namespace vd
