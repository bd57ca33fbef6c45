// Refill reminders for fertiliser injectors, and the pause of set-ups whose reminders are ignored.
#include "data/db/garden_database.h"
#include "data/helpers/decimal_text.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/climate/public/season_window.h"
#include "data/services/irrigation/fertigation_advisor.h"
#include "data/services/irrigation/public/irrigation_config.h"
#include "data/services/reminders/rule_engine.h"
#include "data/tables/fertigation_setups_table.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/rule_templates_table.h"
#include "l10n/app_localizations.h"

#include <QSet>
#include <map>

namespace vd {

namespace {
// Seven days, the same span as the ISO week in the reminder key.
constexpr std::chrono::seconds kFertigationCooldown{604'800};
// Reminders ignored this many weeks running pause the set-up until the next season.
constexpr int kIgnoredBeforePause = 3;
// Length of the pause when no season opening date can be found.
constexpr int kPauseMonthsWithoutSeason = 4;

const QString kRefillTemplate = QStringLiteral("Fertigation refill");
const QString kRefillTrigger = QStringLiteral(R"({"kind": "fertigation"})");
const QString kRefillDescription = QStringLiteral(
    "Refill nudges for inline fertilizer injectors (EZ-FLO, Mazzei, Dosatron, etc.). Projects when each "
    "setup's tank will empty based on your dilution ratio + irrigation flow.");

// Takes the set-up's own name, then its injector brand, then a general word. Empty texts count as
// missing, so a title is not left without a name.
QString setupName(const FertigationSetup& setup, const AppLocalizations& texts) {
    if (!setup.name.isEmpty())
        return setup.name;
    if (setup.injectorBrand && !setup.injectorBrand->isEmpty())
        return texts.reminderFertigationTank(*setup.injectorBrand);
    return texts.reminderFertigationInjector();
}

QString productOf(const FertigationSetup& setup, const AppLocalizations& texts) {
    return setup.fertilizerLabel && !setup.fertilizerLabel->isEmpty()
               ? *setup.fertilizerLabel
               : texts.reminderFertigationYourFertilizer();
}

// Chooses the filling instruction by the fertiliser's form. Where the plan has no dose for that
// form, a text without amounts is used.
QString refillInstructions(const FertigationSetup& setup, const FertigationRecommendation& plan,
                           const QString& product, const AppLocalizations& texts) {
    // Reads the dose in pounds without a check, so call it only once that dose is known to exist.
    // Missing cups are shown as zero.
    const auto dissolve = [&] {
        return texts.reminderFertigationDissolve(DecimalText::fixed(*plan.doseLb, 2),
                                                 DecimalText::fixed(plan.doseCups.value_or(0), 1), product);
    };
    switch (setup.fertilizerForm) {
    case FertilizerForm::waterSoluble:
        return plan.doseLb ? dissolve() : texts.reminderFertigationCrystals();
    case FertilizerForm::liquid:
        return plan.doseCups ? texts.reminderFertigationPour(DecimalText::fixed(*plan.doseCups, 1), product)
                             : texts.reminderFertigationConcentrate();
    case FertilizerForm::other:
        return plan.doseLb ? dissolve() : texts.reminderFertigationUsual();
    }
    return {};
}

QDateTime midnight(const QDate& date) {
    return propertyDateTime(date, QTime(0, 0));
}
} // namespace

// Works out for each enabled set-up when its tank runs empty, and keeps one reminder per set-up
// and ISO week. Set-ups whose reminders go unheeded are paused. A unit's irrigation, the last
// refill and the set-up's own counters together decide what happens.
void RuleEngine::_evalFertigationRefills(const UserProfileData& profile, const QString& defaultTime,
                                         RuleEngineReport& report) {
    const auto& property = activeProperty();
    if (!property)
        return;
    // The run's own read of them when the property is the run's place, as it always is.
    const bool runsPlace = m_activePropertyId == property->id;
    std::vector<FertigationSetup> ownSetups;
    if (!runsPlace)
        for (FertigationSetup& setup : m_db.fertigationSetups().select(
                 QStringLiteral("\"property_id\" = ?"), {property->id}, QStringLiteral("rowid")))
            if (setup.isEnabled)
                ownSetups.push_back(std::move(setup));
    // Refers either to the run's shared list or to the local one, which is declared in the
    // method's scope so that it outlives the reference.
    const std::vector<FertigationSetup>& setups = runsPlace ? enabledFertigationSetups() : ownSetups;
    if (setups.empty())
        return;

    // Only the units a set-up is attached to: a garden waters hundreds of plantings on drips of
    // their own, and a handful carry an injector.
    QSet<QString> attached;
    // Unit keys take the form irrigationZone: or planting: followed by the id. The prefix keeps a
    // zone and a planting with equal ids apart in the map below.
    for (const FertigationSetup& setup : setups)
        attached.insert(setup.attachedUnitKey);
    std::map<QString, IrrigationConfig> unitSetups;
    for (const IrrigationZone& zone : propertyIrrigationZones())
        if (zone.isEnabled)
            if (const QString key = QStringLiteral("irrigationZone:") + zone.id; attached.contains(key))
                if (const auto config = configFromIrrigationZone(zone, *property))
                    unitSetups.emplace(key, *config);
    // A planting without irrigation gets no entry, so a set-up attached to it is later treated as
    // having no unit.
    for (const Planting& planting : activePlantings())
        if (planting.irrigationType && *planting.irrigationType != IrrigationType::none)
            if (const QString key = QStringLiteral("planting:") + planting.id; attached.contains(key))
                if (const auto config = resolveIrrigationConfig(planting, *property))
                    unitSetups.emplace(key, *config);

    // Asked for only after an enabled set-up is found. With the rule switched off the method ends
    // here, before reminders or counters are touched.
    const auto rule =
        _presetTemplate(kRefillTemplate, RuleKind::interval, kRefillTrigger, kRefillDescription, defaultTime);
    if (!rule || !rule->isEnabled)
        return;
    const SeasonWindow season = _resolveSeasonWindow(profile);
    const FertigationAdvisor advisor;
    const QString week = _isoWeekKey();
    const qint64 afterThisWeek = endOfThisWeek();
    QHash<QString, QDateTime> ownRefills;
    if (!runsPlace)
        ownRefills = FertigationAdvisor::lastRefillsAt(m_db, property->id);
    const QHash<QString, QDateTime>& refills = runsPlace ? lastFertigationRefills() : ownRefills;

    // The set-ups in the list are const and keep their old values after this write. Code later in
    // the same pass must not expect to read the new ones from them.
    const auto updateSetup = [&](const FertigationSetup& setup, const FertigationSetupsCompanion& values) {
        FertigationSetupsCompanion stamped = values;
        stamped.updatedAt = propertyNow();
        m_db.fertigationSetups().update(stamped, QStringLiteral("\"id\" = ?"), {setup.id});
    };
    const auto resetCount = [&](const FertigationSetup& setup) {
        updateSetup(setup, {.ignoredRefillCount = 0, .refillNagsPausedUntil = std::nullopt});
    };

    writeTogether([&] {
        for (const FertigationSetup& setup : setups) {
            // The closing hyphen matters: without it the prefix for id 1 would also match the
            // reminders of id 12.
            const QString prefix = QStringLiteral("fertigation-") + setup.id + u'-';
            const QString key = prefix + week;
            // Comes before the checks below, so last week's reminder is dealt with even if the
            // set-up is skipped or paused this week.
            _supersedeStaleDatedRemindersByPrefix(key, prefix, afterThisWeek);
            const auto unit = unitSetups.find(setup.attachedUnitKey);
            if (unit == unitSetups.end()) {
                _reconcileBundle(key, false);
                continue;
            }
            const auto refill = refills.constFind(setup.id);
            // A set-up with no recorded refill is passed on without a date, and the advisor
            // decides what that means.
            const auto plan = advisor.compute(
                unit->second, setup,
                refill == refills.constEnd() ? std::nullopt : std::optional<QDateTime>(*refill));
            // A tank that needs nothing also clears the ignored count and any pause. As this
            // stands before the pause test, a refill that brings the set-up back to ok ends the
            // pause early. The inner condition avoids a write on each run.
            if (!plan || plan->urgency == FertigationUrgency::ok) {
                _reconcileBundle(key, false);
                if (setup.ignoredRefillCount != 0 || setup.refillNagsPausedUntil)
                    resetCount(setup);
                continue;
            }

            const QDateTime now = propertyNow();
            int count = int(setup.ignoredRefillCount);
            if (setup.refillNagsPausedUntil) {
                // While the pause lasts, neither this week's reminder nor the counter is changed.
                if (now < *setup.refillNagsPausedUntil)
                    continue;
                resetCount(setup);
                // The set-up object still holds the old count after the reset, so the local copy
                // has to be cleared too. A new reminder can then be made in this same run.
                count = 0;
            }

            const QString product = productOf(setup, texts());
            QString dose;
            // Liquids are given in cups where known. Other forms, and liquids without a cup
            // figure, use pounds, and with neither the dose stays empty.
            if (setup.fertilizerForm == FertilizerForm::liquid && plan->doseCups)
                dose = texts().reminderFertigationDoseCups(DecimalText::fixed(*plan->doseCups, 1), product);
            else if (plan->doseLb)
                dose = texts().reminderFertigationDoseLb(DecimalText::fixed(*plan->doseLb, 2), product);
            const QString name = setupName(setup, texts());
            const QString title = plan->urgency == FertigationUrgency::overdue
                                      ? texts().reminderFertigationTitleOverdue(name, dose)
                                      : texts().reminderFertigationTitleSoon(name, dose);
            const QString body = texts().reminderFertigationProjection(
                                     _formatDate(asPropertyTime(plan->nextRefillAt).date()),
                                     DecimalText::fixed(plan->weeklyGallons, 1),
                                     DecimalText::shortest(setup.tankGal), int(setup.dilutionRatio)) +
                                 QStringLiteral("\n\n") + refillInstructions(setup, *plan, product, texts());

            // A reminder already standing for this week is refreshed and the counter left alone,
            // so repeated runs within a week do not count as further ignored reminders.
            if (_reconcileBundle(key, true, title, body))
                continue;
            // Reminders are made at counts 0, 1 and 2, which leaves the count at 3. The next time
            // one would be due, the set-up is paused instead.
            if (count < kIgnoredBeforePause) {
                const bool created = _createReminderIfNew({.title = title,
                                                           .body = body,
                                                           .key = key,
                                                           .cooldown = kFertigationCooldown,
                                                           .scheduledFor = _atTimeToday(defaultTime),
                                                           .ruleTemplateId = rule->id,
                                                           .targetType = std::nullopt,
                                                           .targetId = setup.id},
                                                          report);
                // Only a reminder that was made can have been ignored: a mute or the cooldown after
                // the user dismissed this week's does not count against the set-up.
                if (created)
                    updateSetup(setup, {.ignoredRefillCount = count + 1});
                continue;
            }
            QDateTime pausedUntil;
            // Takes this year's season opening if it is still ahead, otherwise next year's. With
            // an opening on 15 April, a pause set on 1 March ends that April, and one set on 10
            // July ends the following April.
            if (season.hasHinges()) {
                const auto thisYear = season.hingesForYear(now.date().year());
                if (thisYear && midnight(thisYear->open) > now)
                    pausedUntil = midnight(thisYear->open);
                else if (const auto nextYear = season.hingesForYear(now.date().year() + 1))
                    pausedUntil = midnight(nextYear->open);
            }
            // Reached without hinges or when the needed year has none: a pause set on 10 July then
            // ends at midnight on 10 November.
            if (!pausedUntil.isValid())
                pausedUntil = midnight(now.date().addMonths(kPauseMonthsWithoutSeason));
            // The count stays at its limit during the pause and is cleared by the first run after
            // the pause ends, or sooner if the tank is ok.
            updateSetup(setup, {.refillNagsPausedUntil = pausedUntil});
        }
    });
}

} // namespace vd
