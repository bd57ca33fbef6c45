/*
 * Drives LinkRouter through one string entry point and checks which kind it reports, what appears
 * on screen and what would be sent. A URI goes through route(), which spins the event loop until
 * the routed signal names the kind; the tests then look at the pairing dialog, the snack bar or
 * the navigator's depth. Outgoing actions are replaced by lambdas placed in the process-wide
 * LinkRoutes instance, so the fixture's destructor has to clear that and the other global roots
 * between tests. The last test starts this same executable a second time to hand a link across
 * processes.
 */
#include "features/links/link_router.h"

#include "features/home/home_tab_pages.h"

#include "data/services/apiary/public/hive_deep_link.h"
#include "data/services/startup/public/boot_gate.h"
#include "features/links/pair_confirmation_dialog.h"
#include "platform/single_instance.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/snack_bar.h"
#include "support/garden_rows.h"
#include "support/plant_container.h"
#include "support/temp_database.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vd;

namespace {

const QString kHiveId = QStringLiteral("9c1d5e2a-1b7f-4c3e-9a0d-5f6e7a8b9c0d");
const QString kPairLink = QStringLiteral("verdamira://pair?ip=192.168.1.20&port=8765&code=ABC123");

// Members are built before the constructor body and destroyed after the destructor body, so the
// container, window and router exist for as long as the global roots point at objects in here. The
// router is declared last, and is therefore destroyed first, because it refers to the container.
class LinkRouterTest : public ::testing::Test {
protected:
    LinkRouterTest() {
        // This row is the one the hive links find; its name, Linden, later turns up as a page
        // title.
        test::addHive(temp.db(), kHiveId, QStringLiteral("Linden"), std::nullopt);
        window.resize(800, 600);
        navigator = new Navigator(&window);
        navigator->resize(window.size());
        navigator->setRootPage(new Page(QStringLiteral("Home")));
        Navigator::setRoot(navigator);
        messenger = new SnackBarMessenger(&window);
        SnackBarMessenger::setRoot(messenger);
        window.show();
        // The gate is process-wide state: each test opens it here and the destructor resets it.
        BootGate::instance().open();
    }
    // Runs while the window and router are still alive. The dialogs are collected first and
    // deleted afterwards, and the QPointers turn null if deleting one takes another with it, so
    // nothing is deleted twice. Clearing LinkRoutes matters because test lambdas capture locals by
    // reference, and those locals are gone by now; a later test must not reach them.
    ~LinkRouterTest() override {
        // Shown inside the window or as a window of its own.
        QList<QPointer<PairConfirmationDialog>> dialogs;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* d = qobject_cast<PairConfirmationDialog*>(w))
                dialogs << d;
        for (const auto& d : dialogs)
            delete d.data();
        Navigator::setRoot(nullptr);
        SnackBarMessenger::setRoot(nullptr);
        BootGate::instance().reset();
        LinkRoutes::instance() = {};
    }
    // Runs the event loop until the router answers; the kind it reported.
    QString route(const QString& uri) {
        // The spy is attached before the URI is handed over, so an answer given inside handleUri()
        // is counted too. The wait is entered just when nothing has arrived yet, because
        // QSignalSpy::wait() looks for a new signal and would otherwise sit out its two seconds.
        QSignalSpy routed(&router, &LinkRouter::routed);
        router.handleUri(uri);
        if (routed.isEmpty() && !routed.wait(2000))
            return QStringLiteral("(nothing)");
        return routed.takeFirst().at(0).toString();
    }
    // Searches all widgets because the dialog may be a child or a window of its own. The
    // visibility test skips a dialog that has been closed but not yet deleted, which matters when
    // one test opens several in turn.
    PairConfirmationDialog* dialog() const {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* d = qobject_cast<PairConfirmationDialog*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }
    // An empty string means that no message is showing, so tests can compare without a null check.
    QString snack() const { return messenger->current() ? messenger->current()->text() : QString(); }

    test::TempDatabase temp;
    std::unique_ptr<ProviderContainer> container = test::plantContainer(temp.path());
    QWidget window;
    Navigator* navigator = nullptr;
    SnackBarMessenger* messenger = nullptr;
    LinkRouter router{*container};
};

