#pragma once

#include "data/services/tasks/public/weekly_digest.h"

#include <QDateTime>
#include <vector>

namespace vd {

class AppLocalizations;
class GardenDatabase;

// The week's digest lines for the hives that need a look now: one critical line per active hive of
// the active place whose newest inspection gives a red verdict (a high mite count, a poor brood
// pattern, a hot colony, a possibly queenless hive), as the hive list's chip shows it.
class HiveAttentionDigest {
public:
    static std::vector<DigestEntry> entries(GardenDatabase& db, const AppLocalizations& texts,
                                            const QDateTime& now);
};

} // namespace vd
