#include "features/plants/plant_list_filters.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

PlantingListItem item(const char* id, const char* variety, PlantingStatus status, const char* crop = "Tomato",
                      bool perennial = false) {
    PlantingListItem i{};
    i.planting.id = QString::fromLatin1(id);
    i.planting.varietyId = QString::fromUtf8(variety);
    i.planting.status = status;
    i.planting.startedDate = QDateTime(QDate(2024, 4, 1), QTime(12, 0));
    i.variety = Variety{.id = i.planting.varietyId, .name = QString::fromUtf8(variety)};
    i.crop = Crop{.name = QString::fromUtf8(crop), .isPerennial = perennial};
    return i;
}

TEST(PlantListFilters, SearchMatchesTrimmedLowerCasedText) {
    auto tomato = item("a", "Cœur de bœuf", PlantingStatus::active);
    tomato.crop = Crop{.name = tomato.crop->name, .alsoKnownAs = QStringLiteral("Love apple")};
    tomato.variety = Variety{.id = tomato.variety->id,
                             .name = tomato.variety->name,
                             .latinName = QStringLiteral("Solanum lycopersicum")};
    tomato.planting.locationText = QStringLiteral("Près du mur");
    auto mint = item("b", "Unspecified", PlantingStatus::active, "نعناع");
    mint.crop = Crop{.name = mint.crop->name, .latinName = QStringLiteral("Mentha spicata")};
    mint.planting.notes = QStringLiteral("by the tap");
    struct Case {
        const char* typed;
        bool tomato;
        bool mint;
    };
    const std::vector<Case> cases{
        {"", true, true},
        {"  CŒUR ", true, false},
        {"love APPLE", true, false},
        {"lycopersicum", true, false},
        {"près", true, false},
        {"نعناع", false, true},
        {"mentha", false, false},
        {"tap", false, false},
        {"unspecified", false, true},
    };
    for (const auto& c : cases) {
        PlantListFilters f;
        f.setSearch(QString::fromUtf8(c.typed));
        EXPECT_EQ(f.matches(tomato), c.tomato) << c.typed;
        EXPECT_EQ(f.matches(mint), c.mint) << c.typed;
    }
}

TEST(PlantListFilters, FiltersCombineAndCount) {
    auto active = item("a", "Roma", PlantingStatus::active);
    auto planned = item("p", "Roma", PlantingStatus::planned);
    auto archived = item("x", "Roma", PlantingStatus::archived);
    auto apple = item("t", "Gala", PlantingStatus::active, "Apple", true);
    apple.crop = Crop{.name = apple.crop->name,
                      .plantUse = PlantUse::fruit,
                      .habit = GrowthHabit::tree,
                      .isPerennial = apple.crop->isPerennial};
    apple.planting.isNative = true;
    apple.planting.performanceRating = PerformanceRating::thrived;
    apple.planting.startedDate = QDateTime(QDate(2019, 3, 1), QTime(12, 0));
    const std::vector<PlantingListItem> all{active, planned, archived, apple};
    auto ids = [&](const PlantListFilters& f) {
        QStringList out;
        for (const auto& i : all)
            if (f.matches(i))
                out << i.planting.id;
        return out;
    };
    PlantListFilters f;
    EXPECT_EQ(ids(f), (QStringList{QStringLiteral("a"), QStringLiteral("p"), QStringLiteral("t")}));
    f.lifecycle = LifecycleFilter::archived;
    EXPECT_EQ(ids(f), QStringList{QStringLiteral("x")});
    f.lifecycle = LifecycleFilter::annual;
    EXPECT_EQ(ids(f), QStringList{QStringLiteral("a")});
    f.lifecycle = LifecycleFilter::planned;
    f.performance = PerformanceFilter::notRated;
    EXPECT_TRUE(ids(f).isEmpty());
    f = {};
    f.performance = PerformanceFilter::notRated;
    EXPECT_EQ(ids(f), QStringList{QStringLiteral("a")});
    f = {};
    f.use = PlantUse::fruit;
    f.habit = GrowthHabit::tree;
    f.nativeOnly = true;
    f.lifecycle = LifecycleFilter::perennial;
    f.performance = PerformanceFilter::thrived;
    f.startedYear = 2019;
    EXPECT_EQ(f.activeCount(), 6);
    EXPECT_EQ(ids(f), QStringList{QStringLiteral("t")});
    f.startedYear.reset();
    EXPECT_EQ(f.activeCount(), 5);
}

TEST(PlantListFilters, GroupsByVarietyAndStatusInOrder) {
    const std::vector<PlantingListItem> items{
        item("1", "Roma", PlantingStatus::active), item("2", "Gala", PlantingStatus::active),
        item("3", "Roma", PlantingStatus::planned), item("4", "Roma", PlantingStatus::active)};
    const auto groups = groupPlantingsForList(items);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].size(), 2u);
    EXPECT_EQ(groups[0][1].planting.id, QStringLiteral("4"));
    EXPECT_EQ(groups[2][0].planting.id, QStringLiteral("3"));
}

} // namespace
} // namespace vd
