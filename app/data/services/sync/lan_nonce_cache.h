#pragma once

#include <QByteArray>
#include <QMutex>
#include <memory>
#include <optional>

namespace vd {

class Preferences;

// The nonces of the envelopes this installation accepted lately, with when they came, kept in
// the preference store so that a replayed exchange is refused also after a restart. An envelope
// dated before the oldest time the cache still covers is refused too: its nonce may be gone.
class LanNonceCache {
public:
    static constexpr qint64 kWindowSeconds = 30LL * 24 * 3600;
    static constexpr int kMaxEntries = 5000;
    static inline const QString kPreferenceKey = QStringLiteral("lan_sync.seenNonces");

    explicit LanNonceCache(std::shared_ptr<Preferences> preferences)
        : m_preferences(std::move(preferences)) {}

    // True and remembered when the nonce is new and the envelope's time (when it has one) lies
    // inside what the cache covers; false for a replay.
    bool admit(const QByteArray& nonce, std::optional<qint64> sentAt, qint64 now);

private:
    std::shared_ptr<Preferences> m_preferences;
    QMutex m_mutex;
};

} // namespace vd
