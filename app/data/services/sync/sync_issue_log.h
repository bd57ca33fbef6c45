#pragma once

#include "data/services/sync/public/sync_issue_entry.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

class Preferences;

// The rows that recent syncs could not apply, newest batch first, at most 30, kept in the
// preference store under "sync_issue_log.v1" as a JSON list of texts (each an entry's compact
// JSON). Nothing here reports a failure: a log that cannot be read or written is left as it is.
class SyncIssueLog {
public:
    static constexpr int kMaxEntries = 30;
    static constexpr const char* kKey = "sync_issue_log.v1";

    // Adds the failures of one apply, all stamped with the same local time.
    static void record(const std::vector<SyncRowFailure>& failures);
    static std::vector<SyncIssueEntry> recent();
    static void clear();

    // The stored entries, skipping texts that do not decode; nothing when the stored value is no
    // list of texts (then `record` leaves it alone).
    static std::optional<std::vector<SyncIssueEntry>> readRaw(const Preferences& store);
};

} // namespace vd
