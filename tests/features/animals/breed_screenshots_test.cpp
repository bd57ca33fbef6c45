// Pictures of the poultry breed screens and the pedigree for a person to look at: set
// VD_SCREENSHOTS to a folder and run this suite; without it the tests are skipped.
#include "features/animals/bird_detail_screen.h"
#include "features/animals/breeds/breed_catalog_screen.h"
#include "features/animals/breeds/breed_detail_screen.h"
#include "features/animals/breeds/breed_finder_screen.h"
#include "features/animals/breeds/breed_guide_entry.h"
#include "features/animals/breeds/flock_planning_guide_screen.h"
#include "features/animals/breeds/pedigree_screen.h"
#include "features/animals/livestock_detail_screen.h"

#include "data/tables/birds_table.h"
#include "l10n/localization_scope.h"
#include "platform/asset_folder.h"
#include "support/garden_rows.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"
#include "support/seed_loader_access.h"

#include <QDir>
#include <QVBoxLayout>

namespace vd {
namespace {

using namespace vd::test;

// Fixture for the picture tests. SetUp fills the database and fetches the target folder; shoot
// then reads that folder to save its files, so a test body needs nothing beyond a file name and a
// way to build the screen.
class BreedScreenshots : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        folder = screenshotFolder();
        // GTEST_SKIP returns from SetUp at this point, so no rows are written, and GoogleTest does
        // not run the test body.
        if (folder.isEmpty())
            GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
        addGardenProfile(db(), {.hasChickens = true});
        // Has to be a named object: a temporary would be destroyed at the end of its own
        // statement, before the seeding on the next line runs.
        ScopedAssetRoot shipped(AssetFolder::sourceFolder());
        SeedLoaderTestAccess::seedBreeds(SeedLoader(db()));
        // Must follow the seeding. Before it, this UPDATE would match no row and do nothing
        // without an error, and the breed detail picture of chicken-brahma would lack this source.
        db().execute(QStringLiteral("UPDATE breeds SET source_name = 'The hatchery', source_url = "
                                    "'https://hatchery.example/brahma' WHERE id = 'chicken-brahma'"));
        db().execute(QStringLiteral("INSERT INTO flocks (id, name) VALUES ('f', 'Layers')"));
        // Parents are inserted before the birds that refer to them: gf, then mum, dad, pip and
        // dot. Seen from pip this gives two parents, a grandfather on the mother's side and one
        // child. The row for dad has a leg band and no name, so the pedigree also has to label an
        // unnamed bird.
        for (const char* sql :
             {"INSERT INTO birds (id, flock_id, name, acquired_date) VALUES ('gf', 'f', "
              "'Old Tom', 0)",
              "INSERT INTO birds (id, flock_id, name, acquired_date, father_id) VALUES ('mum', "
              "'f', 'Mabel', 0, 'gf')",
              "INSERT INTO birds (id, flock_id, leg_band, acquired_date) VALUES ('dad', 'f', "
              "'B-12', 0)",
              "INSERT INTO birds (id, flock_id, name, acquired_date, mother_id, father_id) "
              "VALUES ('pip', 'f', 'Pip', 0, 'mum', 'dad')",
              "INSERT INTO birds (id, flock_id, name, acquired_date, mother_id) VALUES ('dot', "
              "'f', 'Dot', 0, 'pip')"})
            db().execute(QString::fromLatin1(sql));
    }
    // Takes a factory instead of a finished widget because a new screen is built for every look.
    // The window is its parent and deletes it at the end of the pass. Files are called
    // name-suffix.png, so two looks sharing a suffix would overwrite each other.
    void shoot(const char* name, const std::function<QWidget*(QWidget*)>& make) {
        for (const ScreenshotLook& look : kScreenshotLooks) {
            // Comes before make() so that text a screen fetches while it is being constructed is
            // already in this look's language.
            LocalizationScope::install(QString::fromLatin1(look.language));
            QWidget window;
            window.setLayoutDirection(QString::fromLatin1(look.language) == "ar" ? Qt::RightToLeft
                                                                                 : Qt::LeftToRight);
            window.resize(look.width, 800);
            auto* layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(make(&window));
            window.show();
            // Keeps the event loop running for a fixed 800 ms so loading and painting can happen
            // before the grab; no condition is checked.
            QTest::qWait(800);
            // A failed save ends this shoot call but not the test that called it, so the remaining
            // screens are still attempted.
            ASSERT_TRUE(window.grab().save(QDir(folder).filePath(QString::fromLatin1(name) + "-" +
                                                                 QString::fromLatin1(look.suffix) + ".png")));
        }
        LocalizationScope::install(QStringLiteral("en"));
    }
    QString folder;
};

TEST_F(BreedScreenshots, TheBreedScreensAndThePedigree) {
    auto* c = m_container.get();
    shoot("breed-planning-guide", [c](QWidget* p) { return new FlockPlanningGuideScreen(c, p); });
    shoot("breed-finder", [c](QWidget* p) { return new BreedFinderScreen(c, p); });
    shoot("breed-catalogue",
          [c](QWidget* p) { return new BreedCatalogScreen(QStringLiteral("chicken"), c, p); });
    shoot("breed-detail",
          [c](QWidget* p) { return new BreedDetailScreen(QStringLiteral("chicken-brahma"), c, p); });
    // The entry is a widget to be placed inside a page, so it gets a page of its own. The stretch
    // below it takes the spare height and keeps the entry at the top.
    shoot("breed-guide-entry", [c](QWidget* p) {
        auto* page = new Page(QString(), p);
        auto* body = new QWidget(page);
        auto* column = new QVBoxLayout(body);
        column->addWidget(new BreedGuideEntry(c, body));
        column->addStretch(1);
        page->setBody(body);
        return page;
    });
    // Relies on the pip row from SetUp, since the result is dereferenced unchecked. The lambda
    // holds a copy, so all looks draw the same bird.
    const Bird pip = *db().birds().findById(QStringLiteral("pip"));
    shoot("bird-pedigree", [c, pip](QWidget* p) { return new PedigreeScreen(pip, c, p); });
}

TEST_F(BreedScreenshots, TheBreedingCards) {
    auto* c = m_container.get();
    // Clears the father and stores a reason in its place while the mother stays mum, so one card
    // shows both a known and an unknown parent. This must run before the screen is built, because
    // the screen is given just the id.
    db().execute(QStringLiteral(
        "UPDATE birds SET breeding_traits_json = '{\"combType\":\"rose\",\"temperament\":4,"
        "\"weightLb\":6,\"heritage\":true}', father_id = NULL, father_unknown_reason = 'aiUnknown', "
        "acquired_date = 1600000000 WHERE id = 'pip'"));
    db().execute(QStringLiteral("INSERT INTO livestock (id, kind, name, acquired_date, sex, "
                                "mother_unknown_reason, breeding_traits_json) VALUES ('g', 'goat', "
                                "'Clover', 1600000000, 'female', 'purchasedAdult', '{\"polled\":false}')"));
    shoot("bird-breeding-card",
          [c](QWidget* p) { return new BirdDetailScreen(QStringLiteral("pip"), c, p); });
    shoot("livestock-breeding-card",
          [c](QWidget* p) { return new LivestockDetailScreen(QStringLiteral("g"), c, p); });
}

} // namespace
} // namespace vd
