#include "features/settings/update_check_row.h"

#include "data/services/updates/update_check_service.h"
#include "shared/providers/provider_container.h"
#include "support/fake_plugins.h"
#include "support/local_http_server.h"
#include "support/recorded_url_opens.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vd {
namespace {

struct ManifestCase {
    const char* name;
    int status;
    const char* body;
    bool stopped;
    UpdateCheckRow::Status status_;
    const char* text; // the start of what the row says
};

class UpdateCheckRowTest : public ::testing::TestWithParam<ManifestCase> {
protected:
    void SetUp() override {
        // The check goes through the current scope's façades.
        ProviderContainer::setCurrent(&m_scope);
        UpdateCheckRow::setServiceFactoryForTesting([] {
            return UpdateCheckService(UpdateCheckService::defaultClient(), {QStringLiteral("1.0.0"), {}});
        });
    }
    void TearDown() override {
        UpdateCheckRow::setServiceFactoryForTesting({});
        ProviderContainer::setCurrent(nullptr);
    }
    ProviderContainer m_scope;
    test::FakePlatform m_platform;
};

TEST_P(UpdateCheckRowTest, SaysWhatTheManifestSaidOrWhyItCouldNotCheck) {
    const ManifestCase& c = GetParam();
    QUrl address;
    std::unique_ptr<test::LocalHttpServer> server = std::make_unique<test::LocalHttpServer>();
    server->on(QString::fromLatin1(UpdateCheckService::kManifestPath),
               {.status = c.status, .body = QByteArray(c.body)});
    address = server->url();
    if (c.stopped)
        server.reset();
    ScopedServiceOverride scope(QString::fromLatin1(UpdateCheckService::kService), address);
    int found = 0;
    UpdateCheckRow row(nullptr, [&] { ++found; });
    row.show();
    auto* button = row.findChild<QPushButton*>(QStringLiteral("checkForUpdates"));
    auto* download = row.findChild<QPushButton*>(QStringLiteral("downloadUpdate"));
    EXPECT_TRUE(row.statusText().isEmpty()) << "only the button at first";
    button->click();
    EXPECT_FALSE(button->isEnabled()) << "no second check while one runs";
    ASSERT_TRUE(QTest::qWaitFor([&] { return row.status() != UpdateCheckRow::Status::checking; }, 20000));
    EXPECT_EQ(row.status(), c.status_);
    EXPECT_TRUE(row.statusText().startsWith(QString::fromUtf8(c.text))) << row.statusText().toStdString();
    EXPECT_EQ(download->isVisible(), c.status_ == UpdateCheckRow::Status::idle);
    EXPECT_EQ(found, c.status_ == UpdateCheckRow::Status::idle ? 1 : 0);
    EXPECT_TRUE(button->isEnabled());
    if (c.status_ == UpdateCheckRow::Status::idle) {
        test::RecordedUrlOpens browser;
        download->click();
        ASSERT_EQ(browser.opened.size(), 1u);
        EXPECT_EQ(browser.opened[0], QUrl(QStringLiteral("https://example.org/v2.zip")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Manifests, UpdateCheckRowTest,
    ::testing::Values(ManifestCase{"newer", 200, R"({"version":"2.0.0","url":"https://example.org/v2.zip"})",
                                   false, UpdateCheckRow::Status::idle, "Version 2.0.0 is available."},
                      ManifestCase{"same", 200, R"({"version":"1.0.0","url":"https://example.org/v1.zip"})",
                                   false, UpdateCheckRow::Status::upToDate, "You're on the latest version."},
                      ManifestCase{"server_error", 500, "{}", false, UpdateCheckRow::Status::error,
                                   "Couldn't load the update information"},
                      ManifestCase{"broken_json", 200, "{not json", false, UpdateCheckRow::Status::error,
                                   "Couldn't load the update information"},
                      ManifestCase{"stopped", 200, "{}", true, UpdateCheckRow::Status::error,
                                   "Couldn't load the update information — couldn't connect"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vd
