#pragma once

#include "data/services/natives/public/flora_native_plant.h"
#include "platform/http_client.h"

#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vd {

// The suggestion screen's filters, sent to FloraAPI as "Spring" … and "Tree" … "Forb/herb".
enum class FloweringSeason { spring, summer, fall, winter };
enum class HabitBucket { tree, shrub, vine, grass, forb };
std::optional<QString> floweringSeasonToApi(std::optional<FloweringSeason> season);
std::optional<QString> habitBucketToApi(std::optional<HabitBucket> habit);

// What FloraAPI refused or answered unreadably, in words for the user (shown unchanged).
class FloraDiscoveryException : public std::runtime_error {
public:
    explicit FloraDiscoveryException(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Plants native to a US state, and one species' detail, from FloraAPI with the user's own key
// (sent in the Authorization header, never in the address). Blocking: run it off the UI thread.
// Argument errors (std::invalid_argument) come before any request; FloraDiscoveryException for
// what the service refuses or answers unreadably; HttpError for network failures, time-outs and a
// body that is not JSON. Nothing is cached or retried.
class FloraDiscoveryService {
public:
    static constexpr const char* kService = "floraapi";

    explicit FloraDiscoveryService(QString key);

    std::vector<FloraNativePlant>
    nativesForState(const QString& state, const std::optional<QString>& floweringSeason = std::nullopt,
                    const std::optional<QString>& plantHabit = std::nullopt) const;
    // `identifier` is a FloraAPI species id or a USDA symbol.
    FloraNativePlant speciesDetail(const QString& identifier) const;

    static HttpClientOptions clientOptions();

private:
    HttpResponse get(const QString& path, const HttpQuery& query) const;

    QString m_key;
    HttpClient m_client;
};

} // namespace vd
