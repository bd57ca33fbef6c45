#pragma once

#include "data/services/updates/public/update_info.h"
#include "platform/http_client.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

// Whether a newer release than the running one is out. It reads the makers' small JSON manifest
// ("version"/"url", or "store_version"/"store_url" for a store package) and remembers the answer
// for 24 hours in the preference store, so within that window no request is made. Blocking: run
// it off the UI thread. Never throws: a failure is written to the crash log and gives nothing,
// leaving the remembered answer and its time as they were.
class UpdateCheckService {
public:
    static constexpr const char* kService = "updates";
    static constexpr const char* kManifestPath = "/download/latest.json";
    static constexpr const char* kCheckedAtKey = "updateCheckedAt";
    static constexpr const char* kResultKey = "updateResultJson";
    static constexpr const char* kDismissedKey = "updateDismissedVersion";
    static constexpr qint64 kCacheSeconds = 86400;

    struct Options {
        QString runningVersion;                   // the application's version without its build number
        std::function<bool()> runsAsStorePackage; // which manifest keys apply
    };

    UpdateCheckService();
    UpdateCheckService(HttpClient client, Options options);

    using Outcome = UpdateCheckOutcome;

    // The newer release, or nothing. `force` asks the network even within the 24 hours.
    std::optional<UpdateInfo> check(bool force = false) const;
    // The same, telling a failed fetch from "nothing newer" (the settings screen's button).
    Outcome checkReporting(bool force = false) const;
    // Remembers the release whose banner the user put off ("Later"); it stays put off for good.
    void dismiss(const QString& version) const;
    bool isDismissed(const QString& version) const;

    // "v1.4.2" reads [1, 4, 2], "2.0.0+17" [2, 0, 0], "1.5-beta" [1, 5], no digits [0].
    static std::vector<qint64> parseVersion(const QString& text);
    // Position by position, a missing position counting as 0: 1.4 equals 1.4.0, 1.10 > 1.9.9.
    static bool isNewer(const std::vector<qint64>& candidate, const std::vector<qint64>& current);
    // The remembered answer: nothing unless a JSON object with text "version" and "url".
    static std::optional<UpdateInfo> decodeCache(const std::optional<QString>& text);

    static HttpClient defaultClient();

private:
    HttpClient m_client;
    Options m_options;
};

} // namespace vd
