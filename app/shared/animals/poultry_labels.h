#pragma once

#include "data/enums.h"

#include <QString>
#include <optional>

namespace vd {

// The words, symbols and icons the poultry views show for stored values.
class PoultryLabels {
public:
    static QString kind(PoultryKind kind);
    // One emoji for a bird's round avatar.
    static QString kindSymbol(PoultryKind kind);
    // "chickens", "geese" …, as in "All chickens".
    static QString kindPlural(PoultryKind kind);
    // The breed catalogue's kind; none for other.
    static std::optional<QString> breedCatalogueKey(PoultryKind kind);
    static QString flockEvent(FlockEventType type);
    // A Material icon name.
    static QString flockEventIcon(FlockEventType type);
    static QString archivedReason(const std::optional<ArchivedReason>& reason);
    static QString sex(BirdSex sex);
    static QString acquiredMethod(BirdAcquiredMethod method);
    static QString birdEvent(BirdEventType type);
    // "—" for none.
    static QString eggSize(const std::optional<EggSize>& size);
};

} // namespace vd
