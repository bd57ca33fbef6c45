#include "features/settings/crash_log_screen.h"

#include "features/settings/support_mail.h"
#include "shared/navigator.h"
#include "shared/providers/provider_container.h"
#include "shared/snack_bar.h"
#include "support/captured_crash_log.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(CrashLogMailBody, IsCutAfterFifteenHundredUnitsNeverInsideACharacter) {
    const QString exact(CrashLogScreen::kMailLimit, u'a');
    EXPECT_EQ(CrashLogScreen::mailBody(exact).body, exact);
    EXPECT_FALSE(CrashLogScreen::mailBody(exact).shortened);

    const auto longer = CrashLogScreen::mailBody(exact + u'Z');
    EXPECT_TRUE(longer.shortened);
    EXPECT_TRUE(longer.body.startsWith(exact + QStringLiteral("\n\n…(log truncated")));
    EXPECT_FALSE(longer.body.contains(u'Z'));
    EXPECT_TRUE(longer.body.endsWith(QStringLiteral("please paste below)…")));

    // An emoji whose first half is the 1500th unit goes whole into the cut-off part.
    const QString emoji = QString(CrashLogScreen::kMailLimit - 1, u'a') + QStringLiteral("🐝") + u'z';
    const auto split = CrashLogScreen::mailBody(emoji);
    EXPECT_TRUE(split.shortened);
    EXPECT_EQ(split.body.left(CrashLogScreen::kMailLimit),
              QString(CrashLogScreen::kMailLimit - 1, u'a') + u'\n');
    EXPECT_TRUE(split.body.toUtf8().isValidUtf8());
}

TEST(SupportMail, QueryIsPercentEncodedInOrder) {
    EXPECT_EQ(encodeMailQuery({{QStringLiteral("subject"), QStringLiteral("Verdamira crash log")},
                               {QStringLiteral("body"), QStringLiteral("a&b=c\n")}}),
              QStringLiteral("subject=Verdamira%20crash%20log&body=a%26b%3Dc%0A"));
}

class CrashLogScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is read through the current scope's façades.
        ProviderContainer::setCurrent(&m_scope);
        m_window.resize(1280, 800);
        m_navigator = new Navigator(&m_window);
        m_navigator->resize(m_window.size());
        m_messenger = new SnackBarMessenger(&m_window);
        SnackBarMessenger::setRoot(m_messenger);
        m_navigator->setRootPage(new Page(QStringLiteral("Home")));
        m_window.show();
        setMailOpenerForTesting([this](const QUrl& url) {
            m_mails.push_back(url);
            return m_mailApp;
        });
        QApplication::clipboard()->clear();
    }
    void TearDown() override {
        setMailOpenerForTesting({});
        SnackBarMessenger::setRoot(nullptr);
        ProviderContainer::setCurrent(nullptr);
    }
    CrashLogScreen* open() {
        auto* screen = new CrashLogScreen;
        m_navigator->push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->shownText() != QStringLiteral("Loading…"); }));
        return screen;
    }
    static void press(QWidget* screen, const char* name) {
        screen->findChild<QToolButton*>(QString::fromLatin1(name))->click();
    }
    QString sentBody() const {
        return QUrlQuery(m_mails.back().query()).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    }
    QString snack() const { return m_messenger->current() ? m_messenger->current()->text() : QString(); }

    test::CapturedCrashLog m_log;
    ProviderContainer m_scope;
    QWidget m_window;
    Navigator* m_navigator = nullptr;
    SnackBarMessenger* m_messenger = nullptr;
    std::vector<QUrl> m_mails;
    bool m_mailApp = true;
};

TEST_F(CrashLogScreenTest, ClearShowsNoCrashesAndSendsThatText) {
    CrashLog::instance().log(QStringLiteral("Test"), QStringLiteral("boom"));
    auto* screen = open();
    EXPECT_TRUE(screen->shownText().contains(QStringLiteral("boom")));
    press(screen, "clearLog");
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->shownText() == CrashLog::kNoCrashes; }));
    press(screen, "sendToSupport");
    ASSERT_EQ(m_mails.size(), 1u);
    EXPECT_EQ(m_mails.back().scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(sentBody(), CrashLog::kNoCrashes);
    EXPECT_TRUE(snack().isEmpty()) << "a short log that opened says nothing";
}

TEST_F(CrashLogScreenTest, WithoutAMailAppTheWholeLogReachesTheClipboard) {
    CrashLog::instance().log(QStringLiteral("Test"), QString(2000, u'x'));
    auto* screen = open();
    m_mailApp = false;
    press(screen, "sendToSupport");
    EXPECT_EQ(QApplication::clipboard()->text(), screen->shownText());
    EXPECT_TRUE(snack().startsWith(QStringLiteral("No mail app found. Email us at ")));
    m_mailApp = true;
    press(screen, "sendToSupport");
    EXPECT_TRUE(sentBody().contains(QStringLiteral("(log truncated for email")));
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Full log copied to clipboard")));
}

} // namespace
} // namespace vd
