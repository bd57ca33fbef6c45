#pragma once

#include "data/enums.h"
#include "data/services/animals/public/livestock_records.h"

#include <QString>

namespace vd {

// The words and icons the livestock views show: a female goat is a doe, a castrated ram a wether,
// a group of sheep a flock and one of rabbits a colony.
class LivestockLabels {
public:
    static QString sex(LivestockKind kind, LivestockSex sex);
    // The name, else the group label, else the singular kind word.
    static QString animalDisplayName(const LivestockData& animal);
    // "Goats", "Cattle" …: a kind as a whole.
    static QString kindPlural(LivestockKind kind);
    // "Goat", "Cow" …: one animal without a name.
    static QString kindSingular(LivestockKind kind);
    // "herd", "flock", "colony", "group".
    static QString herdNoun(LivestockKind kind);
    // Material icon names.
    static QString kindIcon(LivestockKind kind);
    static QString eventIcon(LivestockEventType type);
    static QString event(LivestockEventType type);
    static QString purpose(LivestockPurpose purpose);
    static QString acquiredMethod(LivestockAcquiredMethod method);
    // What the kind's identification tag is called ("Scrapie tag (USDA-required)" for sheep).
    static QString earTag(LivestockKind kind);
    static QString parentReason(ParentUnknownReason reason);
    static QString motherPicker(LivestockKind kind);
    static QString fatherPicker(LivestockKind kind);
};

} // namespace vd
