#include "features/plants/plots/catalog_quick_add_dialog.h"

#include "platform/clock.h"
#include "support/plant_screen_fixture.h"
#include "support/scripted_plot_presenter.h"

#include <QPushButton>
#include <QScrollArea>
#include <QUuid>

namespace vd {
namespace {

using namespace vd::test;

class CatalogQuickAddDialogTest : public PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        setActivePlace(*container, QStringLiteral("home"));
        addPlot(db(), QStringLiteral("b1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantCrop(db(),
                     {.id = QStringLiteral("ap"), .name = QStringLiteral("Apple tree"), .perennial = true});
        dialog = std::make_unique<CatalogQuickAddDialog>(
            PlotQuickAddService(db()).catalogEntries(), QStringLiteral("b1"), *container, [] {}, &window);
    }
    ScopedClock clock{QDateTime(QDate(2026, 5, 3), QTime(9, 0))};
    ScriptedPlotPresenter presenter;
    std::unique_ptr<CatalogQuickAddDialog> dialog;
};

TEST_F(CatalogQuickAddDialogTest, PerennialsOnlyWhenAskedAndABlankQueryShowsNothing) {
    dialog->setQuery(QStringLiteral("t"));
    ASSERT_EQ(dialog->candidates().size(), 1u);
    EXPECT_EQ(dialog->candidates().front()->crop().cropName, QStringLiteral("Tomato"));
    dialog->setIncludePerennials(true);
    EXPECT_EQ(dialog->candidates().size(), 2u);
    dialog->setQuery(QStringLiteral("  "));
    EXPECT_TRUE(dialog->candidates().empty());
}

TEST_F(CatalogQuickAddDialogTest, AnAdditionMakesAnActivePlantingWithRowsAndUndoTakesItBack) {
    dialog->setQuery(QStringLiteral("tom"));
    presenter.quantities = {QuantityAnswer{std::nullopt, 3}};
    presenter.rows = {RowsAnswer{{}, QStringLiteral("North"), 3}};
    dialog->tapCrop(*dialog->candidates().front());
    pump();
    ASSERT_EQ(dialog->added().size(), 1u);
    const QString id = dialog->added().front().first.plantingId;
    const auto p = plantingOf(db(), id);
    EXPECT_EQ(p.status, PlantingStatus::active);
    EXPECT_EQ(p.quantity, 3);
    EXPECT_EQ(p.rowLabel, QStringLiteral("North"));
    EXPECT_EQ(QUuid::fromString(id).version(), QUuid::Random) << "ids are UUID v4";
    dialog->undo(0);
    pump();
    EXPECT_TRUE(dialog->added().empty());
    EXPECT_FALSE(db().plantings().findById(id));
}

TEST_F(CatalogQuickAddDialogTest, ADismissedCountAddsNothing) {
    dialog->setQuery(QStringLiteral("tom"));
    presenter.quantities = {std::nullopt};
    dialog->tapCrop(*dialog->candidates().front());
    pump();
    EXPECT_TRUE(dialog->added().empty());
    EXPECT_TRUE(db().plantings().all().empty());
}

TEST_F(CatalogQuickAddDialogTest, ALongUnknownNameFitsTheDialogWithoutScrollingSideways) {
    const QString name = QStringLiteral("Purple podded climbing bean from grandmother's garden, dark seeded");
    dialog->setQuery(name);
    dialog->resize(dialog->minimumWidth(), 600);
    pump();
    auto* addNew = dialog->findChild<QPushButton*>(QStringLiteral("addNewPlantButton"));
    ASSERT_TRUE(addNew);
    EXPECT_EQ(addNew->toolTip(), "Add \"" + name + "\" as a new plant") << "the whole name in the tooltip";
    EXPECT_LE(addNew->sizeHint().width(), dialog->minimumWidth() - 48) << addNew->text().toStdString();
    auto* scroll = addNew->parentWidget()->parentWidget()->parentWidget();
    ASSERT_TRUE(qobject_cast<QScrollArea*>(scroll));
    EXPECT_EQ(static_cast<QScrollArea*>(scroll)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

} // namespace
} // namespace vd
