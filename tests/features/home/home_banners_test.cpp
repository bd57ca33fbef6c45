#include "data/schema/schema_migrator.h"
#include "features/home/home_banners.h"
#include "features/home/home_test_support.h"
#include "shared/in_window_dialog.h"
#include "support/recorded_url_opens.h"
#include "support/sqlite_file_fixtures.h"

#include <QFile>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace vd::test {
namespace {

class HomeBannersTest : public HomeFixture {
protected:
    // The update banner for an offer whose download lies at `url`.
    std::unique_ptr<HomeBanners> bannersOffering(const QString& url) {
        HomeServices::instance().checkForUpdate = [url](UpdatesApi&) {
            return QtFuture::makeReadyFuture(Result<std::optional<HomeServices::UpdateOffer>>(
                std::optional<HomeServices::UpdateOffer>({QStringLiteral("0.4.0"), url})));
        };
        auto banners = std::make_unique<HomeBanners>(nullptr, &container());
        banners->show();
        EXPECT_TRUE(settleUntil(
            [&] { return banners->findChild<QWidget*>(QStringLiteral("updateBanner"))->isVisible(); }));
        return banners;
    }
    static QWidget* waitForDialog(const char* name) {
        QWidget* found = nullptr;
        const bool opened = QTest::qWaitFor(
            [&] {
                QWidget* modal = activeModal();
                found = modal && modal->objectName() == QLatin1String(name) ? modal : nullptr;
                return found != nullptr;
            },
            2000);
        return opened ? found : nullptr;
    }
    RecordedUrlOpens browser;
};

// The download address comes from the network: the user sees its host before the browser opens.
TEST_F(HomeBannersTest, DownloadShowsWhereItLeadsAndOpensOnlyOnceConfirmed) {
    auto banners = bannersOffering(QStringLiteral("https://downloads.example.org/verdamira-0.4.0.deb"));
    auto* download = banners->findChild<QPushButton*>(QStringLiteral("updateDownload"));
    for (const char* answer : {"confirmCancel", "confirmAccept"}) {
        SCOPED_TRACE(answer);
        download->click();
        QWidget* dialog = waitForDialog("openLinkDialog");
        ASSERT_TRUE(dialog);
        const QString text = dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"))->text();
        EXPECT_TRUE(text.contains(QStringLiteral("It leads to downloads.example.org:")));
        EXPECT_TRUE(text.contains(QStringLiteral("https://downloads.example.org/verdamira-0.4.0.deb")));
        EXPECT_TRUE(browser.opened.empty());
        dialog->findChild<QPushButton*>(QString::fromLatin1(answer))->click();
        settle();
    }
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], QUrl(QStringLiteral("https://downloads.example.org/verdamira-0.4.0.deb")));
}

TEST_F(HomeBannersTest, ADownloadAddressThatIsNotAWebLinkIsRefused) {
    auto banners = bannersOffering(QStringLiteral("file:///home/ana/.bashrc"));
    banners->findChild<QPushButton*>(QStringLiteral("updateDownload"))->click();
    settle();
    EXPECT_FALSE(activeModal());
    EXPECT_EQ(snackText(), QStringLiteral("This link can’t be opened."));
    EXPECT_TRUE(browser.opened.empty());
}

// A file too large for the check at open is said to be unchecked and is checked in the background;
// the notice goes once it proves sound and stays, naming the damage, when it does not.
TEST_F(HomeBannersTest, ALargeFileIsCheckedAfterOpeningAndDamageIsSaid) {
    const QString path = db().path();
    db().select(QStringLiteral("SELECT 1")); // the file is made at its first use
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged);
        {
            QFile file(path);
            ASSERT_TRUE(file.resize(SchemaMigrator::kIntegrityCheckMaxBytes + (1 << 20)));
        }
        if (damaged)
            test::damagePage(path, 2);
        container().invalidate(storageNoticeProvider);
        std::vector<StorageNotice::Kind> seen;
        auto listening = container().listen(
            storageNoticeProvider, [&](const StorageNotice& n) { seen.push_back(n.kind); }, true);
        HomeBanners banners(nullptr, &container());
        banners.show();
        const auto target = damaged ? StorageNotice::Kind::damaged : StorageNotice::Kind::none;
        ASSERT_TRUE(settleUntil([&] { return seen.size() >= 3 && seen.back() == target; }));
        EXPECT_EQ(seen[1], StorageNotice::Kind::checking);
        auto* notice = banners.findChild<QWidget*>(QStringLiteral("storageNotice"));
        EXPECT_EQ(notice->isVisible(), damaged);
        if (damaged) {
            EXPECT_TRUE(banners.findChild<QLabel*>(QStringLiteral("storageNoticeText"))
                            ->text()
                            .startsWith(QStringLiteral("The garden file shows damage")));
        }
    }
}

// A probe that answers before its answer is watched still shows its notice: the answer lands after
// build() returned, never inside it, where build()'s own value would replace it.
TEST(ProbeNotifierTest, AnAnswerReadyAtOnceIsKept) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        ProviderContainer container({directInstallNoticeProvider.overrideWith([] {
            return std::make_unique<ProbeNotifier>(
                [](UpdatesApi&) { return QtFuture::makeReadyFuture(Result<bool>(true)); });
        })});
        EXPECT_FALSE(container.read(directInstallNoticeProvider));
        EXPECT_TRUE(QTest::qWaitFor([&] { return container.read(directInstallNoticeProvider); }, 2000));
    }
}

} // namespace
} // namespace vd::test
