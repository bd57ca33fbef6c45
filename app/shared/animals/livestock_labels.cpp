/*
 * Turns livestock enum values into localized words and icon names. The methods are static and keep
 * no state: the word methods fetch the localization anew at each call and pick one message by
 * switch, so a text already on screen stays as it is until its view asks again. animalDisplayName
 * is the one that builds on another method here, falling back to kindSingular. The word switches
 * have no default, which lets compilers such as GCC and Clang warn when an enumerator has no case;
 * the return after the switch handles a value outside the enum.
 */
#include "shared/animals/livestock_labels.h"

#include "l10n/app_localizations.h"

namespace vd {

// Two choices decide the word: the kind picks the case, then the sex picks the arm. Unknown is
// settled before the switch because it has one wording for all kinds, and because the last arm
// takes whatever is neither female nor maleIntact. A sex added to the enum would therefore read as
// castrated until it gets a test of its own.
QString LivestockLabels::sex(LivestockKind kind, LivestockSex sex) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (sex == LivestockSex::unknown)
        return t.livestockSexUnknown();
    switch (kind) {
    case LivestockKind::goat:
        return sex == LivestockSex::female       ? t.livestockSexGoatFemale()
               : sex == LivestockSex::maleIntact ? t.livestockSexGoatMaleIntact()
                                                 : t.livestockSexGoatMaleCastrated();
    // A castrated sheep fails both tests and so ends at livestockSexSheepMaleCastrated.
    case LivestockKind::sheep:
        return sex == LivestockSex::female       ? t.livestockSexSheepFemale()
               : sex == LivestockSex::maleIntact ? t.livestockSexSheepMaleIntact()
                                                 : t.livestockSexSheepMaleCastrated();
    case LivestockKind::pig:
        return sex == LivestockSex::female       ? t.livestockSexPigFemale()
               : sex == LivestockSex::maleIntact ? t.livestockSexPigMaleIntact()
                                                 : t.livestockSexPigMaleCastrated();
    case LivestockKind::cow:
        return sex == LivestockSex::female       ? t.livestockSexCowFemale()
               : sex == LivestockSex::maleIntact ? t.livestockSexCowMaleIntact()
                                                 : t.livestockSexCowMaleCastrated();
    case LivestockKind::rabbit:
        return sex == LivestockSex::female       ? t.livestockSexRabbitFemale()
               : sex == LivestockSex::maleIntact ? t.livestockSexRabbitMaleIntact()
                                                 : t.livestockSexRabbitMaleCastrated();
    // Animals of kind other still have three wordings of their own, so their sex is not lost.
    case LivestockKind::other:
        return sex == LivestockSex::female       ? t.livestockSexOtherFemale()
               : sex == LivestockSex::maleIntact ? t.livestockSexOtherMaleIntact()
                                                 : t.livestockSexOtherMaleCastrated();
    }
    // A kind that matches no case reads as unknown here, where the other word methods return an
    // empty string.
    return t.livestockSexUnknown();
}

// An empty string counts as missing, just like an absent optional, so a cleared name does not
// leave a blank title. A goat with an empty name and the group label "North pen" shows as "North
// pen"; with both empty it shows the goat word from kindSingular. A name made of spaces is not
// empty and is returned unchanged.
QString LivestockLabels::animalDisplayName(const LivestockData& animal) {
    if (animal.name && !animal.name->isEmpty())
        return *animal.name;
    if (animal.groupLabel && !animal.groupLabel->isEmpty())
        return *animal.groupLabel;
    return kindSingular(animal.kind);
}

// Singular and plural are separate messages, not one word with an ending added, since plurals are
// irregular in many languages: "Cow" goes with "Cattle" even in English. A new kind needs a case
// here as well as in the other switches by kind.
QString LivestockLabels::kindPlural(LivestockKind kind) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (kind) {
    case LivestockKind::goat:
        return t.livestockKindPluralGoat();
    case LivestockKind::sheep:
        return t.livestockKindPluralSheep();
    case LivestockKind::pig:
        return t.livestockKindPluralPig();
    case LivestockKind::cow:
        return t.livestockKindPluralCow();
    case LivestockKind::rabbit:
        return t.livestockKindPluralRabbit();
    case LivestockKind::other:
        return t.livestockKindPluralOther();
    }
    // A null QString, which shows as blank text; callers get no other sign that the kind was not
    // recognised.
    return {};
}

// Also the last resort of animalDisplayName, so an empty result here would leave an unnamed animal
// without a title.
QString LivestockLabels::kindSingular(LivestockKind kind) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (kind) {
    case LivestockKind::goat:
        return t.livestockKindSingularGoat();
    case LivestockKind::sheep:
        return t.livestockKindSingularSheep();
    case LivestockKind::pig:
        return t.livestockKindSingularPig();
    case LivestockKind::cow:
        return t.livestockKindSingularCow();
    case LivestockKind::rabbit:
        return t.livestockKindSingularRabbit();
    case LivestockKind::other:
        return t.livestockKindSingularOther();
    }
    return {};
}

