#include "data/tables/lifecycle_rules_table.h"
#include "features/plants/import/add_calendar_screen.h"

#include "features/plants/import/planting_calendar_card.h"
#include "platform/asset_folder.h"
#include "support/plant_screen_fixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace vd {
namespace {

using Json = nlohmann::ordered_json;
using namespace vd::test;

class AddCalendarScreenTest : public PlantScreenTest {
protected:
    AddCalendarScreenTest()
        : m_scope(m_assets.path()) {
        QDir(m_assets.path()).mkpath(QStringLiteral("seed"));
        Json crops = Json::array();
        for (const auto& [name, steps] : {std::pair{"Squash", 4}, std::pair{"Sweet corn", 1}}) {
            Json rules = Json::array();
            for (int i = 0; i < steps; ++i)
                rules.push_back(Json{{"action", "other"},
                                     {"reference", "plantDate"},
                                     {"offset_min_days", i * 7},
                                     {"offset_max_days", i * 7 + 3},
                                     {"label", "Step " + std::to_string(i + 1)},
                                     {"notes", i == 0 ? Json("Water in well") : Json()}});
            crops.push_back(Json{{"name", name}, {"rules", rules}});
        }
        QFile f(QDir(m_assets.path()).filePath(QStringLiteral("seed/crops.json")));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::fromStdString(Json{{"crops", crops}}.dump()));
    }
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlantCrop(db(), {.id = QStringLiteral("yacon"), .name = QStringLiteral("yacon")});
        // A crop of the user's with three steps.
        db().execute(QStringLiteral("INSERT INTO care_templates (id, name) VALUES ('t-bean', 'Bean care')"));
        addPlantCrop(db(), {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean")});
        db().execute(
            QStringLiteral("UPDATE crops SET default_care_template_id = 't-bean' WHERE id = 'bean'"));
        for (int i = 0; i < 3; ++i)
            db().execute(
                QStringLiteral("INSERT INTO lifecycle_rules (id, care_template_id, action, reference, "
                               "offset_min_days, offset_max_days, label) "
                               "VALUES (?, 't-bean', 'other', 'plantDate', 0, 1, 'Bean step')"),
                {QStringLiteral("r%1").arg(i)});
    }
    QStringList listed() {
        QStringList out;
        auto* list = find<QListWidget>("donorList");
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text().replace(u'\n', QStringLiteral(" | "));
        return out;
    }

private:
    QTemporaryDir m_assets;
    ScopedAssetRoot m_scope;
};

TEST_F(AddCalendarScreenTest, DonorsAreListedWithTheirStepsAndFoundByName) {
    navigator->push(new AddCalendarScreen(QStringLiteral("yacon"), QStringLiteral("Yacon"), container.get()));
    pump();
    EXPECT_EQ(navigator->top()->title(), QStringLiteral("Add a calendar"));
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("Bean | 3 steps · your crop"), QStringLiteral("Squash | 4 steps"),
                           QStringLiteral("Sweet corn | 1 step")}));
    find<QLineEdit>("donorSearch")->setText(QStringLiteral("  sWeEt "));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Sweet corn | 1 step")});
}

TEST_F(AddCalendarScreenTest, KeepingTheStepsHidesTheCard) {
    auto* detail = new Page(QStringLiteral("Plant"));
    auto* card =
        new PlantingCalendarCard(QStringLiteral("yacon"), QStringLiteral("yacon"), container.get(), detail);
    detail->setBody(card);
    navigator->push(detail);
    pump();
    ASSERT_TRUE(card->isVisibleTo(detail));
    EXPECT_EQ(labelText("calendarCardText"),
              QStringLiteral("Add one to get pruning, feeding and harvest reminders for Yacon."));
    find<QPushButton>("copyCalendarButton")->click();
    auto* screen = qobject_cast<AddCalendarScreen*>(navigator->top());
    ASSERT_NE(screen, nullptr);
    // The donors and each preview are read on the data thread.
    ASSERT_TRUE(pumpUntil([&] { return screen->donors().size() >= 2; }));

    // Another donor replaces the preview.
    screen->choose(screen->donors()[0]);
    pump();
    EXPECT_EQ(find<QPushButton>("keepButton")->text(), QStringLiteral("Keep 3 steps"));
    find<QPushButton>("chooseAgainButton")->click();
    EXPECT_EQ(screen->title(), QStringLiteral("Add a calendar"));
    screen->choose(screen->donors()[1]);
    pump();
    EXPECT_EQ(screen->title(), QStringLiteral("Copy from Squash"));
    EXPECT_EQ(find<QPushButton>("keepButton")->text(), QStringLiteral("Keep 4 steps"));
    EXPECT_EQ(labelText("copiedFromChip"), QStringLiteral("copied from Squash · adjust as needed"));

    find<QPushButton>("keepButton")->click();
    pump();
    EXPECT_EQ(navigator->top(), detail);
    EXPECT_FALSE(card->isVisibleTo(detail));
    EXPECT_EQ(db().lifecycleRules().count(), 7);
}

TEST_F(AddCalendarScreenTest, AFailedCopySaysSoAndKeepsTheChoice) {
    auto* screen = new AddCalendarScreen(QStringLiteral("yacon"), QStringLiteral("Yacon"), container.get());
    navigator->push(screen);
    pump();
    bool finished = false;
    QObject::connect(screen, &AddCalendarScreen::finished, [&] { finished = true; });
    screen->choose(screen->donors()[1]);
    pump();
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON lifecycle_rules "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    find<QPushButton>("keepButton")->click();
    pump();
    EXPECT_FALSE(finished);
    EXPECT_EQ(navigator->top(), screen);
    EXPECT_EQ(snack(), QStringLiteral("Could not copy the calendar. Nothing was saved; try again."));
    EXPECT_TRUE(find<QPushButton>("keepButton")->isEnabled());
    EXPECT_EQ(find<QPushButton>("keepButton")->text(), QStringLiteral("Keep 4 steps"));
    EXPECT_EQ(db().lifecycleRules().count(), 3);
    EXPECT_FALSE(db().crops().findById(QStringLiteral("yacon"))->defaultCareTemplateId.has_value());
}

TEST_F(AddCalendarScreenTest, ACropWithACalendarShowsNoCard) {
    PlantingCalendarCard card(QStringLiteral("bean"), QStringLiteral("Bean"), container.get());
    EXPECT_TRUE(card.isHidden());
}

} // namespace
} // namespace vd
