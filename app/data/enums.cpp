#include "data/enums.h"

namespace vd {

int daysFromWeekStart(WeekStart start, const QDate& date) {
    // Qt numbers weekdays Monday 1 to Sunday 7.
    static constexpr int kStartDay[] = {7 /*sunday*/, 1 /*monday*/, 5 /*friday*/, 6 /*saturday*/};
    return (date.dayOfWeek() - kStartDay[enumIndex(start)] + 7) % 7;
}

namespace {

// The fixed texts of the queen screens, one row per enum in its order.
struct QueenEnumLabels {
    const char* origin[enumIndex(QueenOrigin::unknown) + 1];
    const char* endReason[enumIndex(QueenEndReason::swarmed) + 1];
    const char* breed[enumIndex(BeeBreed::other) + 1];
    const char* markColor[enumIndex(QueenMarkColor::blue) + 1];
};

constexpr QueenEnumLabels kQueenLabels{
    {"Virgin after own-hive swarm", "Supersedure (silent replacement)", "Split from another hive",
     "Swarm capture (outside source)", "Purchased / package", "Raised here (legacy)", "Unknown"},
    {"Superseded by hive", "Replaced by me", "Lost / not found", "Died", "Swarmed away"},
    {"Italian", "Carniolan", "Caucasian", "German (Apis mellifera mellifera)", "Russian", "Buckfast",
     "Other"},
    {"White (yrs ending 1 or 6)", "Yellow (yrs ending 2 or 7)", "Red (yrs ending 3 or 8)",
     "Green (yrs ending 4 or 9)", "Blue (yrs ending 5 or 0)"},
};

} // namespace

QString queenBreedLabel(BeeBreed breed, const std::optional<QString>& breedOther) {
    if (breed != BeeBreed::other)
        return QString::fromUtf8(kQueenLabels.breed[enumIndex(breed)]);
    const QString trimmed = breedOther ? breedOther->trimmed() : QString();
    return trimmed.isEmpty() ? QString::fromUtf8(kQueenLabels.breed[enumIndex(breed)]) : trimmed;
}

QString queenOriginLabel(QueenOrigin origin) {
    return QString::fromUtf8(kQueenLabels.origin[enumIndex(origin)]);
}

QString queenEndReasonLabel(QueenEndReason reason) {
    return QString::fromUtf8(kQueenLabels.endReason[enumIndex(reason)]);
}

QString queenMarkColorLabel(QueenMarkColor color) {
    return QString::fromUtf8(kQueenLabels.markColor[enumIndex(color)]);
}

bool isPlantDeath(ArchivedReason reason) {
    switch (reason) {
    case ArchivedReason::died:
    case ArchivedReason::killedByCold:
    case ArchivedReason::killedByHeat:
    case ArchivedReason::killedByDrought:
    case ArchivedReason::killedByOverwatering:
    case ArchivedReason::killedByPests:
    case ArchivedReason::killedByDisease:
    case ArchivedReason::killedByAnimals:
    case ArchivedReason::killedByHuman:
    case ArchivedReason::unknownCause:
        return true;
    default:
        return false;
    }
}

} // namespace vd