// The noun for a group of the kind, to be set into a longer text, unlike kindPlural, which names
// the kind itself. Sheep give the flock word where kindPlural gives the word for sheep.
QString LivestockLabels::herdNoun(LivestockKind kind) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (kind) {
    case LivestockKind::goat:
        return t.livestockHerdNounGoat();
    case LivestockKind::sheep:
        return t.livestockHerdNounSheep();
    case LivestockKind::pig:
        return t.livestockHerdNounPig();
    case LivestockKind::cow:
        return t.livestockHerdNounCow();
    case LivestockKind::rabbit:
        return t.livestockHerdNounRabbit();
    case LivestockKind::other:
        return t.livestockHerdNounOther();
    }
    return {};
}

// Returns a name to look up in the icon set, not a text to show, so it is not localized and must
// stay spelled exactly as the set spells it.
QString LivestockLabels::kindIcon(LivestockKind kind) {
    switch (kind) {
    case LivestockKind::cow:
        return QStringLiteral("agriculture");
    case LivestockKind::rabbit:
        return QStringLiteral("cruelty_free");
    // Goat, sheep, pig and other share this icon. Because of the default, a kind added later lands
    // here without a compiler warning, unlike in the word switches.
    default:
        return QStringLiteral("pets");
    }
}

// Several events share an icon, so an icon alone does not tell which event happened; the text from
// event has to go with it. Hoof trimming, shearing and castration share content_cut, and
// vaccinations and iron shots share vaccines.
QString LivestockLabels::eventIcon(LivestockEventType type) {
    switch (type) {
    case LivestockEventType::fed:
        return QStringLiteral("restaurant");
    case LivestockEventType::watered:
        return QStringLiteral("local_drink");
    case LivestockEventType::weighed:
        return QStringLiteral("scale");
    case LivestockEventType::vaccinated:
        return QStringLiteral("vaccines");
    case LivestockEventType::dewormed:
        return QStringLiteral("medication");
    case LivestockEventType::hoofTrim:
        return QStringLiteral("content_cut");
    case LivestockEventType::sheared:
        return QStringLiteral("content_cut");
    // The drop stands for milk here, which is why watering uses local_drink. In PoultryLabels the
    // same drop stands for watering.
    case LivestockEventType::milkLogged:
        return QStringLiteral("water_drop");
    case LivestockEventType::bred:
        return QStringLiteral("favorite");
    case LivestockEventType::gaveBirth:
        return QStringLiteral("child_friendly");
    case LivestockEventType::treatedManual:
        return QStringLiteral("healing");
    case LivestockEventType::parasiteCheck:
        return QStringLiteral("coronavirus");
    case LivestockEventType::bodyCondition:
        return QStringLiteral("straighten");
    case LivestockEventType::illness:
        return QStringLiteral("sick");
    case LivestockEventType::injury:
        return QStringLiteral("personal_injury");
    case LivestockEventType::disbudded:
        return QStringLiteral("change_history");
    case LivestockEventType::castrated:
        return QStringLiteral("content_cut");
    case LivestockEventType::ironShot:
        return QStringLiteral("vaccines");
    case LivestockEventType::pregCheck:
        return QStringLiteral("pregnant_woman");
    case LivestockEventType::litterWeaned:
        return QStringLiteral("child_care");
    case LivestockEventType::feedChanged:
        return QStringLiteral("grain");
    case LivestockEventType::other:
        return QStringLiteral("note");
    }
    // The same icon as for other, so an unrecognised type still shows something.
    return QStringLiteral("note");
}

// The text that belongs beside eventIcon; a new event type needs a case in both. They differ for a
// value outside the enum: the icon falls back to note, while the text here is empty.
QString LivestockLabels::event(LivestockEventType type) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (type) {
    case LivestockEventType::fed:
        return t.livestockEventFed();
    case LivestockEventType::watered:
        return t.livestockEventWatered();
    case LivestockEventType::weighed:
        return t.livestockEventWeighed();
    case LivestockEventType::vaccinated:
        return t.livestockEventVaccinated();
    case LivestockEventType::dewormed:
        return t.livestockEventDewormed();
    case LivestockEventType::hoofTrim:
        return t.livestockEventHoofTrim();
    case LivestockEventType::sheared:
        return t.livestockEventSheared();
    case LivestockEventType::milkLogged:
        return t.livestockEventMilkLogged();
    case LivestockEventType::bred:
        return t.livestockEventBred();
    case LivestockEventType::gaveBirth:
        return t.livestockEventGaveBirth();
    case LivestockEventType::treatedManual:
        return t.livestockEventTreatedManual();
    case LivestockEventType::parasiteCheck:
        return t.livestockEventParasiteCheck();
    case LivestockEventType::bodyCondition:
        return t.livestockEventBodyCondition();
    case LivestockEventType::illness:
        return t.livestockEventIllness();
    case LivestockEventType::injury:
        return t.livestockEventInjury();
    case LivestockEventType::disbudded:
        return t.livestockEventDisbudded();
    case LivestockEventType::castrated:
        return t.livestockEventCastrated();
    case LivestockEventType::ironShot:
        return t.livestockEventIronShot();
    case LivestockEventType::pregCheck:
        return t.livestockEventPregCheck();
    case LivestockEventType::litterWeaned:
        return t.livestockEventLitterWeaned();
    case LivestockEventType::feedChanged:
        return t.livestockEventFeedChanged();
    case LivestockEventType::other:
        return t.livestockEventOther();
    }
    return {};
}

