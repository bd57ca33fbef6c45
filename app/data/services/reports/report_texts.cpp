#include "data/services/reports/public/report_texts.h"

#include "l10n/app_localizations.h"

namespace vd {

QString seasonReviewPdfSubject(int year, const AppLocalizations& t) {
    return t.seasonReviewPdfSubject(QString::number(year));
}

QString honeyYieldPdfSubject(int year, const AppLocalizations& t) {
    return t.honeyPdfTitle(QString::number(year));
}

QString financePdfSubject(int year, const AppLocalizations& t) {
    return t.ledgerPdfTitle(QString::number(year));
}

QString seasonPressureLabel(const std::optional<ArchivedReason>& reason, const AppLocalizations& t) {
    if (!reason)
        return t.archivedReasonUnknownCause();
    using R = ArchivedReason;
    switch (*reason) {
    case R::removed:
        return t.archivedReasonRemoved();
    case R::harvestedOut:
        return t.archivedReasonHarvestedOut();
    case R::sold:
        return t.archivedReasonSold();
    case R::gaveAway:
        return t.archivedReasonGaveAway();
    case R::processed:
        return t.archivedReasonProcessed();
    case R::died:
        return t.archivedReasonDied();
    case R::killedByCold:
        return t.archivedReasonKilledByCold();
    case R::killedByHeat:
        return t.archivedReasonKilledByHeat();
    case R::killedByDrought:
        return t.archivedReasonKilledByDrought();
    case R::killedByOverwatering:
        return t.archivedReasonKilledByOverwatering();
    case R::killedByPests:
        return t.archivedReasonKilledByPests();
    case R::killedByDisease:
        return t.archivedReasonKilledByDisease();
    case R::killedByAnimals:
        return t.archivedReasonKilledByAnimals();
    case R::killedByHuman:
        return t.archivedReasonKilledByHuman();
    case R::unknownCause:
        return t.archivedReasonUnknownCause();
    case R::diedOut:
        return t.archivedReasonDiedOut();
    case R::combined:
        return t.archivedReasonCombined();
    case R::relocated:
        return t.archivedReasonRelocated();
    case R::deceased:
        return t.archivedReasonDeceased();
    case R::escaped:
        return t.archivedReasonEscaped();
    case R::predated:
        return t.archivedReasonPredated();
    case R::removedToMakeRoom:
        return t.archivedReasonRemovedToMakeRoom();
    case R::leftAtPriorLocation:
        return t.archivedReasonLeftAtPriorLocation();
    }
    return enumName(*reason);
}

} // namespace vd
