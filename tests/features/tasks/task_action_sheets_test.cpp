// The sheets the watering and feeding reminders open from the Tasks screen: the rain-fed one lists
// the plants short of water this week, the stage-feeding one opens the fertiliser sheet with the
// stage's note.
#include "features/tasks/tasks_screen_fixture.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/irrigation/irrigation_test_weather.h"
#include "data/services/reminders/rule_engine.h"
#include "features/plants/care/log_fertilizer_sheet.h"
#include "features/tasks/reminder_actions.h"
#include "l10n/app_localizations.h"
#include "platform/asset_folder.h"
#include "shared/chores/watered_sheet.h"
#include "support/modal_driver.h"

#include <QCheckBox>
#include <QLabel>

namespace vd::test {
namespace {

class TaskActionSheetsTest : public TasksScreenTest {
protected:
    void SetUp() override {
        TasksScreenTest::SetUp();
        db().execute(QStringLiteral("UPDATE user_profile SET latitude = 45.5, longitude = -122.6"));
        db().execute(QStringLiteral("UPDATE properties SET latitude = 45.5, longitude = -122.6"));
        addPlantCrop(db(), {.id = QStringLiteral("lettuce"), .name = QStringLiteral("Lettuce")});
        addPlantCrop(db(), {.id = QStringLiteral("strawberry"),
                            .name = QStringLiteral("Strawberry"),
                            .use = PlantUse::fruit,
                            .perennial = true});
        addPlantCrop(db(), {.id = QStringLiteral("tomato"), .name = QStringLiteral("Tomato")});
        db().varieties().update(VarietiesCompanion{.daysToMaturity = 80}, {});
    }
    void plant(const QString& id, const QString& cropId, const QString& where, int daysAgo = 60,
               std::optional<IrrigationType> watering = std::nullopt) {
        addPlantRow(db(), {.id = id,
                           .varietyId = cropId + QStringLiteral("-unspec"),
                           .propertyId = QStringLiteral("home"),
                           .started = propertyNow().addDays(-daysAgo),
                           .locationText = where});
        if (watering)
            db().plantings().update(PlantingsCompanion{.irrigationType = *watering},
                                    QStringLiteral("\"id\" = ?"), {id});
    }
    // Runs the reminder's action; the modal it opens is handed to `look` and then closed.
    std::optional<bool> runAction(const QString& reminderId, const std::function<void(QWidget*)>& look) {
        bool opened = false;
        ModalDriver driver([&](QWidget* modal) {
            opened = true;
            look(modal);
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        auto result = std::make_shared<std::optional<bool>>();
        auto task = [](QPointer<QWidget> ctx, ProviderContainer* c, Reminder r,
                       std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            *out = (co_await runReminderAction(ctx, c, r)).valueOr(false);
        };
        task(QPointer<QWidget>(screen), container.get(), *reminder(db(), reminderId), result);
        EXPECT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 5000)) << "the action did not end";
        EXPECT_TRUE(opened) << "no sheet opened";
        return *result;
    }