TEST(HiveDeepLinkTest, AcceptsOnlyTagLinksOnTheLinkHost) {
    struct Case {
        QString uri;
        bool parsed;
    };
    // Upper case in the host or the id is accepted, and the loop expects the lower-case id back:
    // 9C1D… comes out as 9c1d…. Plain http, another host, an extra path segment, a different path
    // word and a malformed id each fail on their own.
    const std::vector<Case> cases{
        {"https://verdamira.brackenhollow.com/h/" + kHiveId, true},
        {"https://VERDAMIRA.brackenhollow.com/h/" + kHiveId.toUpper(), true},
        {"http://verdamira.brackenhollow.com/h/" + kHiveId, false},
        {"https://elsewhere.example/h/" + kHiveId, false},
        {"https://verdamira.brackenhollow.com/h/" + kHiveId + "/x", false},
        {"https://verdamira.brackenhollow.com/hive/" + kHiveId, false},
        {"https://verdamira.brackenhollow.com/h/not-a-uuid", false},
        {kPairLink, false},
    };
    for (const Case& c : cases) {
        const auto id = parseHiveDeepLink(c.uri);
        EXPECT_EQ(id.has_value(), c.parsed) << c.uri.toStdString();
        // Guarded because a rejected link yields an empty optional, which must not be
        // dereferenced.
        if (id) {
            EXPECT_EQ(*id, kHiveId);
        }
    }
}

// A malformed pairing link counts as no pairing link at all. The code must have exactly six
// characters, so ABC12 (five) and ABC1234 (seven) both fall out, as does a port that isn't a
// number.
TEST_F(LinkRouterTest, LinksThatAreNeitherPairingNorHiveAreDropped) {
    for (const QString& uri : {QStringLiteral("verdamira://pair?ip=192.168.1.20&port=8765&code=ABC12"),
                               QStringLiteral("verdamira://pair?ip=192.168.1.20&port=8765&code=ABC1234"),
                               QStringLiteral("verdamira://pair?ip=192.168.1.20&port=x&code=ABC123"),
                               QStringLiteral("https://example.test/"), QStringLiteral("nonsense")}) {
        EXPECT_EQ(route(uri), "dropped") << uri.toStdString();
    }
    EXPECT_FALSE(dialog());
}

TEST_F(LinkRouterTest, APairingLinkOutsideTheLocalNetworkOpensNothing) {
    // The link is well formed, so the reported kind is still "pair"; the public address is refused
    // one step later, with a message in place of the dialog.
    EXPECT_EQ(route(QStringLiteral("verdamira://pair?ip=8.8.8.8&port=8765&code=ABC123")), "pair");
    EXPECT_FALSE(dialog());
    EXPECT_EQ(snack(), "That pairing link points outside your local network, so nothing was sent.");
}

TEST_F(LinkRouterTest, WithoutASenderThePairingDialogSaysSo) {
    // The program fills the sender when it loads; this case is the build without one.
    LinkRoutes::instance().sendToPair = nullptr;
    ASSERT_EQ(route(kPairLink), "pair");
    PairConfirmationDialog* d = dialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Send a copy of your data?");
    EXPECT_EQ(d->findChild<QLabel*>("pairTarget")->text(), "To: 192.168.1.20:8765");
    // The explanation label takes the place of the send buttons: one is present exactly when the
    // other is absent. Cancel is the default button, so Enter closes the dialog.
    EXPECT_TRUE(d->findChild<QLabel*>("pairUnavailable"));
    EXPECT_FALSE(d->findChild<QPushButton*>("pairBackup"));
    EXPECT_TRUE(d->findChild<QPushButton*>("pairCancel")->isDefault());
}

