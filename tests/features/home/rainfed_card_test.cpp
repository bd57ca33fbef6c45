#include "features/home/rainfed_card.h"

#include "features/home/water_cards_fixture.h"

namespace vd {
namespace {

using Showing = AsyncCardGate::Showing;

class RainfedCardTest : public test::WaterCardsFixture {};

TEST_F(RainfedCardTest, WorstFirstWithTheDeficitInTheProfilesUnits) {
    test::WaterGarden garden(db());
    garden.addPlanting({.id = QStringLiteral("r"), .varietyId = QStringLiteral("radish-v")});
    garden.addPlanting({.id = QStringLiteral("t"),
                        .varietyId = QStringLiteral("tomato-u"),
                        .location = QStringLiteral("Patio")});
    test::weekOfEt(m_weather, 0.6);
    auto card = open<RainfedCard>();
    ASSERT_TRUE(settleTo(*card, Showing::card));
    EXPECT_EQ(
        labelText(*card, QStringLiteral("rainfedOpening")),
        QStringLiteral("2 rainfed plants are running below typical soil moisture and no rain is expected in "
                       "the next 48 h."));
    QStringList labels, deficits;
    for (auto* row : card->findChildren<QWidget*>(QStringLiteral("rainfedRow"))) {
        labels << labelText(*row, QStringLiteral("rainfedLabel"));
        deficits << labelText(*row, QStringLiteral("rainfedDeficit"));
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Tomato · Patio"), QStringLiteral("Radish variety")}));
    EXPECT_EQ(
        deficits.first(),
        QStringLiteral("Deficit %1 over the last 7 d").arg(formatPrecipIn(0.6 * 1.15, Units::imperial)));

    // A logged watering counts, as it does for the Tasks reminder: the radish drops off.
    garden.water(QStringLiteral("w"), m_now.addDays(-1), 0.2, QStringLiteral("r"));
    ASSERT_TRUE(settleUntil([&] {
        return labelText(*card, QStringLiteral("rainfedOpening"))
            .startsWith(QStringLiteral("1 rainfed plant is"));
    }));
}

TEST_F(RainfedCardTest, APropertyWithDripShowsNoCard) {
    test::WaterGarden garden(db());
    garden.setPropertyIrrigation(QStringLiteral("drip"));
    garden.addPlanting({.id = QStringLiteral("t"), .varietyId = QStringLiteral("tomato-v")});
    test::weekOfEt(m_weather, 1.0);
    auto card = open<RainfedCard>();
    settle(20);
    EXPECT_EQ(card->showing(), Showing::nothing);
}

} // namespace
} // namespace vd
