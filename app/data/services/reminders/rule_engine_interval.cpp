// Interval templates: one bundle reminder per template listing the hives due for inspection, or
// the flocks whose eggs are not logged today.
#include "data/services/reminders/rule_engine.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/apiary/apiary_season.h"
#include "data/services/reminders/rule_json.h"
#include "data/tables/rule_templates_table.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace vd {

using namespace std::chrono_literals;

namespace {

QStringList sortedNames(QStringList names) {
    std::sort(names.begin(), names.end()); // code-unit order
    return names;
}

// Names of the active hives of the place whose newest inspection is missing or before `threshold`.
QStringList hivesDueForInspection(GardenDatabase& db, const std::optional<QString>& propertyId,
                                  qint64 threshold) {
    const auto owned = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("h.property_id"), propertyId);
    SqlValues binds{enumName(HiveStatus::active)};
    binds.insert(binds.end(), owned.binds.begin(), owned.binds.end());
    QStringList due;
    for (const auto& row : db.select(QStringLiteral("SELECT h.name AS name, (SELECT MAX(i.inspected_at) FROM "
                                                    "hive_inspections i WHERE i.hive_id = h.id) AS newest "
                                                    "FROM hives h WHERE h.status = ? AND ") +
                                         owned.sql + QStringLiteral(" ORDER BY h.rowid"),
                                     binds)) {
        const SqlValue newest = row.value(QStringLiteral("newest"));
        if (isNull(newest) || row.integer(QStringLiteral("newest")) < threshold)
            due << row.text(QStringLiteral("name"));
    }
    return due;
}

// Names of the active flocks of the place with no egg log dated today or later.
QStringList flocksWithoutTodaysLog(GardenDatabase& db, const std::optional<QString>& propertyId,
                                   qint64 today) {
    const auto owned = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("f.property_id"), propertyId);
    SqlValues binds{today, enumName(FlockStatus::active)};
    binds.insert(binds.end(), owned.binds.begin(), owned.binds.end());
    QStringList missing;
    for (const auto& row :
         db.select(QStringLiteral("SELECT f.name AS name FROM flocks f WHERE NOT EXISTS (SELECT 1 "
                                  "FROM egg_logs e WHERE e.flock_id = f.id AND "
                                  "e.logged_for_date >= ?) AND f.status = ? AND ") +
                       owned.sql + QStringLiteral(" ORDER BY f.rowid"),
                   binds))
        missing << row.text(QStringLiteral("name"));
    return missing;
}

} // namespace

void RuleEngine::_evalIntervalRule(const RuleTemplate& rule, const QString& defaultTime,
                                   std::optional<double> latitude, RuleEngineReport& report) {
    const auto trigger = rule_json::object(rule.triggerDefinitionJson, "trigger_definition_json");
    if (rule_json::text(trigger, "kind") != QStringLiteral("interval"))
        return;
    const auto since = rule_json::text(trigger, "since");
    const int days = rule_json::wholeNumber(trigger, "days").value_or(7);
    const std::vector<int> months =
        rule_json::wholeNumbers(trigger, "active_months").value_or(std::vector<int>{});
    const QDateTime now = propertyNow();
    // A hive template's months are the northern beekeeping year's: south of the equator the
    // same season comes six months later, as every other apiary reading has it.
    const bool hiveSeason = since == QLatin1String("last_inspection");
    const auto active = [&](int month) {
        return (hiveSeason ? ApiarySeason::shiftedMonth(month, latitude) : month) == now.date().month();
    };
    if (!months.empty() && std::none_of(months.begin(), months.end(), active))
        return;

    const QString key = QStringLiteral("interval-bundle-") + rule.id;
    const QString perTargetPrefix = QStringLiteral("interval-") + rule.id + u'-';
    if (since == QLatin1String("last_inspection")) {
        const QStringList due = sortedNames(
            hivesDueForInspection(m_db, m_activePropertyId, now.toSecsSinceEpoch() - qint64(days) * 86400));
        const QString body =
            due.size() == 1
                ? due.front()
                : texts().reminderHivesNeedInspection(int(due.size()), due.join(QStringLiteral(", ")));
        if (_reconcileBundle(key, !due.isEmpty(), rule.name, body))
            return;
        _supersedePerTargetReminders(perTargetPrefix, rule.id);
        _createReminderIfNew({.title = rule.name,
                              .body = body,
                              .key = key,
                              .cooldown = std::chrono::seconds(qint64(days) * 86400),
                              .scheduledFor = _atTimeToday(defaultTime),
                              .ruleTemplateId = rule.id,
                              .targetType = EntityType::hive,
                              .targetId = std::nullopt},
                             report);
    } else if (since == QLatin1String("last_egg_log")) {
        const QDate today = now.date();
        const QDateTime midnight = _setTimeOnDate(today, QStringLiteral("0:00"));
        const QStringList missing =
            sortedNames(flocksWithoutTodaysLog(m_db, m_activePropertyId, midnight.toSecsSinceEpoch()));
        const QString body =
            missing.size() == 1
                ? rule.description.value_or(QString())
                : texts().reminderFlocksNotLogged(int(missing.size()), missing.join(QStringLiteral(", ")));
        if (_reconcileBundle(key, !missing.isEmpty(), rule.name, body))
            return;
        _supersedePerTargetReminders(perTargetPrefix, rule.id);
        // Egg logs are a chore of the evening, whatever the profile's default time.
        _createReminderIfNew({.title = rule.name,
                              .body = body,
                              .key = key,
                              .cooldown = 24h,
                              .scheduledFor = _setTimeOnDate(today, QStringLiteral("20:00")),
                              .ruleTemplateId = rule.id,
                              .targetType = EntityType::flock,
                              .targetId = std::nullopt},
                             report);
    }
}

} // namespace vd
