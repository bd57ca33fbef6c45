#include "data/services/apiary/public/readiness_labels.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// The reason stands alone in a list: it may not end on a "since" that names no time.
TEST(ReadinessLabelsTest, TheMiteReasonEndsOnWhatItMeans) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    const QString winter = ReadinessLabels::winterFactor(t, WinterReadinessFactor::mites);
    EXPECT_EQ(winter,
              QStringLiteral("mites over your threshold at the last count, no varroa treatment after it"));
    EXPECT_EQ(ReadinessLabels::dearthFactor(t, DearthReadinessFactor::mites), winter);
    EXPECT_FALSE(winter.endsWith(QStringLiteral("since")));
    // Other reasons keep their own words.
    EXPECT_NE(ReadinessLabels::winterFactor(t, WinterReadinessFactor::lowStores), winter);
}

} // namespace
} // namespace vd
