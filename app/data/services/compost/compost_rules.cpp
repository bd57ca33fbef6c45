/*
 * Holds the rules for compost bins: which status may follow which, what work a bin takes, and how
 * fresh its last turning, watering and temperature check are. Nothing here touches the database;
 * the results follow from the arguments and the cadence of the bin's method.
 */
#include "data/services/compost/public/compost_rules.h"

#include "data/services/compost/public/compost_cadence.h"

#include <cmath>

namespace vd {

namespace {

// Without an event the metric keeps its default days and tone. The interval day itself is already
// overdue: with an interval of 3, two days ago is ok and three days ago is overdue. Without an
// interval the tone stays ok.
CompostMetric compostMetricOf(std::optional<QDateTime> at, std::optional<int> interval, const QDateTime& now,
                              const QTimeZone& zone) {
    CompostMetric metric;
    metric.at = at;
    if (!at)
        return metric;
    metric.days = compostCalendarDays(*at, now, zone);
    metric.tone =
        interval && metric.days >= *interval ? CompostMetric::Tone::overdue : CompostMetric::Tone::ok;
    return metric;
}

} // namespace

CompostEventType CompostRules::eventOf(CompostQuickLog work) {
    switch (work) {
    case CompostQuickLog::turned:
        return CompostEventType::turned;
    case CompostQuickLog::watered:
        return CompostEventType::watered;
    case CompostQuickLog::addedBrowns:
        return CompostEventType::addedBrowns;
    case CompostQuickLog::addedGreens:
        return CompostEventType::addedGreens;
    case CompostQuickLog::temperatureCheck:
        return CompostEventType::temperatureCheck;
    }
    // Reached only by a value outside the enum, as each named case returns above.
    return CompostEventType::turned;
}

bool CompostRules::isAcceptedTempF(double tempF) {
    // Both limits are accepted readings.
    return std::isfinite(tempF) && tempF >= kLowestTempF && tempF <= kHighestTempF;
}

// An empty result means the choice is not offered in this status. An archived bin can still be
// marked finished, and archive is accepted from any status.
std::optional<CompostStatus> CompostRules::statusAfter(CompostStatus status, CompostMenuChoice choice) {
    switch (choice) {
    case CompostMenuChoice::startCuring:
        return status == CompostStatus::active ? std::optional(CompostStatus::curing) : std::nullopt;
    case CompostMenuChoice::markFinished:
        return status != CompostStatus::finished ? std::optional(CompostStatus::finished) : std::nullopt;
    case CompostMenuChoice::archive:
        return CompostStatus::archived;
    // Removal deletes the row, so there is no status to follow it.
    case CompostMenuChoice::remove:
        return std::nullopt;
    }
    return std::nullopt;
}

// Asks statusAfter about each choice, so the menu cannot offer a move that it refuses. A curing
// bin gets markFinished, archive and remove.
std::vector<CompostMenuChoice> CompostRules::menuFor(CompostStatus status) {
    std::vector<CompostMenuChoice> menu;
    for (const auto choice :
         {CompostMenuChoice::startCuring, CompostMenuChoice::markFinished, CompostMenuChoice::archive})
        if (statusAfter(status, choice))
            menu.push_back(choice);
    menu.push_back(CompostMenuChoice::remove);
    return menu;
}

std::vector<CompostQuickLog> CompostRules::quickLogsFor(CompostMethod method, CompostStatus status) {
    std::vector<CompostQuickLog> logs;
    if (status == CompostStatus::finished || status == CompostStatus::archived)
        return logs;
    // A method without a turning or temperature interval is not offered that work.
    const CompostCadence cadence = compostCadence(method);
    if (cadence.turnDays)
        logs.push_back(CompostQuickLog::turned);
    logs.push_back(CompostQuickLog::watered);
    // A curing bin takes no new material.
    if (status == CompostStatus::active) {
        logs.push_back(CompostQuickLog::addedBrowns);
        logs.push_back(CompostQuickLog::addedGreens);
    }
    if (cadence.temperatureDays)
        logs.push_back(CompostQuickLog::temperatureCheck);
    return logs;
}

// Counts midnights passed in the zone, not spans of 24 hours: from 23:50 to 00:10 the next day is
// 1. It is negative when the first time falls on a later date. An invalid zone falls back to the
// system's.
int compostCalendarDays(const QDateTime& from, const QDateTime& to, const QTimeZone& zone) {
    const QTimeZone z = zone.isValid() ? zone : QTimeZone::systemTimeZone();
    return static_cast<int>(from.toTimeZone(z).date().daysTo(to.toTimeZone(z).date()));
}

CompostFreshness compostFreshness(const CompostBin& bin, const std::vector<CompostEvent>& newestFirst,
                                  const QDateTime& now, const QTimeZone& zone) {
    // Returns the first match, so the events must be sorted newest first or an old one would be
    // taken for the latest.
    const auto latest = [&](CompostEventType type, bool withTemperature = false) -> const CompostEvent* {
        for (const CompostEvent& e : newestFirst)
            if (e.type == type && (!withTemperature || (e.tempF && std::isfinite(*e.tempF))))
                return &e;
        return nullptr;
    };
    const auto timeOf = [](const CompostEvent* e) { return e ? std::optional(e->occurredAt) : std::nullopt; };
    const CompostCadence cadence = compostCadence(bin.method);
    CompostFreshness out;
    if (cadence.turnDays)
        out.turned = compostMetricOf(timeOf(latest(CompostEventType::turned)), cadence.turnDays, now, zone);
    out.watered = compostMetricOf(timeOf(latest(CompostEventType::watered)), cadence.moistureDays, now, zone);
    if (cadence.temperatureDays) {
        CompostMetric t = compostMetricOf(timeOf(latest(CompostEventType::temperatureCheck)),
                                          cadence.temperatureDays, now, zone);
        // The age comes from the latest check even if it has no reading, while the temperature
        // comes from the latest check that has a finite one, which may be older.
        if (const CompostEvent* reading = latest(CompostEventType::temperatureCheck, true))
            t.tempF = reading->tempF;
        out.temperature = t;
    }
    return out;
}

} // namespace vd
