#include "shared/crop_icons/crop_icons.h"
#include "shared/crop_icons/mushroom_icon.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(CropIcons, UseAndHabitNames) {
    EXPECT_EQ(useIconName(PlantUse::vegetable), QStringLiteral("spa"));
    EXPECT_EQ(useIconName(PlantUse::fruit), QStringLiteral("apple"));
    EXPECT_EQ(useIconName(PlantUse::other), QStringLiteral("category"));
    EXPECT_TRUE(useIconName(PlantUse::mushroom).isEmpty());
    EXPECT_EQ(habitIconName(GrowthHabit::tree), QStringLiteral("park"));
    EXPECT_EQ(habitIconName(GrowthHabit::bulb), QStringLiteral("egg"));
    EXPECT_FALSE(habitIconName(GrowthHabit::unknown).has_value());
}

TEST(CropIcons, MushroomIsDrawnNotAFontGlyph) {
    std::unique_ptr<QWidget> view(useIcon(PlantUse::mushroom, Qt::red));
    auto* mushroom = qobject_cast<MushroomIcon*>(view.get());
    ASSERT_NE(mushroom, nullptr);
    EXPECT_EQ(mushroom->size(), QSize(24, 24));
    EXPECT_EQ(mushroom->paintColor(), QColor(Qt::red));
    std::unique_ptr<QWidget> leaf(useIcon(PlantUse::herb));
    EXPECT_EQ(qobject_cast<MushroomIcon*>(leaf.get()), nullptr);
    EXPECT_EQ(leaf->property("iconName").toString(), QStringLiteral("eco"));
}

TEST(CropIcons, CategoryIconPrefersTheHabitOnlyForOtherUses) {
    struct Case {
        PlantUse use;
        GrowthHabit habit;
        const char* expected;
    };
    const std::vector<Case> cases{
        {PlantUse::other, GrowthHabit::vine, "rotate_right"},
        {PlantUse::other, GrowthHabit::unknown, "category"},
        {PlantUse::fruit, GrowthHabit::tree, "apple"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> view(cropCategoryIcon(c.use, c.habit));
        EXPECT_EQ(view->property("iconName").toString(), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(habitIcon(GrowthHabit::unknown), nullptr);
}

TEST(MushroomIcon, PaintsCapAndStemInOneColour) {
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    MushroomIcon::paintMushroom(p, QRectF(0, 0, 24, 24), Qt::blue);
    p.end();
    EXPECT_EQ(image.pixelColor(12, 10), QColor(Qt::blue)); // inside the cap
    EXPECT_EQ(image.pixelColor(12, 18), QColor(Qt::blue)); // inside the stem
    EXPECT_EQ(image.pixelColor(2, 22).alpha(), 0);         // beside the stem
    EXPECT_EQ(image.pixelColor(12, 2).alpha(), 0);         // above the cap
}

} // namespace
} // namespace vd