    IrrigationWeather weather;
};

// Two rain-fed plants with different needs and one on its own drip: the sheet ticks the two, the
// thirstier first; when the balance cannot be had (forecast down, nothing cached) it offers the
// whole garden.
TEST_F(TaskActionSheetsTest, ARainfedTaskListsThePlantsShortOfWaterLargestNeedFirst) {
    plant(QStringLiteral("s1"), QStringLiteral("strawberry"), QStringLiteral("Pot"));      // 0.85 of ET
    plant(QStringLiteral("l1"), QStringLiteral("lettuce"), QStringLiteral("Bed 2"));       // all of it
    plant(QStringLiteral("d1"), QStringLiteral("lettuce"), QStringLiteral("Drip row"), 60, // watered
          IrrigationType::drip);
    add({.id = QStringLiteral("dry"), .notes = QStringLiteral("[rainfed-2026-W19]"), .scheduledFor = kNow});
    openTasks();
    const auto& texts = AppLocalizations::ofOrTemplate();

    struct Case {
        const char* what;
        bool forecastUp;
        QStringList listed;
        QStringList labels;
        QString mainButton;
    };
    const Case cases[] = {
        {"a dry week",
         true,
         {QStringLiteral("l1"), QStringLiteral("s1")},
         {QStringLiteral("Lettuce · Bed 2"), QStringLiteral("Strawberry · Pot")},
         texts.wateredChecked()},
        {"no balance", false, {}, {}, texts.wateredEverything()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("DELETE FROM kv_cache WHERE key LIKE 'et\\_series\\_%' ESCAPE '\\'"));
        if (c.forecastUp)
            weather.series({{-1, {.etMm = 0.5 * kMmPerInch}}});
        else
            weather.forecastDown();
        QStringList ticked, labels;
        QString main;
        const auto worked = runAction(QStringLiteral("dry"), [&](QWidget* modal) {
            auto* sheet = modal->findChild<WateredSheet*>();
            ASSERT_TRUE(sheet);
            ticked = sheet->checked();
            for (auto* box : sheet->findChildren<QCheckBox*>())
                labels << box->accessibleName();
            main = sheet->findChild<QPushButton*>(QStringLiteral("wateredMainButton"))->text();
        });
        EXPECT_EQ(worked, false) << "closing the sheet logs nothing";
        EXPECT_EQ(ticked, c.listed);
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(main, c.mainButton);
    }
}

// The feed reminder a run makes for one tomato opens the plant screens' fertiliser sheet for that
// planting, its stage's note shown; a list of several plantings has no one stage to show.
TEST_F(TaskActionSheetsTest, AStageFeedingTaskOpensTheFertiliserSheetWithTheStagesNote) {
    ScopedAssetRoot assets(AssetFolder::sourceFolder()); // the feeding guide
    db().execute(QStringLiteral("UPDATE user_profile SET latitude = NULL, longitude = NULL"));
    db().execute(QStringLiteral("UPDATE properties SET latitude = NULL, longitude = NULL"));
    openTasks();

    // One reminder is kept up to date as the due plantings change.
    struct Case {
        const char* what;
        QStringList tomatoes;
    };
    const Case cases[] = {{"one planting", {QStringLiteral("t1")}},
                          {"two plantings", {QStringLiteral("t1"), QStringLiteral("t2")}},
                          {"one again", {QStringLiteral("t2")}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& id : {QStringLiteral("t1"), QStringLiteral("t2")}) {
            const bool wanted = c.tomatoes.contains(id);
            if (wanted && !db().plantings().findById(id))
                plant(id, QStringLiteral("tomato"), QStringLiteral("Bed ") + id, 45);
            else if (!wanted)
                db().plantings().deleteWhere(QStringLiteral("\"id\" = ?"), {id});
        }
        const bool one = c.tomatoes.size() == 1;
        RuleEngine(db(), *notifications).evaluate();
        const auto feeds = db().reminders().select(
            QStringLiteral("\"notes\" = '[feedstage-due]' AND \"status\" IN ('pending', 'fired')"));
        ASSERT_EQ(feeds.size(), 1u);
        const Reminder& feed = feeds.front();
        ASSERT_TRUE(feed.body);
        EXPECT_EQ(feed.targetId, one ? std::optional(c.tomatoes.front()) : std::nullopt);

        bool sheetFound = false;
        QString note;
        const auto worked = runAction(feed.id, [&](QWidget* modal) {
            auto* sheet = modal->findChild<LogFertilizerSheet*>();
            if (!sheet)
                sheet = qobject_cast<LogFertilizerSheet*>(modal);
            sheetFound = sheet != nullptr;
            if (!sheet)
                return;
            if (auto* label = sheet->findChild<QLabel*>(QStringLiteral("suggestionNote")))
                note = label->text();
        });
        EXPECT_TRUE(sheetFound);
        EXPECT_EQ(worked, false) << "nothing was logged";
        if (one) {
            EXPECT_TRUE(feed.body->startsWith(QStringLiteral("First fruit set: ")))
                << feed.body->toStdString();
            EXPECT_EQ(note, QStringLiteral("This stage suggests: ") +
                                feed.body->section(QStringLiteral("\n\n"), 0, 0));
        } else {
            EXPECT_TRUE(note.isEmpty()) << note.toStdString();
        }
    }
}

} // namespace
} // namespace vd::test
