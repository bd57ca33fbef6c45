#include "features/plants/care/custom_schedule_editor_screen.h"

#include "data/services/fertilizer/custom_feeding_service.h"
#include "data/tables/custom_feeding_programs_table.h"
#include "platform/clock.h"
#include "shared/error_box.h"
#include "support/modal_driver.h"
#include "support/plant_rows.h"
#include "support/plant_screen_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kScheduleNow(QDate(2026, 6, 10), QTime(10, 0));

TEST(CustomScheduleEditorRules, WeeksAreWholeNumbersOrZeroAndTextIsTrimmed) {
    const std::pair<const char*, int> cases[] = {{"3", 3}, {" 4 ", 4}, {"2.5", 0},
                                                 {"", 0},  {"abc", 0}, {"-1", -1}};
    for (const auto& [text, weeks] : cases)
        EXPECT_EQ(CustomScheduleEditorScreen::weeksFromText(QLatin1String(text)), weeks) << text;
    const auto saved =
        CustomScheduleEditorScreen::trimmed({QStringLiteral("  Bloom "), 5, FeedingEmphasis::kLead,
                                             QStringLiteral(" 0-0-50 "), QStringLiteral(" go\n")});
    EXPECT_EQ(saved, (CustomFeedingStage{QStringLiteral("Bloom"), 5, FeedingEmphasis::kLead,
                                         QStringLiteral("0-0-50"), QStringLiteral("go")}));
}

class CustomScheduleEditorTest : public PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantCrop(db(), {.id = QStringLiteral("str"), .name = QStringLiteral("Strawberry")});
    }
    CustomScheduleEditorScreen* open(const char* cropId, FeedingArchetype archetype) {
        editor = new CustomScheduleEditorScreen(QLatin1String(cropId), archetype, container.get());
        navigator->push(editor);
        pumpUntil([&] { return !editor->isLoading() || !editor->findChild<ErrorBox*>()->text().isEmpty(); });
        return editor;
    }
    QPushButton* button(const char* name) const {
        return editor->findChild<QPushButton*>(QLatin1String(name));
    }
    std::optional<CustomFeedingProgram> stored(const char* cropId) {
        return CustomFeedingService(db()).forCrop(QLatin1String(cropId));
    }
    void typeIn(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    ScopedClock clock{kScheduleNow};
    QPointer<CustomScheduleEditorScreen> editor;
};

TEST_F(CustomScheduleEditorTest, ANewScheduleStartsFromTheProgrammeAndSavesWhatWasTyped) {
    open("tom", FeedingArchetype::fruitingSolanaceous);
    ASSERT_FALSE(editor->isLoading());
    EXPECT_FALSE(editor->isPerennial());
    EXPECT_EQ(editor->stages(), cloneArchetypeToCustom(FeedingArchetype::fruitingSolanaceous));
    EXPECT_FALSE(stored("tom")) << "nothing is stored before Save";
    ASSERT_EQ(editor->stages().size(), 3u);
    typeIn(editor->findChildren<QLineEdit*>(QStringLiteral("stageName"))[0],
           QStringLiteral("  Settling in "));
    typeIn(editor->findChildren<QLineEdit*>(QStringLiteral("stageWeeks"))[1], QStringLiteral("2.5"));
    button("addStage")->click();
    ASSERT_EQ(editor->stages().size(), 4u);
    EXPECT_EQ(editor->stages().back().start, 0) << "a new annual stage starts at planting";
    EXPECT_EQ(editor->stages().back().emphasis, FeedingEmphasis::balanced);
    button("saveSchedule")->click();
    pump();
    EXPECT_TRUE(editor.isNull() || navigator->top() != editor) << "Save closes the page";
    const auto program = stored("tom");
    ASSERT_TRUE(program);
    EXPECT_FALSE(program->isPerennial);
    const auto stages = decodeCustomStages(program->stagesJson);
    ASSERT_EQ(stages.size(), 4u);
    EXPECT_EQ(stages[0].label, QStringLiteral("Settling in"));
    EXPECT_EQ(stages[1].start, 0) << "2.5 weeks reads as 0";
}