// Dual is a purpose of its own with its own message; it is not put together from the meat and
// dairy texts.
QString LivestockLabels::purpose(LivestockPurpose purpose) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (purpose) {
    case LivestockPurpose::meat:
        return t.livestockPurposeMeat();
    case LivestockPurpose::dairy:
        return t.livestockPurposeDairy();
    case LivestockPurpose::dual:
        return t.livestockPurposeDual();
    case LivestockPurpose::breeding:
        return t.livestockPurposeBreeding();
    case LivestockPurpose::fiber:
        return t.livestockPurposeFiber();
    case LivestockPurpose::pet:
        return t.livestockPurposePet();
    case LivestockPurpose::other:
        return t.livestockPurposeOther();
    }
    return {};
}

// Covers livestock alone. Birds have their own enum and messages in PoultryLabels::acquiredMethod,
// which tells chicks from adults, so a change to one does not carry over to the other.
QString LivestockLabels::acquiredMethod(LivestockAcquiredMethod method) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (method) {
    case LivestockAcquiredMethod::bornHere:
        return t.livestockAcquiredBornHere();
    case LivestockAcquiredMethod::purchased:
        return t.livestockAcquiredPurchased();
    case LivestockAcquiredMethod::gifted:
        return t.livestockAcquiredGifted();
    case LivestockAcquiredMethod::other:
        return t.livestockAcquiredOther();
    }
    return {};
}

// The whole label depends on the kind, so a form has to ask again when its kind changes; otherwise
// a label chosen for sheep would stay above a pig's tag.
QString LivestockLabels::earTag(LivestockKind kind) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (kind) {
    case LivestockKind::goat:
        return t.livestockEarTagGoat();
    case LivestockKind::sheep:
        return t.livestockEarTagSheep();
    case LivestockKind::pig:
        return t.livestockEarTagPig();
    case LivestockKind::cow:
        return t.livestockEarTagCow();
    case LivestockKind::rabbit:
        return t.livestockEarTagRabbit();
    case LivestockKind::other:
        return t.livestockEarTagOther();
    }
    return {};
}

// Explains why a parent is not on record. Not recorded is itself one of the reasons, with its own
// text, and differs from the empty string given for a value outside the enum.
QString LivestockLabels::parentReason(ParentUnknownReason reason) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (reason) {
    case ParentUnknownReason::purchasedAdult:
        return t.livestockParentReasonPurchasedAdult();
    case ParentUnknownReason::pastureBreeding:
        return t.livestockParentReasonPastureBreeding();
    case ParentUnknownReason::aiUnknown:
        return t.livestockParentReasonAiUnknown();
    case ParentUnknownReason::notRecorded:
        return t.livestockParentReasonNotRecorded();
    case ParentUnknownReason::wildOrFeral:
        return t.livestockParentReasonWildOrFeral();
    }
    return {};
}

// These messages are separate from those of sex, so rewording the female term there does not
// change the picker. The kind to pass is that of the animals the picker is about, since the
// wording differs between kinds.
QString LivestockLabels::motherPicker(LivestockKind kind) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (kind) {
    case LivestockKind::goat:
        return t.livestockMotherGoat();
    case LivestockKind::sheep:
        return t.livestockMotherSheep();
    case LivestockKind::pig:
        return t.livestockMotherPig();
    case LivestockKind::cow:
        return t.livestockMotherCow();
    case LivestockKind::rabbit:
        return t.livestockMotherRabbit();
    case LivestockKind::other:
        return t.livestockMotherOther();
    }
    return {};
}

// The counterpart of motherPicker with the same cases; the two should be extended together when a
// kind is added, or one of the pickers would show no text.
QString LivestockLabels::fatherPicker(LivestockKind kind) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (kind) {
    case LivestockKind::goat:
        return t.livestockFatherGoat();
    case LivestockKind::sheep:
        return t.livestockFatherSheep();
    case LivestockKind::pig:
        return t.livestockFatherPig();
    case LivestockKind::cow:
        return t.livestockFatherCow();
    case LivestockKind::rabbit:
        return t.livestockFatherRabbit();
    case LivestockKind::other:
        return t.livestockFatherOther();
    }
    return {};
}

} // namespace vd
