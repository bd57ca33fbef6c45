/*
 * Uses the quick-add dialog for a plot the way a gardener would and compares its list of additions
 * with the stored plantings. A query narrows the catalogue to candidate crops, tapping one opens a
 * form for count, row and variety, and confirming stores the planting and returns to the search.
 * Each addition pairs the service's result, which carries the planting id, with the text of its
 * chip. That id is how the tests find the stored row.
 */
#include "data/services/plots/plot_quick_add_service.h"
#include "features/plants/plots/catalog_quick_add_dialog.h"

#include "features/plants/plots/quick_add_form.h"
#include "platform/clock.h"
#include "shared/choice_drop_down.h"
#include "support/plant_screen_fixture.h"
#include "support/scripted_plot_presenter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QUuid>

namespace vd {
namespace {

using namespace vd::test;

// The crops are picked to tell the filters apart: Tomato is an annual, Apple tree a perennial, and
// Pepper has two named varieties. No planting is added, so any found later came from the dialog.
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
        addPlantCrop(db(), {.id = QStringLiteral("pep"), .name = QStringLiteral("Pepper")});
        addPlantVariety(db(), QStringLiteral("pep-cp"), QStringLiteral("pep"),
                        QStringLiteral("Cherokee Purple"));
        addPlantVariety(db(), QStringLiteral("pep-pb"), QStringLiteral("pep"), QStringLiteral("Poblano"));
        // The catalogue entries are read here and handed over, so crops and varieties have to be
        // stored before this line.
        dialog = std::make_unique<CatalogQuickAddDialog>(
            PlotQuickAddService(db()).catalogEntries(), QStringLiteral("b1"), *container, [] {}, &window);
    }
    // Looks only inside the dialog and returns null if no widget has both the type and the name.
    template <class W> W* part(const char* name) { return dialog->findChild<W*>(QString::fromLatin1(name)); }
    // Fills the open form as a person would and adds.
    void fill(int count, const QString& row, int varietyIndex = 0, const QString& newVariety = {}) {
        // Index 0 leaves the variety unspecified, so the drop-down isn't touched at all.
        if (varietyIndex > 0) {
            auto* variety = part<ChoiceDropDown>("quickAddVariety");
            variety->setCurrentIndex(varietyIndex);
            // Emitted by hand to stand in for a person's pick, after the index has been set so
            // that both agree.
            Q_EMIT variety->chosen(varietyIndex);
        }
        if (!newVariety.isEmpty())
            part<QLineEdit>("quickAddNewVariety")->setText(newVariety);
        auto* countEdit =
            part<QuickAddForm>("quickAddForm")->findChild<QLineEdit*>(QStringLiteral("countEdit"));
        // The typed digits must replace what is there: with a 1 left in the field, typing 3 would
        // give 13 or 31.
        countEdit->selectAll();
        QTest::keyClicks(countEdit, QString::number(count));
        part<QLineEdit>("rowPickerEdit")->setText(row);
        part<QPushButton>("quickAddConfirm")->click();
        pump();
    }
    // The query has to match at least one crop, as front() on an empty list is undefined. If
    // several match, the first is taken.
    const CatalogCropGroup& crop(const char* query) {
        dialog->setQuery(QString::fromLatin1(query));
        return *dialog->candidates().front();
    }
    // Holds the time still, so results don't depend on the day of the run. As the first member it
    // is in force before SetUp builds the dialog and is released after the dialog is gone.
    ScopedClock clock{QDateTime(QDate(2026, 5, 3), QTime(9, 0))};
    ScriptedPlotPresenter presenter;
    // The dialog also has window as its Qt parent. Deleting it here takes it off the parent's
    // list, so it isn't deleted twice as long as window outlives it.
    std::unique_ptr<CatalogQuickAddDialog> dialog;
};

TEST_F(CatalogQuickAddDialogTest, PerennialsOnlyWhenAskedAndABlankQueryShowsNothing) {
    // "t" is in both Tomato and Apple tree but not in Pepper, so only the perennial filter decides
    // between one match and two.
    dialog->setQuery(QStringLiteral("t"));
    ASSERT_EQ(dialog->candidates().size(), 1u);
    EXPECT_EQ(dialog->candidates().front()->crop().cropName, QStringLiteral("Tomato"));
    dialog->setIncludePerennials(true);
    EXPECT_EQ(dialog->candidates().size(), 2u);
    // Spaces count as no query and give no crops, rather than the whole catalogue, even with
    // perennials included.
    dialog->setQuery(QStringLiteral("  "));
    EXPECT_TRUE(dialog->candidates().empty());
}

