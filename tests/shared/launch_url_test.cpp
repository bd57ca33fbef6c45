/*
 * Checks that launchUrl hands a URL to the UrlLauncher in the current registry and passes on its
 * answer, and that the desktop's handler is used when no registry is set. The test swaps
 * Platform's registry and puts the earlier one back at the end.
 */
#include "platform/platform.h"
#include "platform/url_launcher.h"
#include "shared/launch_url.h"
#include "support/recorded_url_opens.h"

#include <gtest/gtest.h>

namespace {

using namespace vd;

// Records each URL and returns whatever answer holds, so a refusal can be staged.
class ListedUrlLauncher : public UrlLauncher {
public:
    bool open(const QUrl& url) override {
        opened.push_back(url);
        return answer;
    }
    bool answer = true;
    std::vector<QUrl> opened;
};

TEST(LaunchUrl, GoesThroughTheHostsLauncherAndSaysWhenNothingOpensIt) {
    PluginRegistry registry;
    const auto launcher = std::make_shared<ListedUrlLauncher>();
    registry.add<UrlLauncher>(launcher);
    PluginRegistry* before = Platform::registry();
    Platform::setRegistry(&registry);
    test::RecordedUrlOpens desktop;

    EXPECT_TRUE(launchUrl(QUrl(QStringLiteral("https://example.org/guide"))));
    launcher->answer = false;
    EXPECT_FALSE(launchUrl(QUrl(QStringLiteral("mailto:help@example.org"))));
    EXPECT_FALSE(launchUrl(QUrl()));
    // Three calls but two entries: the empty URL is refused before it reaches the launcher.
    ASSERT_EQ(launcher->opened.size(), 2u);
    EXPECT_EQ(launcher->opened[1], QUrl(QStringLiteral("mailto:help@example.org")));
    EXPECT_TRUE(desktop.opened.empty());

    // Without a launcher the desktop's own handler opens it.
    Platform::setRegistry(nullptr);
    EXPECT_TRUE(launchUrl(QUrl(QStringLiteral("https://example.org/guide"))));
    EXPECT_EQ(desktop.opened.size(), 1u);
    Platform::setRegistry(before);
}

} // namespace
