#include "features/backup/restore_deletion_preview_screen.h"
#include "l10n/localization_scope.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

namespace vd {
namespace {

// The deletion preview with a long group: its first page and "Show more", in every look.
class RestorePreviewScreenshots : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        m_looks.folder = test::screenshotFolder();
        if (m_looks.folder.isEmpty())
            GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
        ScreenWindowTest::SetUp();
        m_looks.window = &m_window;
        m_looks.navigator = m_navigator;
    }
    test::ScreenshotLooks m_looks;
};

TEST_F(RestorePreviewScreenshots, LongGroupPaged) {
    std::vector<DeletionLossRow> rows;
    for (int i = 0; i < 120; ++i)
        rows.push_back({QStringLiteral("reminders"),
                        {{"id", "r" + std::to_string(i)},
                         {"title", "Water the beds " + std::to_string(i)},
                         {"scheduled_for", 1772360000 + i * 86400}}});
    rows.push_back({QStringLiteral("hives"), {{"id", "h1"}}});
    for (const bool arabic : {false, true}) {
        if (arabic)
            m_looks.inArabic();
        showRoot(new RestoreDeletionPreviewScreen(rows));
        QTest::qWait(50);
        m_looks.shoot(m_navigator, QStringLiteral("restore-deletion-preview"));
    }
}

} // namespace
} // namespace vd
