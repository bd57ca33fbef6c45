// Pictures of the home shell for a person to look at: set VD_SCREENSHOTS to a folder and run this
// suite; without it the tests are skipped. A place with plants, weather and reminders, and an
// empty one; 1280 and 700 px wide, in English and in Arabic.
#include "features/home/home_screen.h"
#include "features/home/home_test_support.h"
#include "features/plants/plants_tab.h"
#include "features/tasks/reminders_screen.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "support/plant_rows.h"
#include "support/reminder_rows.h"
#include "support/screenshot_looks.h"

#include <QApplication>
#include <QDir>

namespace vd {
namespace {

using namespace vd::test;

using Look = ScreenshotLook;

class HomeScreenshots : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        folder = screenshotFolder();
        if (folder.isEmpty())
            GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
        Clock::setFixed(kNow);
        mountPlantScreens();
        HomeTabPages::mount(HomeTab::tasks, [](const UserProfileData&, QWidget* parent) {
            return new RemindersScreen(std::nullopt, false, nullptr, parent);
        });
    }
    void TearDown() override {
        Clock::reset();
        HomeFixture::TearDown();
    }
    qint64 now() const { return kNow.toSecsSinceEpoch(); }

    // Ana's place: bees and chickens, plants, a reading, a forecast, an alert and the day's tasks.
    void fillThePlace() {
        addPlace(db(), QStringLiteral("home"), QStringLiteral("Bracken Hollow"));
        db().execute(QStringLiteral("UPDATE user_profile SET has_bees = 1, has_chickens = 1"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantVariety(db(), QStringLiteral("sm"), QStringLiteral("tom"), QStringLiteral("San Marzano"));
        addPlantCrop(db(),
                     {.id = QStringLiteral("bas"), .name = QStringLiteral("Basil"), .use = PlantUse::herb});
        addPlantCrop(db(), {.id = QStringLiteral("app"),
                            .name = QStringLiteral("Apple"),
                            .use = PlantUse::fruit,
                            .perennial = true,
                            .habit = GrowthHabit::tree});
        addPlantRow(db(), {.id = QStringLiteral("p1"),
                           .varietyId = QStringLiteral("sm"),
                           .propertyId = QStringLiteral("home"),
                           .quantity = 6});
        addPlantRow(db(), {.id = QStringLiteral("p2"),
                           .varietyId = QStringLiteral("bas-unspec"),
                           .propertyId = QStringLiteral("home")});
        addPlantRow(db(), {.id = QStringLiteral("p3"),
                           .varietyId = QStringLiteral("app-unspec"),
                           .propertyId = QStringLiteral("home"),
                           .started = day(2019, 3, 1)});
        db().execute(
            QStringLiteral("INSERT INTO weather_samples (id, sampled_at, source, temp_f, humidity, wind_mph) "
                           "VALUES ('s1', ?, 'davis', 64.5, 71, 6)"),
            {now() - 600});
        db().execute(
            QStringLiteral(
                "INSERT INTO weather_alerts (id, event, severity, urgency, effective_at, expires_at, "
                "retrieved_at, headline) VALUES ('a1', 'Frost Advisory', 'Moderate', 'Expected', ?, ?, ?, "
                "'Frost advisory from 2 AM to 8 AM Thursday')"),
            {now(), now() + 86400, now()});
        addReminder(db(), {.id = QStringLiteral("r1"),
                           .title = QStringLiteral("Water the tomatoes"),
                           .scheduledFor = kNow.addSecs(-3600),
                           .propertyId = QStringLiteral("home")});
        addReminder(db(), {.id = QStringLiteral("r2"),
                           .title = QStringLiteral("Inspect the north hive"),
                           .scheduledFor = kNow.addSecs(5 * 3600),
                           .propertyId = QStringLiteral("home")});
        addReminder(db(), {.id = QStringLiteral("r3"),
                           .title = QStringLiteral("Collect eggs"),
                           .status = ReminderStatus::completed,
                           .scheduledFor = kNow.addSecs(-7200),
                           .completedAt = kNow.addSecs(-3000),
                           .propertyId = QStringLiteral("home")});
    }

    // The shell on `tab` in each look, built afresh so that it takes the look's language.
    void shoot(const QString& name, int tab) {
        for (const Look& look : kScreenshotLooks) {
            LocalizationScope::install(QString::fromLatin1(look.language));
            QWidget window;
            window.resize(look.width, 800);
            auto* home = new HomeScreen(profile(), &window, &container());
            home->resize(look.width, 800);
            window.show();
            settle();
            home->selectTab(tab);
            settle(40);
            ASSERT_TRUE(window.grab().save(QDir(folder).filePath(
                name + u'-' + QString::fromLatin1(look.suffix) + QStringLiteral(".png"))));
        }
    }

    const QDateTime kNow{QDate(2026, 5, 12), QTime(9, 30)};
    QString folder;
};

TEST_F(HomeScreenshots, APlaceWithPlantsAndTasks) {
    fillThePlace();
    shoot(QStringLiteral("home-dashboard"), 0);
    shoot(QStringLiteral("home-plants"), 1);
    shoot(QStringLiteral("home-hives"), 2);
    shoot(QStringLiteral("home-tasks"), 5);
}

TEST_F(HomeScreenshots, AnEmptyPlace) {
    addPlace(db(), QStringLiteral("home"), QStringLiteral("Home"));
    shoot(QStringLiteral("home-empty"), 0);
    shoot(QStringLiteral("home-empty-insights"), 2);
}

} // namespace
} // namespace vd
