#include "features/compost/compost_labels.h"

#include "l10n/app_localizations.h"

namespace vd {

QString CompostLabels::method(CompostMethod method) {
    switch (method) {
    case CompostMethod::tumbler:
        return QStringLiteral("Tumbler");
    case CompostMethod::hotPile:
        return QStringLiteral("Hot pile");
    case CompostMethod::standardPile:
        return QStringLiteral("Standard pile");
    case CompostMethod::coldPile:
        return QStringLiteral("Cold / slow pile");
    case CompostMethod::vermicompost:
        return QStringLiteral("Vermicompost (worm bin)");
    }
    return {};
}

QString CompostLabels::status(CompostStatus status) {
    switch (status) {
    case CompostStatus::active:
        return QStringLiteral("Active");
    case CompostStatus::curing:
        return QStringLiteral("Curing");
    case CompostStatus::finished:
        return QStringLiteral("Finished");
    case CompostStatus::archived:
        return QStringLiteral("Archived");
    }
    return {};
}

QString CompostLabels::event(CompostEventType type) {
    switch (type) {
    case CompostEventType::turned:
        return QStringLiteral("Turned");
    case CompostEventType::watered:
        return QStringLiteral("Watered / moisture-checked");
    case CompostEventType::addedBrowns:
        return QStringLiteral("Added browns (carbon)");
    case CompostEventType::addedGreens:
        return QStringLiteral("Added greens (nitrogen)");
    case CompostEventType::temperatureCheck:
        return QStringLiteral("Temperature check");
    case CompostEventType::startedCuring:
        return QStringLiteral("Started curing");
    case CompostEventType::harvested:
        return QStringLiteral("Harvested some compost");
    case CompostEventType::finished:
        return QStringLiteral("Finished");
    }
    return {};
}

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

QString CompostLabels::quickLog(CompostQuickLog work) {
    switch (work) {
    case CompostQuickLog::turned:
        return QStringLiteral("Turned");
    case CompostQuickLog::watered:
        return QStringLiteral("Watered");
    case CompostQuickLog::addedBrowns:
        return QStringLiteral("Added browns");
    case CompostQuickLog::addedGreens:
        return QStringLiteral("Added greens");
    case CompostQuickLog::temperatureCheck:
        return QStringLiteral("Temp check");
    }
    return {};
}

QString CompostLabels::quickLogIcon(CompostQuickLog work) {
    return eventIcon(CompostRules::eventOf(work));
}

QString CompostLabels::menu(CompostMenuChoice choice) {
    switch (choice) {
    case CompostMenuChoice::startCuring:
        return QStringLiteral("Start curing (no more inputs)");
    case CompostMenuChoice::markFinished:
        return QStringLiteral("Mark finished");
    case CompostMenuChoice::archive:
        return QStringLiteral("Archive");
    case CompostMenuChoice::remove:
        return QStringLiteral("Delete (with all events)");
    }
    return {};
}

QString CompostLabels::ago(int days) {
    if (days <= 0)
        return QStringLiteral("today");
    if (days == 1)
        return QStringLiteral("yesterday");
    return AppLocalizations::ofOrTemplate().compostDaysAgo(days);
}

} // namespace vd
