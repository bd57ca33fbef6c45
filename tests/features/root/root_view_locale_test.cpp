#include "features/root/root_view.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "shared/providers/app_providers.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace vd {
namespace {

std::optional<UserProfileData> profileSpeaking(std::optional<QString> localeCode) {
    UserProfileData p{};
    p.id = QStringLiteral("u1");
    p.localeCode = std::move(localeCode);
    return p;
}

// The interface language follows the profile's forced language, and leaves with the root view.
TEST(RootViewLocale, TheProfilesLanguageIsInstalledAndClearedWithTheView) {
    struct Case {
        std::optional<QString> localeCode;
        QString table;
        Qt::LayoutDirection direction;
    };
    const std::vector<Case> cases{
        {QStringLiteral("ar"), QStringLiteral("ar"), Qt::RightToLeft},
        {QStringLiteral("fr"), QStringLiteral("fr"), Qt::LeftToRight},
        {QStringLiteral("de"), QStringLiteral("en"), Qt::LeftToRight}, // no German table
    };
    for (const auto& c : cases) {
        {
            RootView view(nullptr, {bootTasksProvider.overrideWithValue(Unit{}),
                                    userProfileProvider.overrideWithValue(profileSpeaking(c.localeCode))});
            QCoreApplication::processEvents();
            ASSERT_NE(LocalizationScope::current(), nullptr);
            EXPECT_EQ(LocalizationScope::current()->localeName(), c.table) << c.localeCode->toStdString();
            EXPECT_EQ(QGuiApplication::layoutDirection(), c.direction);
        }
        EXPECT_EQ(LocalizationScope::current(), nullptr);
        EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }
}

} // namespace
} // namespace vd
