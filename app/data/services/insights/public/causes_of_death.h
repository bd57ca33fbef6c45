#pragma once

#include "data/enums.h"

#include <QDateTime>
#include <QString>
#include <tuple>

namespace vd {

// How far back the causes of death look.
enum class DeathWindow { last12Months, allTime };

// Plants lost to one cause, annuals and perennials apart.
struct CauseOfDeathCount {
    ArchivedReason cause = ArchivedReason::died;
    int count = 0;
    bool perennial = false;
    bool operator==(const CauseOfDeathCount&) const = default;
};

// One loss behind a cause: a whole planting archived for it, or a partial loss of one.
struct CauseOfDeathEntry {
    QString plantingId;
    QString label;
    int quantity = 1;
    bool partial = false;
    QDateTime date;
};

// Which losses a drill-down lists.
struct DeathsForCauseKey {
    ArchivedReason cause = ArchivedReason::died;
    bool perennial = false;
    DeathWindow window = DeathWindow::last12Months;
    bool operator==(const DeathsForCauseKey&) const = default;
    bool operator<(const DeathsForCauseKey& o) const {
        return std::tie(cause, perennial, window) < std::tie(o.cause, o.perennial, o.window);
    }
};

} // namespace vd
