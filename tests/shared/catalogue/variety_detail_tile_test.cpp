#include "shared/catalogue/variety_detail_tile.h"

#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vd {
namespace {

Variety variety(bool isDefault = false) {
    Variety v;
    v.id = QStringLiteral("v");
    v.name = isDefault ? QStringLiteral("Unspecified") : QStringLiteral("Roma");
    v.isDefault = isDefault;
    return v;
}

TEST(VarietyDetailTile, TheDefaultVarietyShowsALeafAndNoToggle) {
    VarietyDetailTile tile(variety(true), true, false, [](bool) {});
    EXPECT_FALSE(tile.findChild<QToolButton*>(QStringLiteral("varietyPlanToggle")));
    EXPECT_EQ(tile.findChild<QLabel*>(QStringLiteral("varietyTileTitle"))->text(),
              QStringLiteral("Unspecified"));
    EXPECT_EQ(tile.findChild<QLabel*>(QStringLiteral("varietyTileSummary"))->text(),
              QStringLiteral("No specific variety"));
}

TEST(VarietyDetailTile, SummaryAndFactsReadAsWritten) {
    Variety v = variety();
    v.daysToMaturityMax = 75;
    EXPECT_EQ(VarietyDetailTile::summary(v), QString());
    v.daysToMaturity = 60;
    v.plantSpacing = QStringLiteral("18 in");
    EXPECT_EQ(VarietyDetailTile::summary(v), QStringLiteral("60–75 days  ·  18 in spacing"));
    v.daysToMaturityMax = 60;
    EXPECT_EQ(VarietyDetailTile::summary(v), QStringLiteral("60 days  ·  18 in spacing"));
    v.frostHardy = false;
    v.idealTemp = QStringLiteral("70°F");
    EXPECT_EQ(VarietyDetailTile::factLabels(v),
              (QStringList{QStringLiteral("Temp 70°F"), QStringLiteral("Not frost hardy")}));
}

TEST(VarietyDetailTile, ExpandsOnlyWithSomethingToShow) {
    VarietyDetailTile plain(variety(), false, false);
    EXPECT_FALSE(plain.expandable());
    plain.setExpanded(true);
    EXPECT_FALSE(plain.expanded());

    Variety notesOnDefault = variety(true);
    notesOnDefault.notes = QStringLiteral("Catalogue facts");
    EXPECT_FALSE(VarietyDetailTile(notesOnDefault, false, false).expandable());

    Variety vendor = variety();
    vendor.source = SourceKind::vendor;
    VarietyDetailTile fromVendor(vendor, false, false);
    EXPECT_TRUE(fromVendor.expandable());
    fromVendor.setExpanded(true);
    EXPECT_TRUE(fromVendor.expanded());
}

TEST(VarietyDetailTile, TheToggleReportsTheOppositeOfSelected) {
    std::optional<bool> reported;
    VarietyDetailTile tile(variety(), true, true, [&](bool on) { reported = on; });
    auto* toggle = tile.findChild<QToolButton*>(QStringLiteral("varietyPlanToggle"));
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Remove"));
    toggle->click();
    EXPECT_EQ(reported, false);
    VarietyDetailTile silent(variety(), true, false);
    silent.findChild<QToolButton*>(QStringLiteral("varietyPlanToggle"))
        ->click(); // no callback: nothing happens
}

} // namespace
} // namespace vd
