/*
 * Checks the name and the location text that a PlantingListItem builds for display. The items are
 * put together in memory by itemWith, and the expectations compare whole strings, separators
 * included.
 */
#include "data/services/plants/public/planting_list_item.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// Sets only what the two display methods are tested on; the crop is always Tomato.
PlantingListItem itemWith(const QString& varietyName, std::optional<QString> text = std::nullopt,
                          std::optional<double> lat = std::nullopt, std::optional<double> lng = std::nullopt,
                          QStringList plots = {}) {
    PlantingListItem item{};
    item.crop = Crop{.name = QStringLiteral("Tomato")};
    item.variety = Variety{.name = varietyName};
    item.planting.locationText = std::move(text);
    item.planting.latitude = lat;
    item.planting.longitude = lng;
    item.zoneNames = std::move(plots);
    return item;
}

// Case and trailing spaces count: "Unspecified" vanishes and leaves "Tomato", while "unspecified"
// or "Unspecified " is shown like a real variety name.
TEST(PlantingListItem, DisplayNameDropsOnlyTheExactPlaceholder) {
    EXPECT_EQ(itemWith(QStringLiteral("Unspecified")).displayName(), QStringLiteral("Tomato"));
    EXPECT_EQ(itemWith(QStringLiteral("unspecified")).displayName(),
              QStringLiteral("unspecified  \u00B7  Tomato"));
    EXPECT_EQ(itemWith(QStringLiteral("Unspecified ")).displayName(),
              QStringLiteral("Unspecified   \u00B7  Tomato"));
    EXPECT_EQ(itemWith(QStringLiteral("Roma")).displayName(), QStringLiteral("Roma  \u00B7  Tomato"));
}

TEST(PlantingListItem, DisplayLocationPrefersTextAndPinOverPlots) {
    struct Case {
        const char* what;
        PlantingListItem item;
        std::optional<QString> expected;
    };
    const QStringList plots{QStringLiteral("Bed 1"), QStringLiteral("Bed 2")};
    // An empty text counts as missing, yet two spaces are shown as they are. A pin needs both
    // coordinates, so latitude 1.0 alone adds nothing to a text and, without one, gives way to the
    // plots, joined as "Bed 1, Bed 2".
    const std::vector<Case> cases{
        {"text and pin", itemWith({}, QStringLiteral("By the fence"), 1.0, 2.0, plots),
         QStringLiteral("By the fence \u00B7 GPS pin")},
        {"text and one coordinate", itemWith({}, QStringLiteral("By the fence"), 1.0, std::nullopt, plots),
         QStringLiteral("By the fence")},
        {"blank text counts", itemWith({}, QStringLiteral("  "), std::nullopt, std::nullopt, plots),
         QStringLiteral("  ")},
        {"pin only", itemWith({}, QString(), 1.0, 2.0, plots), QStringLiteral("GPS pin")},
        {"latitude only falls to plots", itemWith({}, std::nullopt, 1.0, std::nullopt, plots),
         QStringLiteral("Bed 1, Bed 2")},
        {"nothing", itemWith({}), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.item.displayLocation(), c.expected) << c.what;
    // The argument replaces the default label "GPS pin", so a caller can pass a translated one.
    EXPECT_EQ(itemWith({}, std::nullopt, 1.0, 2.0).displayLocation(QStringLiteral("دبوس")),
              QStringLiteral("دبوس"));
}

} // namespace
} // namespace vd
