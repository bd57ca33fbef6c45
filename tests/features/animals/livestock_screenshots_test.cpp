// Pictures of the livestock screens for a person to look at: set VD_SCREENSHOTS to a folder and run
// this suite; without it the tests are skipped.
#include "features/animals/add_livestock_screen.h"
#include "features/animals/animals_screen.h"
#include "features/animals/edit_livestock_screen.h"
#include "features/animals/feeding_card.h"
#include "features/animals/livestock_breed_guide_screen.h"
#include "features/animals/livestock_detail_screen.h"
#include "features/animals/livestock_list_screen.h"
#include "features/animals/livestock_recommendation_card.h"
#include "features/animals/log_livestock_event_screen.h"
#include "features/animals/manage_diet_screen.h"

#include "data/repositories/active_property_repository.h"
#include "data/tables/breeding_records_table.h"
#include "data/tables/user_profile_table.h"
#include "l10n/localization_scope.h"
#include "platform/asset_folder.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"
#include "support/seed_loader_access.h"

#include <QDir>
#include <QTimer>
#include <QVBoxLayout>

namespace vd {
namespace {

using namespace vd::test;

class LivestockScreenshots : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        folder = screenshotFolder();
        if (folder.isEmpty())
            GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addProperty(db(), QStringLiteral("farm"), 10);
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
        addAnimal(db(),
                  {.id = "bella",
                   .propertyId = QStringLiteral("home"),
                   .name = QStringLiteral("Bella"),
                   .traitsJson = QStringLiteral(R"({"polled":true,"color":"Chamoisee","butterfatPct":4.2})"),
                   .earTag = QStringLiteral("US-112")});
        addAnimal(db(), {.id = "ewes",
                         .kind = LivestockKind::sheep,
                         .propertyId = QStringLiteral("home"),
                         .groupSize = 12,
                         .groupLabel = QStringLiteral("Ewes 2023")});
        addAnimal(db(), {.id = "hops",
                         .kind = LivestockKind::rabbit,
                         .name = QStringLiteral("Hops"),
                         .sex = LivestockSex::maleIntact});
        const QDateTime day(QDate(2026, 5, 18), QTime(8, 0));
        addAnimalEvent(db(), {.id = "e1",
                              .animal = "bella",
                              .type = LivestockEventType::milkLogged,
                              .at = day,
                              .value = 3,
                              .unit = QStringLiteral("qt")});
        addAnimalEvent(db(), {.id = "e2",
                              .animal = "bella",
                              .type = LivestockEventType::weighed,
                              .at = day.addDays(-30),
                              .value = 118,
                              .unit = QStringLiteral("lb")});
        addAnimalEvent(db(), {.id = "e3",
                              .animal = "bella",
                              .type = LivestockEventType::weighed,
                              .at = day,
                              .value = 124,
                              .unit = QStringLiteral("lb")});
        ScopedAssetRoot shipped(AssetFolder::sourceFolder());
        SeedLoaderTestAccess::seedLivestockBreeds(SeedLoader(db()));
        db().breedingRecords().insert(BreedingRecordsCompanion{.id = QStringLiteral("b1"),
                                                               .livestockId = QStringLiteral("bella"),
                                                               .exposureDate = day.addDays(-40)});
    }
    void shoot(const char* name, const std::function<QWidget*(QWidget*)>& make) {
        for (const ScreenshotLook& look : kScreenshotLooks) {
            LocalizationScope::install(QString::fromLatin1(look.language));
            QWidget window;
            window.setLayoutDirection(QString::fromLatin1(look.language) == "ar" ? Qt::RightToLeft
                                                                                 : Qt::LeftToRight);
            // A fixed window: content taller than it scrolls instead of growing the window.
            window.setFixedSize(look.width, 800);
            auto* layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(make(&window));
            window.show();
            QTest::qWait(800);
            ASSERT_TRUE(window.grab().save(QDir(folder).filePath(QString::fromLatin1(name) + "-" +
                                                                 QString::fromLatin1(look.suffix) + ".png")));
        }
        LocalizationScope::install(QStringLiteral("en"));
    }
    ScopedClock clock{QDateTime(QDate(2026, 5, 20), QTime(10, 0))};
    QString folder;
};

TEST_F(LivestockScreenshots, TheScreensAndForms) {
    auto* c = m_container.get();
    UserProfileData profile = db().userProfile().select().front();
    profile.hasOtherAnimals = true;
    shoot("animals-hub", [c, profile](QWidget* p) { return new AnimalsScreen(profile, c, p); });
    shoot("livestock-list",
          [c](QWidget* p) { return new LivestockListScreen(LivestockKind::goat, false, c, p); });
    shoot("livestock-all", [c](QWidget* p) { return new LivestockListScreen(std::nullopt, false, c, p); });
    shoot("livestock-detail",
          [c](QWidget* p) { return new LivestockDetailScreen(QStringLiteral("bella"), c, p); });
    shoot("livestock-add", [c](QWidget* p) { return new AddLivestockScreen(LivestockKind::rabbit, c, p); });
    shoot("livestock-edit", [this, c](QWidget* p) {
        return new EditLivestockScreen(*db().livestock().findById(QStringLiteral("bella")), c, p);
    });
    shoot("breed-guide", [c](QWidget* p) { return new LivestockBreedGuideScreen(std::nullopt, c, p); });
    shoot("livestock-feeding-card", [c](QWidget* p) {
        auto* box = new QWidget(p);
        auto* column = new QVBoxLayout(box);
        column->addWidget(new FeedingCard({.domain = FeedDomain::livestock,
                                           .targetId = QStringLiteral("bella"),
                                           .program = AnimalFeedingProgram::goatDairy,
                                           .planIsExplicit = false,
                                           .planOptions = livestockPrograms(LivestockKind::goat),
                                           .hasBirthDate = false},
                                          c, box));
        column->addStretch(1);
        return box;
    });
    shoot("livestock-diet", [c](QWidget* p) {
        return new ManageDietScreen(FeedDomain::livestock, QString(), LivestockKind::goat, c, p);
    });
    shoot("livestock-suggestions", [c](QWidget* p) {
        auto* guide = new LivestockBreedGuideScreen(std::nullopt, c, p);
        QTimer::singleShot(400, guide, [guide] {
            if (auto* card = guide->findChild<LivestockRecommendationCard*>())
                card->setCollapsed(false);
        });
        return guide;
    });
    shoot("breed-catalog",
          [c](QWidget* p) { return new LivestockBreedGuideScreen(QStringLiteral("goat"), c, p); });
    shoot("breed-detail", [this, c](QWidget* p) {
        const auto id =
            db().selectFirst(QStringLiteral("SELECT id FROM livestock_breeds WHERE name = 'Nubian'"))
                ->text(QStringLiteral("id"));
        return new LivestockBreedDetailScreen(id, c, p);
    });
    shoot("livestock-event", [c](QWidget* p) {
        auto* page = new LogLivestockEventScreen(QStringLiteral("bella"), LivestockKind::goat,
                                                 LivestockSex::female, std::nullopt, c, p);
        return page;
    });
    // A fibre goat for a metric profile: its yield, staple and fineness in metric units.
    db().execute(QStringLiteral("UPDATE user_profile SET units = 'metric'"));
    shoot("breed-detail-metric", [this, c](QWidget* p) {
        const auto id =
            db().selectFirst(QStringLiteral("SELECT id FROM livestock_breeds WHERE name = 'Angora'"))
                ->text(QStringLiteral("id"));
        return new LivestockBreedDetailScreen(id, c, p);
    });
}

} // namespace
} // namespace vd
