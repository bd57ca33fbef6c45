#include "features/plants/care/plant_care_cards.h"

#include "features/plants/care/fertilizer_card.h"
#include "features/plants/care/hydro_growing_card.h"
#include "support/plant_rows.h"
#include "support/screen_window_test.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

class PlantCareCardsTest : public test::ScreenWindowTest {};

// A tomato changed to a hydroponic medium swaps its fertiliser card for the hydroponic card at
// once, without the screen being opened again; changed back, the fertiliser card returns.
TEST_F(PlantCareCardsTest, TheCardsFollowAChangeOfMedium) {
    test::addPlace(db(), QStringLiteral("home"));
    test::addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
    test::addPlantRow(db(), {.id = QStringLiteral("p"),
                             .varietyId = QStringLiteral("tom-unspec"),
                             .propertyId = QStringLiteral("home")});
    auto* cards = new PlantCareCards(QStringLiteral("p"), *m_container, &m_window);
    m_window.show();
    cards->show();
    const auto has = [&](auto* type) {
        using Card = std::remove_pointer_t<decltype(type)>;
        for (auto* card : cards->findChildren<Card*>())
            if (!card->isHidden() && card->parent() == cards)
                return true;
        return false;
    };
    ASSERT_TRUE(waitFor([&] { return has(static_cast<FertilizerCard*>(nullptr)); }));
    EXPECT_FALSE(has(static_cast<HydroGrowingCard*>(nullptr)));

    db().plantings().update(PlantingsCompanion{.growingMedium = GrowingMedium::hydroponic},
                            QStringLiteral("\"id\" = ?"), {QStringLiteral("p")});
    // The medium and the hydroponic check may arrive one after the other: the cards settle on both.
    EXPECT_TRUE(waitFor([&] {
        return has(static_cast<HydroGrowingCard*>(nullptr)) && !has(static_cast<FertilizerCard*>(nullptr));
    }));

    db().plantings().update(PlantingsCompanion{.growingMedium = GrowingMedium::soil},
                            QStringLiteral("\"id\" = ?"), {QStringLiteral("p")});
    EXPECT_TRUE(waitFor([&] {
        return has(static_cast<FertilizerCard*>(nullptr)) && !has(static_cast<HydroGrowingCard*>(nullptr));
    }));
}

} // namespace
} // namespace vd
