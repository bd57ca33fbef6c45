#include "data/services/natives/public/natives_api.h"

#include "data/services/api_keys/api_key_storage.h"
#include "data/services/natives/flora_discovery_service.h"
#include "platform/service_settings.h"
#include "support/fake_plugins.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace vd {
namespace {

// With no FloraAPI to answer, the natives screen hears it in words, for the list and for one plant.
TEST(NativesApi, AFloraApiThatCannotBeReachedSaysSo) {
    const test::FakePlatform platform; // an in-memory key store
    ApiKeyStorage().write(ApiProvider::floraapi, QStringLiteral("flora-key"));
    const ScopedServiceOverride away(QString::fromLatin1(FloraDiscoveryService::kService),
                                     QUrl(QStringLiteral("http://127.0.0.1:1/v1")));
    const NativesApi natives(nullptr); // neither call reads the file
    auto list = natives.nativesOfState(QStringLiteral("GA"));
    list.waitForFinished();
    ASSERT_TRUE(list.result().ok());
    EXPECT_EQ(list.result().value().problem, QStringLiteral("Could not reach FloraAPI."));
    auto detail = natives.speciesDetail(QStringLiteral("ECPU"));
    detail.waitForFinished();
    ASSERT_TRUE(detail.result().ok());
    EXPECT_EQ(detail.result().value().problem, QStringLiteral("Could not reach FloraAPI."));
}

} // namespace
} // namespace vd