TEST_F(LinkRouterTest, NothingIsSentUntilTheReceiversCodeIsTyped) {
    std::vector<std::pair<PairAction, ParsedPair>> sent;
    // Captured by reference below, so assigning it inside the loop changes what the same sender
    // returns for the next case.
    TransferResult answer = TransferResult::sent;
    LinkRoutes::instance().sendToPair = [&](PairAction action, const ParsedPair& pair) {
        sent.emplace_back(action, pair);
        return QtFuture::makeReadyFuture(answer);
    };
    struct Case {
        const char* typed;
        const char* button;
        TransferResult answer;
        const char* progress;
        const char* result;
    };
    // The typed code is compared without regard to case or surrounding blanks: "abc123" and "
    // ABC123 " both match ABC123. The two rows also cover both buttons, one with a failing and one
    // with a successful answer.
    const std::vector<Case> cases{
        {"abc123", "pairKeys", TransferResult::badCode, "Sending API keys…",
         "Code mismatch — start a new listener and try again."},
        {" ABC123 ", "pairBackup", TransferResult::sent, "Sending a copy of your data…", "Sent."},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(route(kPairLink), "pair");
        PairConfirmationDialog* d = dialog();
        ASSERT_TRUE(d);
        auto* keys = d->findChild<QPushButton*>("pairKeys");
        auto* backup = d->findChild<QPushButton*>("pairBackup");
        auto* code = d->findChild<QLineEdit*>("pairCodeInput");
        EXPECT_FALSE(keys->isEnabled());
        EXPECT_FALSE(backup->isEnabled());
        // The target line must not reveal the code, or the user could copy it from there instead
        // of reading it off the receiving device.
        EXPECT_FALSE(d->findChild<QLabel*>("pairTarget")->text().contains("ABC123"));
        // Differs from the real code in the last character alone, so a check of length or prefix
        // would wrongly enable the button.
        QTest::keyClicks(code, "ABC12X");
        EXPECT_FALSE(backup->isEnabled());
        code->setText(QString::fromUtf8(c.typed));
        EXPECT_TRUE(keys->isEnabled());
        answer = c.answer;
        // The progress text shows while sending; the result replaces it.
        QSignalSpy finished(d, &QDialog::finished);
        d->findChild<QPushButton*>(c.button)->click();
        // Checked straight after click(): the dialog closes at once and does not stay open until
        // the transfer has ended. The outcome is then polled from the snack bar.
        ASSERT_EQ(finished.count(), 1);
        EXPECT_TRUE(test::waitUntil([&] { return snack() == QString::fromUtf8(c.result); }))
            << snack().toStdString();
    }
    // Two cases, two sends: neither opening the dialog nor typing a wrong code called the sender.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, PairAction::keys);
    EXPECT_EQ(sent[1].first, PairAction::backup);
    EXPECT_EQ(sent[1].second, (ParsedPair{"192.168.1.20", 8765, "ABC123"}));
}

TEST_F(LinkRouterTest, DismissingThePairingDialogSendsNothing) {
    int sends = 0;
    LinkRoutes::instance().sendToPair = [&](PairAction, const ParsedPair&) {
        ++sends;
        return QtFuture::makeReadyFuture(TransferResult::sent);
    };
    ASSERT_EQ(route(kPairLink), "pair");
    // The matching code is filled in first, so the dialog is ready to send and rejecting it is the
    // sole reason that nothing goes out.
    dialog()->findChild<QLineEdit*>("pairCodeInput")->setText("ABC123");
    dialog()->reject();
    // Lets queued work run, so that a send posted by the closing dialog would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(sends, 0);
    EXPECT_EQ(snack(), "");
}

TEST_F(LinkRouterTest, AFailedTransferSaysWhy) {
    // The failure travels inside the future and is not thrown by the call; the exception's what()
    // text ends up after "Transfer failed: ".
    LinkRoutes::instance().sendToPair = [](PairAction, const ParsedPair&) -> QFuture<TransferResult> {
        return QtFuture::makeExceptionalFuture<TransferResult>(
            std::make_exception_ptr(std::runtime_error("export failed")));
    };
    ASSERT_EQ(route(kPairLink), "pair");
    dialog()->findChild<QLineEdit*>("pairCodeInput")->setText("ABC123");
    dialog()->findChild<QPushButton*>("pairBackup")->click();
    EXPECT_TRUE(test::waitUntil([&] { return snack() == "Transfer failed: export failed"; }))
        << snack().toStdString();
}