TEST_F(CatalogQuickAddDialogTest, OneSheetAddsTheCropWithItsCountAndRowAndUndoTakesItBack) {
    dialog->setQuery(QStringLiteral("tom"));
    dialog->tapCrop(*dialog->candidates().front());
    ASSERT_TRUE(dialog->formShown());
    EXPECT_EQ(part<QLabel>("quickAddFormTitle")->text(), QStringLiteral("Tomato"));
    fill(3, QStringLiteral("North"));
    // The form has gathered everything needed, so no further dialog may appear. A failure prints
    // the questions that did.
    EXPECT_TRUE(presenter.asked.isEmpty()) << presenter.asked.join(u'\n').toStdString();
    EXPECT_FALSE(dialog->formShown()) << "back to the search for the next crop";
    ASSERT_EQ(dialog->added().size(), 1u);
    EXPECT_EQ(dialog->added().front().second, QStringLiteral("3 Tomato"));
    const QString id = dialog->added().front().first.plantingId;
    // Waits for the label by itself, as the planting can be found before its row has been written.
    ASSERT_TRUE(pumpUntil([&] { return plantingOf(db(), id).rowLabel.has_value(); }));
    const auto p = plantingOf(db(), id);
    EXPECT_EQ(p.status, PlantingStatus::active);
    EXPECT_EQ(p.quantity, 3);
    EXPECT_EQ(p.rowLabel, QStringLiteral("North"));
    EXPECT_EQ(p.varietyId, QStringLiteral("tom-unspec"));
    EXPECT_EQ(QUuid::fromString(id).version(), QUuid::Random) << "ids are UUID v4";
    // The argument is the position in added(). Undo removes the planting altogether and doesn't
    // archive it.
    dialog->undo(0);
    pump();
    EXPECT_TRUE(dialog->added().empty());
    EXPECT_FALSE(db().plantings().findById(id));
}

TEST_F(CatalogQuickAddDialogTest, TheVarietyIsOptionalAndKeepsTheCataloguesCase) {
    struct Case {
        const char* name;
        int varietyIndex;
        QString newVariety;
        QString chip;
        std::optional<QString> varietyId; // none: a new variety, named as typed
    };
    // The index is the position in the drop-down: 0 for unspecified, 1 and 2 for the catalogue's
    // varieties, 3 for typing a new one. The typed case is last, so the count of 4 is checked
    // before it stores another variety.
    const Case cases[] = {
        {"left as it is", 0, {}, QStringLiteral("1 Pepper"), QStringLiteral("pep-unspec")},
        {"from the catalogue",
         1,
         {},
         QStringLiteral("1 Pepper \u2014 Cherokee Purple"),
         QStringLiteral("pep-cp")},
        {"typed", 3, QStringLiteral("Jimmy Nardello"), QStringLiteral("1 Pepper \u2014 Jimmy Nardello"),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog->tapCrop(crop("pep"));
        auto* variety = part<ChoiceDropDown>("quickAddVariety");
        ASSERT_FALSE(variety->parentWidget()->isHidden());
        ASSERT_EQ(variety->count(), 4);
        EXPECT_EQ(variety->itemText(1), QStringLiteral("Cherokee Purple"));
        EXPECT_EQ(variety->itemText(2), QStringLiteral("Poblano"));
        fill(1, {}, c.varietyIndex, c.newVariety);
        ASSERT_FALSE(dialog->added().empty());
        // The dialog is kept through all cases and its list grows, so the newest addition is at
        // the back.
        EXPECT_EQ(dialog->added().back().second, c.chip);
        const auto p = plantingOf(db(), dialog->added().back().first.plantingId);
        // A row field left empty is stored as no label, not as an empty string.
        EXPECT_EQ(p.rowLabel, std::nullopt);
        if (c.varietyId) {
            EXPECT_EQ(p.varietyId, *c.varietyId);
        } else {
            // The id of a new variety can't be known beforehand, so it is followed from the
            // planting to the stored variety.
            const auto stored = db().varieties().findById(p.varietyId);
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->name, c.newVariety);
        }
    }
    EXPECT_TRUE(presenter.asked.isEmpty()) << presenter.asked.join(u'\n').toStdString();
}

TEST_F(CatalogQuickAddDialogTest, GoingBackFromTheSheetAddsNothing) {
    dialog->tapCrop(crop("tom"));
    part<QPushButton>("quickAddBack")->click();
    pump();
    EXPECT_FALSE(dialog->formShown());
    EXPECT_TRUE(dialog->added().empty());
    EXPECT_TRUE(db().plantings().all().empty());
}

TEST_F(CatalogQuickAddDialogTest, TheHelpSpeaksToTheGardener) {
    dialog->setQuery(QString());
    auto* help = part<QLabel>("quickAddHelp");
    ASSERT_TRUE(help);
    // These words belong to the program's internals and mean nothing to a gardener.
    EXPECT_FALSE(help->text().contains(QLatin1String("stateless")));
    EXPECT_FALSE(help->text().contains(QLatin1String("active row"))) << help->text().toStdString();
}

TEST_F(CatalogQuickAddDialogTest, ALongUnknownNameFitsTheDialogWithoutScrollingSideways) {
    const QString name = QStringLiteral("Purple podded climbing bean from grandmother's garden, dark seeded");
    dialog->setQuery(name);
    // The narrowest width allowed is the hardest case for a long name.
    dialog->resize(dialog->minimumWidth(), 600);
    pump();
    auto* addNew = dialog->findChild<QPushButton*>(QStringLiteral("addNewPlantButton"));
    ASSERT_TRUE(addNew);
    EXPECT_EQ(addNew->toolTip(), "Add \"" + name + "\" as a new plant") << "the whole name in the tooltip";
    // The size hint is the width the button asks its layout for, so a label showing the full name
    // would ask for too much here.
    EXPECT_LE(addNew->sizeHint().width(), dialog->minimumWidth() - 48) << addNew->text().toStdString();
    // Goes up from the button to the scrolled content, the viewport and then the scroll area,
    // which is how QScrollArea nests them. Another container around the button would change the
    // number of steps.
    auto* scroll = addNew->parentWidget()->parentWidget()->parentWidget();
    ASSERT_TRUE(qobject_cast<QScrollArea*>(scroll));
    EXPECT_EQ(static_cast<QScrollArea*>(scroll)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

} // namespace
} // namespace vd
