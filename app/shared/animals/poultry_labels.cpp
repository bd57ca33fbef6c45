/*
 * Turns poultry, flock, bird and egg enum values into localized words, symbols, icon names and a
 * catalogue key. The methods are static, hold no state and do not call each other; the word
 * methods fetch the localization at each call, so a text follows the language in force when it was
 * asked for. Flocks and single birds have separate event enums and so separate methods. Where a
 * value may be absent, as with the archive reason and the egg size, the method takes an optional
 * and has a text for the empty case.
 */
#include "shared/animals/poultry_labels.h"

#include "l10n/app_localizations.h"

namespace vd {

// The word for one bird of the kind. Kind other has a message of its own, so an empty result means
// a value outside the enum, not an unlisted bird.
QString PoultryLabels::kind(PoultryKind kind) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (kind) {
    case PoultryKind::chicken:
        return t.poultryKindChicken();
    case PoultryKind::duck:
        return t.poultryKindDuck();
    case PoultryKind::goose:
        return t.poultryKindGoose();
    case PoultryKind::guineaFowl:
        return t.poultryKindGuineaFowl();
    case PoultryKind::quail:
        return t.poultryKindQuail();
    case PoultryKind::turkey:
        return t.poultryKindTurkey();
    case PoultryKind::other:
        return t.poultryKindOther();
    }
    return {};
}

// Asked for separately because a plural cannot be formed from the singular by a rule: goose
// becomes geese.
QString PoultryLabels::kindPlural(PoultryKind kind) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (kind) {
    case PoultryKind::chicken:
        return t.poultryKindPluralChicken();
    case PoultryKind::duck:
        return t.poultryKindPluralDuck();
    case PoultryKind::goose:
        return t.poultryKindPluralGoose();
    case PoultryKind::guineaFowl:
        return t.poultryKindPluralGuineaFowl();
    case PoultryKind::quail:
        return t.poultryKindPluralQuail();
    case PoultryKind::turkey:
        return t.poultryKindPluralTurkey();
    case PoultryKind::other:
        return t.poultryKindPluralOther();
    }
    return {};
}

// An emoji as text, so it needs a font that has the character. These code points lie above U+FFFF
// and take two QChars in a QString, so taking the first char of the result would split the symbol.
QString PoultryLabels::kindSymbol(PoultryKind kind) {
    switch (kind) {
    case PoultryKind::chicken:
        return QStringLiteral("\U0001F414");
    case PoultryKind::duck:
        return QStringLiteral("\U0001F986");
    case PoultryKind::goose:
        return QStringLiteral("\U0001FABF");
    case PoultryKind::turkey:
        return QStringLiteral("\U0001F983");
    // Listed by name instead of under a default, so a compiler can still point out a kind added
    // later. They break out to the general bird below.
    case PoultryKind::guineaFowl:
    case PoultryKind::quail:
    case PoultryKind::other:
        break;
    }
    return QStringLiteral("\U0001F426");
}

// The key is for looking up breeds and is not a text to show. Callers must expect nullopt: kind
// other has no key, so there is nothing to look up.
std::optional<QString> PoultryLabels::breedCatalogueKey(PoultryKind kind) {
    if (kind == PoultryKind::other)
        return std::nullopt;
    // The catalogue's guinea fowl are "guinea".
    if (kind == PoultryKind::guineaFowl)
        return QStringLiteral("guinea");
    // The remaining kinds use their enum name as the key, which ties the enumerator names to the
    // catalogue: renaming one would change the key that is looked up.
    return enumName(kind);
}

// Events of a whole flock; those of a single bird go through birdEvent. Types such as
// treatedManual and other occur in both enums, each with its own message.
QString PoultryLabels::flockEvent(FlockEventType type) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (type) {
    case FlockEventType::fed:
        return t.flockEventFed();
    case FlockEventType::watered:
        return t.flockEventWatered();
    case FlockEventType::beddingCleaned:
        return t.flockEventBeddingCleaned();
    case FlockEventType::coopCleaned:
        return t.flockEventCoopCleaned();
    case FlockEventType::treatedManual:
        return t.flockEventTreatedManual();
    case FlockEventType::vaccinated:
        return t.flockEventVaccinated();
    case FlockEventType::dewormed:
        return t.flockEventDewormed();
    case FlockEventType::other:
        return t.flockEventOther();
    }
    return {};
}

// Bedding and coop cleaning share an icon, as do treatment and deworming, so the text from
// flockEvent is needed to tell them apart. The choices differ from LivestockLabels::eventIcon: a
// vaccination is medical_services here and vaccines there.
QString PoultryLabels::flockEventIcon(FlockEventType type) {
    switch (type) {
    case FlockEventType::fed:
        return QStringLiteral("restaurant");
    case FlockEventType::watered:
        return QStringLiteral("water_drop");
    case FlockEventType::beddingCleaned:
        return QStringLiteral("cleaning_services");
    case FlockEventType::coopCleaned:
        return QStringLiteral("cleaning_services");
    case FlockEventType::treatedManual:
        return QStringLiteral("medication");
    case FlockEventType::vaccinated:
        return QStringLiteral("medical_services");
    case FlockEventType::dewormed:
        return QStringLiteral("medication");
    case FlockEventType::other:
        return QStringLiteral("event_note");
    }
    // The same icon as for other, so a value outside the enum is not left without one.
    return QStringLiteral("event_note");
}

