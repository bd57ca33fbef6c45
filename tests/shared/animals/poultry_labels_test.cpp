#include "shared/animals/poultry_labels.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(PoultryLabelsTest, SymbolsAreSharedOnlyByTheKindsWithoutTheirOwn) {
    const QString shared = PoultryLabels::kindSymbol(PoultryKind::other);
    EXPECT_EQ(PoultryLabels::kindSymbol(PoultryKind::guineaFowl), shared);
    EXPECT_EQ(PoultryLabels::kindSymbol(PoultryKind::quail), shared);
    for (PoultryKind own : {PoultryKind::chicken, PoultryKind::duck, PoultryKind::goose, PoultryKind::turkey})
        EXPECT_NE(PoultryLabels::kindSymbol(own), shared) << enumName(own).toStdString();
    EXPECT_EQ(PoultryLabels::kind(PoultryKind::guineaFowl), QStringLiteral("Guinea fowl"));
    EXPECT_EQ(PoultryLabels::kindPlural(PoultryKind::goose), QStringLiteral("geese"));
    EXPECT_EQ(PoultryLabels::breedCatalogueKey(PoultryKind::guineaFowl), QStringLiteral("guinea"));
    EXPECT_FALSE(PoultryLabels::breedCatalogueKey(PoultryKind::other));
}

TEST(PoultryLabelsTest, EveryValueHasItsWords) {
    EXPECT_EQ(PoultryLabels::archivedReason(ArchivedReason::killedByHuman), QStringLiteral("Human error"));
    EXPECT_EQ(PoultryLabels::archivedReason(ArchivedReason::processed), QStringLiteral("Processed"));
    EXPECT_EQ(PoultryLabels::archivedReason(std::nullopt), QStringLiteral("No reason recorded"));
    for (ArchivedReason r : enumValues<ArchivedReason>())
        EXPECT_FALSE(PoultryLabels::archivedReason(r).isEmpty()) << enumName(r).toStdString();
    for (FlockEventType t : enumValues<FlockEventType>()) {
        EXPECT_FALSE(PoultryLabels::flockEvent(t).isEmpty());
        EXPECT_FALSE(PoultryLabels::flockEventIcon(t).isEmpty());
    }
    EXPECT_EQ(PoultryLabels::flockEvent(FlockEventType::beddingCleaned), QStringLiteral("Bedding changed"));
    EXPECT_EQ(PoultryLabels::sex(BirdSex::hen), QStringLiteral("Female"));
    EXPECT_EQ(PoultryLabels::birdEvent(BirdEventType::broody), QStringLiteral("Broody spell"));
    EXPECT_EQ(PoultryLabels::eggSize(EggSize::xlarge), QStringLiteral("XL"));
    EXPECT_EQ(PoultryLabels::eggSize(std::nullopt), QStringLiteral("—"));
}

} // namespace
} // namespace vd
