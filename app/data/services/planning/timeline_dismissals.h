#pragma once

#include <QString>
#include <cstdint>

namespace vd {

class GardenDatabase;

// Warnings of the plot timeline that the user dismissed, by their exact text, for 30 days. The
// key holds a hash of the text that is the same in every run (qHash is seeded per process, so a
// dismissal keyed by it would be forgotten at the next start).
class TimelineDismissals {
public:
    static inline const QString kKeyPrefix = QStringLiteral("plotTimelineInsightDismiss:");
    static constexpr int kDays = 30;

    explicit TimelineDismissals(GardenDatabase& db)
        : m_db(db) {}

    // 32-bit FNV-1a over the UTF-8 bytes of the text.
    static std::uint32_t fnv1a(const QString& text);
    // kKeyPrefix and the hash in decimal.
    static QString cacheKey(const QString& text);

    bool isDismissed(const QString& text);
    void dismiss(const QString& text);
    // Deletes the dismissals older than 30 days; returns how many went.
    int purgeExpired();

private:
    GardenDatabase& m_db;
};

} // namespace vd
