#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

// Bands of the weekly digest, in display and sort order.
enum class DigestPriority { critical, thisWeek, headsUp };

// One line of the digest.
struct DigestEntry {
    DigestPriority priority = DigestPriority::headsUp;
    // An icon font name: "warning", "event_note", "more_horiz", "wb_sunny", "umbrella",
    // "water_drop", "ac_unit", "severe_cold", "spa" or "bug_report".
    QString iconName;
    QString title;
    QString detail;
    std::optional<QDateTime> date;
    bool operator==(const DigestEntry&) const = default;
};

// The coming seven days: entries by priority, then by date.
struct WeeklyDigest {
    QDateTime day; // local midnight of the property's today
    std::vector<DigestEntry> entries;

    std::vector<DigestEntry> ofPriority(DigestPriority priority) const {
        std::vector<DigestEntry> out;
        for (const auto& e : entries)
            if (e.priority == priority)
                out.push_back(e);
        return out;
    }
};

} // namespace vd