// A plain ArchivedReason converts to the optional, so this method also fits ArchivedReasonLabel,
// the function ArchiveAnimalSheet takes for its rows. The enum reaches beyond birds, with reasons
// such as drought and overwatering, while that sheet offers five of them.
QString PoultryLabels::archivedReason(const std::optional<ArchivedReason>& reason) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!reason)
        return t.archivedReasonNone();
    switch (*reason) {
    case ArchivedReason::removed:
        return t.archivedReasonRemoved();
    case ArchivedReason::harvestedOut:
        return t.archivedReasonHarvestedOut();
    case ArchivedReason::sold:
        return t.archivedReasonSold();
    case ArchivedReason::gaveAway:
        return t.archivedReasonGaveAway();
    case ArchivedReason::processed:
        return t.archivedReasonProcessed();
    case ArchivedReason::died:
        return t.archivedReasonDied();
    case ArchivedReason::killedByCold:
        return t.archivedReasonKilledByCold();
    case ArchivedReason::killedByHeat:
        return t.archivedReasonKilledByHeat();
    case ArchivedReason::killedByDrought:
        return t.archivedReasonKilledByDrought();
    case ArchivedReason::killedByOverwatering:
        return t.archivedReasonKilledByOverwatering();
    case ArchivedReason::killedByPests:
        return t.archivedReasonKilledByPests();
    case ArchivedReason::killedByDisease:
        return t.archivedReasonKilledByDisease();
    case ArchivedReason::killedByAnimals:
        return t.archivedReasonKilledByAnimals();
    case ArchivedReason::killedByHuman:
        return t.archivedReasonKilledByHuman();
    case ArchivedReason::unknownCause:
        return t.archivedReasonUnknownCause();
    case ArchivedReason::diedOut:
        return t.archivedReasonDiedOut();
    case ArchivedReason::combined:
        return t.archivedReasonCombined();
    case ArchivedReason::relocated:
        return t.archivedReasonRelocated();
    // Deceased and died are separate values with separate messages; the archive sheet offers
    // deceased.
    case ArchivedReason::deceased:
        return t.archivedReasonDeceased();
    case ArchivedReason::escaped:
        return t.archivedReasonEscaped();
    case ArchivedReason::predated:
        return t.archivedReasonPredated();
    case ArchivedReason::removedToMakeRoom:
        return t.archivedReasonRemovedToMakeRoom();
    case ArchivedReason::leftAtPriorLocation:
        return t.archivedReasonLeftAtPriorLocation();
    }
    // A value outside the enum reads like a missing reason instead of giving an empty string.
    return t.archivedReasonNone();
}

// Unknown is a regular value with its own text, so a bird of unknown sex does not end at the empty
// string.
QString PoultryLabels::sex(BirdSex sex) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (sex) {
    case BirdSex::hen:
        return t.birdSexHen();
    case BirdSex::rooster:
        return t.birdSexRooster();
    case BirdSex::unknown:
        return t.birdSexUnknown();
    }
    return {};
}

// Purchases are split by age, so a bought bird needs to be known as chick or adult before a text
// can be chosen.
QString PoultryLabels::acquiredMethod(BirdAcquiredMethod method) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (method) {
    case BirdAcquiredMethod::hatchedHere:
        return t.birdAcquiredHatchedHere();
    case BirdAcquiredMethod::purchasedChick:
        return t.birdAcquiredPurchasedChick();
    case BirdAcquiredMethod::purchasedAdult:
        return t.birdAcquiredPurchasedAdult();
    case BirdAcquiredMethod::gifted:
        return t.birdAcquiredGifted();
    }
    return {};
}

// There is no matching icon method for bird events here, unlike the pair flockEvent and
// flockEventIcon.
QString PoultryLabels::birdEvent(BirdEventType type) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (type) {
    case BirdEventType::broody:
        return t.birdEventBroody();
    case BirdEventType::molt:
        return t.birdEventMolt();
    case BirdEventType::startedLaying:
        return t.birdEventStartedLaying();
    case BirdEventType::stoppedLaying:
        return t.birdEventStoppedLaying();
    case BirdEventType::illness:
        return t.birdEventIllness();
    case BirdEventType::injury:
        return t.birdEventInjury();
    case BirdEventType::treatedManual:
        return t.birdEventTreatedManual();
    case BirdEventType::weighed:
        return t.birdEventWeighed();
    case BirdEventType::feedChanged:
        return t.birdEventFeedChanged();
    case BirdEventType::other:
        return t.birdEventOther();
    }
    return {};
}

// No size and a value outside the enum both give the eggSizeNone text, so the result does not show
// which of the two it was. A caller that has to know must test the optional itself.
QString PoultryLabels::eggSize(const std::optional<EggSize>& size) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!size)
        return t.eggSizeNone();
    switch (*size) {
    case EggSize::peewee:
        return t.eggSizePeewee();
    case EggSize::small:
        return t.eggSizeSmall();
    case EggSize::medium:
        return t.eggSizeMedium();
    case EggSize::large:
        return t.eggSizeLarge();
    case EggSize::xlarge:
        return t.eggSizeXlarge();
    case EggSize::jumbo:
        return t.eggSizeJumbo();
    }
    return t.eggSizeNone();
}

} // namespace vd
