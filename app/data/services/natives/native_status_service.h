#pragma once

#include "data/enums.h"
#include "data/services/natives/native_classifier.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

class GardenDatabase;

// Whether a species is native to the user's state as iNaturalist knows it, remembered in
// `native_status_cache` (one row per species key and state place). Blocking: run it off the UI
// thread. An answer is reused while fresh (30 days for `unknown`, 180 for the others); a look-up
// that could not reach the service is not remembered, so the next call asks again.
class NativeStatusService {
public:
    static constexpr std::int64_t kUnknownFreshSeconds = 30LL * 24 * 3600;
    static constexpr std::int64_t kAnswerFreshSeconds = 180LL * 24 * 3600;

    explicit NativeStatusService(GardenDatabase& db);

    // `unknown` without a state place (the first iNaturalist sync has not run) or a usable name.
    NativeStatus statusFor(const QString& latinName);
    // The fresh cached answer only; nothing is asked.
    std::optional<NativeStatus> cachedStatusFor(const QString& latinName);

    static NativeStatus statusFrom(std::optional<bool> isNative, const std::optional<QString>& establishment);

    static bool _fresh(NativeStatus status, const QDateTime& fetchedAt, const QDateTime& now);

private:
    std::optional<std::int64_t> _statePlaceId();

    NativeStatus store(const QString& key, std::int64_t placeId, NativeStatus status,
                       const std::optional<QString>& establishment, NativeSource source);
    // The fresh row's status for the name at the state, if any; `key` gets the species key.
    std::optional<NativeStatus> freshCached(const QString& latinName, std::int64_t placeId, QString& key);

    GardenDatabase& m_db;
    NativeClassifier m_classifier;
    bool m_stateLoaded = false;
    std::optional<std::int64_t> m_statePlaceId;
};

} // namespace vd