TEST_F(CustomScheduleEditorTest, AStoredScheduleKeepsItsOwnTimingAndMayBeEmpty) {
    CustomFeedingService(db()).save(QStringLiteral("tom"), true,
                                    {{QStringLiteral("Spring"), 0, FeedingEmphasis::nLead, {}, {}}});
    open("tom", FeedingArchetype::fruitingSolanaceous);
    EXPECT_TRUE(editor->isPerennial()) << "the stored flag wins over the archetype's";
    auto* month = editor->findChild<QComboBox*>(QStringLiteral("stageMonth"));
    ASSERT_TRUE(month);
    EXPECT_EQ(month->currentIndex(), 0) << "start 0 shows as January";
    button("addStage")->click();
    EXPECT_EQ(editor->stages().back().start, 6) << "a new perennial stage starts this month";
    // Removing every stage stores an empty schedule.
    while (auto* remove = editor->findChild<QToolButton*>(QStringLiteral("removeStage"))) {
        remove->click();
        pump();
        if (editor->stages().empty())
            break;
    }
    button("saveSchedule")->click();
    pump();
    ASSERT_TRUE(stored("tom"));
    EXPECT_TRUE(decodeCustomStages(stored("tom")->stagesJson).empty());
    EXPECT_TRUE(stored("tom")->isPerennial);

    open("tom", FeedingArchetype::fruitingSolanaceous);
    EXPECT_TRUE(editor->stages().empty()) << "an empty schedule is not replaced by the programme";
}

TEST_F(CustomScheduleEditorTest, ResetAsksThenReloadsTheProgrammeWithoutSaving) {
    CustomFeedingService(db()).save(QStringLiteral("str"), true, {});
    open("str", FeedingArchetype::strawberry);
    ASSERT_TRUE(editor->stages().empty());
    for (const bool confirm : {false, true}) {
        ModalDriver driver([confirm](QWidget* modal) {
            modal->findChild<QPushButton*>(QLatin1String(confirm ? "confirmAccept" : "confirmCancel"))
                ->click();
        });
        editor->findChild<QToolButton*>(QStringLiteral("resetSchedule"))->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return driver.fired(); }, 3000));
        pump();
        EXPECT_EQ(editor->stages().empty(), !confirm);
    }
    EXPECT_EQ(editor->stages(), cloneArchetypeToCustom(FeedingArchetype::strawberry));
    EXPECT_TRUE(decodeCustomStages(stored("str")->stagesJson).empty()) << "nothing saved until Save";
}

TEST_F(CustomScheduleEditorTest, AFailedReadOffersRetryAndAFailedSaveKeepsTheEdits) {
    CustomFeedingService(db()).save(QStringLiteral("tom"), false, {});
    db().execute(
        QStringLiteral("UPDATE custom_feeding_programs SET stages_json = '{' WHERE crop_id = 'tom'"));
    open("tom", FeedingArchetype::fruitingSolanaceous);
    EXPECT_TRUE(editor->isLoading());
    EXPECT_EQ(editor->findChild<ErrorBox*>(QStringLiteral("scheduleLoadError"))->text(),
              QStringLiteral("Couldn't load this schedule. Please try again."));
    EXPECT_FALSE(button("saveSchedule")->isEnabled());
    db().execute(
        QStringLiteral("UPDATE custom_feeding_programs SET stages_json = '[]' WHERE crop_id = 'tom'"));
    button("retryLoad")->click();
    pump();
    ASSERT_FALSE(editor->isLoading());

    button("addStage")->click();
    typeIn(editor->findChildren<QLineEdit*>(QStringLiteral("stageName"))[0], QStringLiteral("Mine"));
    db().execute(QStringLiteral("CREATE TRIGGER no_saves BEFORE UPDATE ON custom_feeding_programs "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    button("saveSchedule")->click();
    pump();
    EXPECT_EQ(snack(), QStringLiteral("Couldn't save the schedule. Please try again."));
    EXPECT_EQ(navigator->top(), editor.data()) << "the page stays open";
    EXPECT_TRUE(button("saveSchedule")->isEnabled());
    EXPECT_EQ(editor->stages()[0].label, QStringLiteral("Mine"));
}

} // namespace
} // namespace vd