TEST_F(LinkRouterTest, HiveLinksOpenTheHiveOrSayWhy) {
    // Without the hive area's page.
    HomeTabPages::ScopedForTesting noPages;
    const QString link = "https://verdamira.brackenhollow.com/h/" + kHiveId;
    // The link is recognised even though nothing can show it, so the kind is "hive" and the depth
    // stays at 1, the root page.
    ASSERT_EQ(route(link), "hive");
    EXPECT_EQ(snack(), "This hive's page is not available in this version yet.");
    EXPECT_EQ(navigator->depth(), 1);

    QString opened;
    // Returns a bare widget without a title. The title Linden checked below therefore comes from
    // the hive's row in the database.
    LinkRoutes::instance().hivePage = [&](const QString& id, QWidget* parent) {
        opened = id;
        return new QWidget(parent);
    };
    ASSERT_EQ(route(link), "hive");
    EXPECT_EQ(opened, kHiveId);
    EXPECT_EQ(navigator->depth(), 2);
    EXPECT_EQ(navigator->top()->title(), "Linden");

    // A valid id without a matching row: the page factory is set, yet no page is pushed and the
    // depth stays at 2.
    ASSERT_EQ(route("https://verdamira.brackenhollow.com/h/11111111-2222-4333-8444-555555555555"), "hive");
    EXPECT_EQ(snack(), "No hive on this device matches that tag");
    EXPECT_EQ(navigator->depth(), 2);

    // The hive area's page opens as it is, when no other route is set.
    LinkRoutes::instance().hivePage = nullptr;
    // Returns a complete Page, which keeps its own title, Hive, where the bare widget got the
    // hive's name. The "page " prefix shows which of the two factories ran.
    HomeTabPages::mountRecordPage(RecordPage::hive, [&](const QString& id, ProviderContainer*) {
        opened = QStringLiteral("page ") + id;
        return new Page(QStringLiteral("Hive"));
    });
    ASSERT_EQ(route(link), "hive");
    EXPECT_EQ(opened, "page " + kHiveId);
    EXPECT_EQ(navigator->depth(), 3);
    EXPECT_EQ(navigator->top()->title(), "Hive");
}

// The second start of the two-process test: hands its link to the first and reports how it went.
TEST(DISABLED_LinkRouterChild, HandsItsLinkOver) {
    // Both values come from the environment set by the parent test. The DISABLED_ prefix keeps an
    // ordinary run from starting this half alone.
    SingleInstance guard(qEnvironmentVariable("VD_LINK_GUARD"));
    const auto role = guard.claim({qEnvironmentVariable("VD_LINK")}, 5000);
    ASSERT_EQ(role, SingleInstance::Role::handedOver);
}

TEST_F(LinkRouterTest, ASecondStartsLinkReachesTheFirst) {
    QTemporaryDir dir;
    SingleInstance first(dir.filePath(QStringLiteral("guard")));
    // The first instance must hold the guard before the child starts, or the child could become
    // primary itself. The temporary directory gives each run its own guard name.
    ASSERT_EQ(first.claim({}), SingleInstance::Role::primary);
    QObject::connect(&first, &SingleInstance::argumentsReceived, &router, &LinkRouter::openArguments);
    QSignalSpy routed(&router, &LinkRouter::routed);

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VD_LINK_GUARD"), first.serverName());
    env.insert(QStringLiteral("VD_LINK"), kPairLink);
    second.setProcessEnvironment(env);
    // Puts the child's error output into the same stream, so readAll() in the failure messages
    // shows both.
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=DISABLED_LinkRouterChild.HandsItsLinkOver")});
    // Waiting runs this process's event loop, which lets the first instance receive the arguments
    // and pass them to the router.
    ASSERT_TRUE(routed.wait(15000)) << second.readAll().toStdString();
    EXPECT_EQ(routed.at(0).at(0).toString(), "pair");
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->findChild<QLabel*>("pairTarget")->text(), "To: 192.168.1.20:8765");
    EXPECT_TRUE(second.waitForFinished(10000));
    // Zero means that the child's own assertion held, so it saw its link handed over.
    EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();
}

} // namespace
