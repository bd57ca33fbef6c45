#include "data/enums.h"

namespace vd {

int daysFromWeekStart(WeekStart start, const QDate& date) {
    // Qt numbers weekdays Monday 1 to Sunday 7.
    static constexpr int kStartDay[] = {7 /*sunday*/, 1 /*monday*/, 5 /*friday*/, 6 /*saturday*/};
    return (date.dayOfWeek() - kStartDay[enumIndex(start)] + 7) % 7;
}

QString queenBreedLabel(BeeBreed breed, const std::optional<QString>& breedOther) {
    switch (breed) {
    case BeeBreed::italian:
        return QStringLiteral("Italian");
    case BeeBreed::carniolan:
        return QStringLiteral("Carniolan");
    case BeeBreed::caucasian:
        return QStringLiteral("Caucasian");
    case BeeBreed::german:
        return QStringLiteral("German (Apis mellifera mellifera)");
    case BeeBreed::russian:
        return QStringLiteral("Russian");
    case BeeBreed::buckfast:
        return QStringLiteral("Buckfast");
    case BeeBreed::other:
        break;
    }
    const QString trimmed = breedOther ? breedOther->trimmed() : QString();
    return trimmed.isEmpty() ? QStringLiteral("Other") : trimmed;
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
