#include "features/plants/import/import_review_card.h"
#include "features/plants/import/import_review_screen.h"
#include "shared/navigator.h"
#include "support/plant_screen_fixture.h"

#include <QPushButton>
#include <algorithm>

namespace vd {
namespace {

using namespace vd::test;

std::vector<ReviewRow> manyRows(int count) {
    std::vector<ReviewRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        ReviewRow row;
        row.match.cropName = QStringLiteral("Crop %1").arg(i);
        row.resolved = ResolvedImportRow::newCrop(row.match.cropName, std::nullopt, std::nullopt,
                                                  PlantUse::vegetable, std::nullopt);
        row.plantedDate = QDate(2024, 5, 3);
        rows.push_back(std::move(row));
    }
    return rows;
}

class ImportReviewPagingTest : public PlantScreenTest {};

// 5,000 plants (the stated limit) reviewed without holding the window: a page of cards, more on
// request, and a removal keeps the page full.
TEST_F(ImportReviewPagingTest, FiveThousandRowsOpenAPageAtATime) {
    auto* screen = new ImportReviewScreen(manyRows(5000), {}, container.get());
    navigator->push(screen);
    pump();
    // A removed card is hidden at once and deleted once its click is over.
    const auto cards = [&] {
        const auto all = screen->findChildren<ImportReviewCard*>();
        return int(
            std::count_if(all.begin(), all.end(), [](const ImportReviewCard* c) { return !c->isHidden(); }));
    };
    EXPECT_EQ(screen->shownCards(), ImportReviewScreen::kCardsPerPage);
    EXPECT_EQ(cards(), ImportReviewScreen::kCardsPerPage);
    auto* more = screen->findChild<QPushButton*>(QStringLiteral("showMoreButton"));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(), QStringLiteral("Show 100 more (4900 not shown yet)"));
    EXPECT_EQ(screen->findChild<QPushButton*>(QStringLiteral("importButton"))->text(),
              QStringLiteral("Import 5000 plants"));

    more->click();
    EXPECT_EQ(screen->shownCards(), 200);
    screen->model().remove(0);
    pump();
    EXPECT_EQ(screen->shownCards(), 200);
    EXPECT_EQ(screen->model().rowCount(), 4999);
    screen->model().remove(4000); // behind the page: no card changes
    pump();
    EXPECT_EQ(screen->shownCards(), 200);
    EXPECT_EQ(cards(), 200);
    // The last card shows the row now at its place.
    screen->model().edit(199, [](ReviewRow& r) { r.plantedDate = QDate(2023, 1, 1); });
    EXPECT_EQ(more->text(), QStringLiteral("Show 100 more (4798 not shown yet)"));
    EXPECT_TRUE(more->isVisibleTo(screen));

    auto* few = new ImportReviewScreen(manyRows(3), {}, container.get());
    navigator->push(few);
    pump();
    EXPECT_EQ(few->shownCards(), 3);
    EXPECT_FALSE(few->findChild<QPushButton*>(QStringLiteral("showMoreButton"))->isVisibleTo(few));
}

} // namespace
} // namespace vd
