// Pictures of the planning-and-prep hub with its suggestions for a person to look at: set
// VD_SCREENSHOTS to a folder and run this suite; without it the tests are skipped.
#include "data/services/catalogue/seed_loader.h"
#include "features/home/home_test_support.h"
#include "features/planning/planning_and_prep_screen.h"
#include "platform/asset_folder.h"
#include "shared/recommendations/recommendation_card_view.h"
#include "support/garden_rows.h"
#include "support/screenshot_looks.h"

#include <QAbstractButton>
#include <QDir>

namespace vd {
namespace {

using namespace vd::test;

class PlanningScreenshots : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        folder = screenshotFolder();
        if (folder.isEmpty())
            GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
        addProfile();
        db().execute(QStringLiteral(
            "INSERT INTO properties (id, user_profile_id, name, status, kind, latitude, longitude, "
            "hardiness_zone, country_code, chill_hours_mean_annual, heat_days_mean_annual, "
            "climate_stats_computed_at) VALUES ('home', 'profile', 'Peach Lane', 'active', 'homestead', "
            "33.75, "
            "-84.39, '8a', 'US', 600, 60, 4102444800)"));
        ScopedAssetRoot root(AssetFolder::sourceFolder());
        SeedLoader(db()).seedIfEmpty();
        for (const char* crop : {"Tomato", "Okra"}) {
            const auto v =
                db().selectFirst(QStringLiteral("SELECT v.id AS id FROM varieties v JOIN crops c ON c.id "
                                                "= v.crop_id WHERE c.name = ? AND v.is_default = 1"),
                                 {QString::fromLatin1(crop)});
            addGardenPlanting(db(), {.id = QString::fromLatin1(crop),
                                     .varietyId = v->text(QStringLiteral("id")),
                                     .propertyId = QStringLiteral("home")});
        }
    }
    QString folder;
};

TEST_F(PlanningScreenshots, TheHubWithItsSuggestions) {
    ScopedAssetRoot root(AssetFolder::sourceFolder());
    for (const ScreenshotLook& look : kScreenshotLooks) {
        LocalizationScope::install(QString::fromLatin1(look.language));
        QWidget window;
        window.resize(look.width, 800);
        auto* page = new PlanningAndPrepScreen(&container(), &window);
        page->resize(look.width, 800);
        window.show();
        auto* view = page->findChild<RecommendationCardView*>();
        ASSERT_TRUE(settleUntil([&] { return !view->results().empty(); }));
        view->setCollapsed(false);
        settle(8);
        ASSERT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("planning-hub-") +
                                                             QString::fromLatin1(look.suffix) + ".png")));
    }
}

} // namespace
} // namespace vd
