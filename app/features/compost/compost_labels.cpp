/*
 * Turns compost enum values and day counts into the texts and icon names that the compost screens
 * show. The functions are plain lookups that keep nothing between calls and fetch AppLocalizations
 * anew when they need one of its texts. quickLogIcon goes through CompostRules::eventOf and
 * eventIcon, so a quick log and the event it maps to share an icon.
 */
#include "features/compost/compost_labels.h"

#include "l10n/app_localizations.h"

namespace vd {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// missing one; the other switches here are built the same way.
QString CompostLabels::method(CompostMethod method) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (method) {
    case CompostMethod::tumbler:
        return t.compostTumbler();
    case CompostMethod::hotPile:
        return t.compostHotPile();
    case CompostMethod::standardPile:
        return t.compostStandardPile();
    case CompostMethod::coldPile:
        return t.compostColdSlowPile();
    case CompostMethod::vermicompost:
        return t.compostVermicompostWormBin();
    }
    // Reached by a value outside the enumerators; with this empty text a list tile would start
    // with " · " and the status.
    return {};
}

QString CompostLabels::status(CompostStatus status) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (status) {
    case CompostStatus::active:
        return t.compostActive();
    case CompostStatus::curing:
        return t.compostCuring();
    case CompostStatus::finished:
        return t.compostFinished();
    case CompostStatus::archived:
        return t.compostArchived();
    }
    return {};
}

QString CompostLabels::event(CompostEventType type) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (type) {
    case CompostEventType::turned:
        return t.compostTurned();
    case CompostEventType::watered:
        return t.compostWateredMoistureChecked();
    case CompostEventType::addedBrowns:
        return t.compostAddedBrownsCarbon();
    case CompostEventType::addedGreens:
        return t.compostAddedGreensNitrogen();
    case CompostEventType::temperatureCheck:
        return t.compostTemperatureCheck();
    case CompostEventType::startedCuring:
        return t.compostStartedCuring();
    case CompostEventType::harvested:
        return t.compostHarvestedSomeCompost();
    case CompostEventType::finished:
        // The same text as the finished status, so rewording it changes the timeline and the
        // summary card alike.
        return t.compostFinished();
    }
    return {};
}

// These are names for the icon lookup, not words for the reader, so they are not localized.
QString CompostLabels::eventIcon(CompostEventType type) {
    switch (type) {
    case CompostEventType::turned:
        return QStringLiteral("refresh");
    case CompostEventType::watered:
        return QStringLiteral("water_drop");
    case CompostEventType::addedBrowns:
        return QStringLiteral("eco");
    case CompostEventType::addedGreens:
        return QStringLiteral("grass");
    case CompostEventType::temperatureCheck:
        return QStringLiteral("thermostat");
    case CompostEventType::startedCuring:
        return QStringLiteral("hourglass_empty");
    case CompostEventType::harvested:
        return QStringLiteral("shopping_basket");
    case CompostEventType::finished:
        return QStringLiteral("check_circle");
    }
    return {};
}

// Chips have texts of their own for watering, browns, greens and the temperature check; only
// turned shares its text with the timeline.
QString CompostLabels::quickLog(CompostQuickLog work) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (work) {
    case CompostQuickLog::turned:
        return t.compostTurned();
    case CompostQuickLog::watered:
        return t.compostWatered();
    case CompostQuickLog::addedBrowns:
        return t.compostAddedBrowns();
    case CompostQuickLog::addedGreens:
        return t.compostAddedGreens();
    case CompostQuickLog::temperatureCheck:
        return t.compostTempCheck();
    }
    return {};
}

QString CompostLabels::quickLogIcon(CompostQuickLog work) {
    return eventIcon(CompostRules::eventOf(work));
}

QString CompostLabels::menu(CompostMenuChoice choice) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (choice) {
    case CompostMenuChoice::startCuring:
        return t.compostStartCuringNoMore();
    case CompostMenuChoice::markFinished:
        return t.compostMarkFinished();
    case CompostMenuChoice::archive:
        return t.compostArchive();
    case CompostMenuChoice::remove:
        return t.compostDeleteAllEvents();
    }
    return {};
}

// Zero and below read as "today", so a date ahead of now, such as -2, does not show a negative
// count. 1 gives "yesterday", and 2 goes on to compostDaysAgo(2).
QString CompostLabels::ago(int days) {
    if (days <= 0)
        return QStringLiteral("today");
    if (days == 1)
        return QStringLiteral("yesterday");
    return AppLocalizations::ofOrTemplate().compostDaysAgo(days);
}

} // namespace vd
