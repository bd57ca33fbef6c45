// Weather-condition templates: a forecast low, forecast rain, the current temperature or a
// rolling average high compared with a threshold.
#include "data/services/reminders/rule_engine.h"

#include "data/helpers/property_time_zone.h"
#include "data/helpers/units.h"
#include "data/services/reminders/rule_json.h"
#include "data/services/weather/forecast_rain.h"
#include "data/tables/rule_templates_table.h"
#include "l10n/app_localizations.h"

#include <cmath>

namespace vd {

using namespace std::chrono_literals;

bool RuleEngine::_compare(const QString& op, double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return false;
    if (op == QLatin1String("<"))
        return a < b;
    if (op == QLatin1String("<="))
        return a <= b;
    if (op == QLatin1String(">"))
        return a > b;
    if (op == QLatin1String(">="))
        return a >= b;
    if (op == QLatin1String("=="))
        return a == b;
    return false;
}

void RuleEngine::_evalWeatherRule(const RuleTemplate& rule, const QString& defaultTime,
                                  RuleEngineReport& report) {
    const auto trigger = rule_json::object(rule.triggerDefinitionJson, "trigger_definition_json");
    if (rule_json::text(trigger, "kind") != QStringLiteral("weather"))
        return;
    const auto metric = rule_json::text(trigger, "metric");
    const auto op = rule_json::text(trigger, "op");
    const auto threshold = rule_json::number(trigger, "value");
    if (!metric || !op || !threshold)
        return;

    const QDateTime now = propertyNow();
    const auto withinHorizon = [&](const DailyForecast& day, int hours) {
        return !(day.date > now.addSecs(qint64(hours) * 3600));
    };
    std::optional<QString> condition;
    if (*metric == QLatin1String("forecast_low_f")) {
        const int horizon = rule_json::wholeNumber(trigger, "horizon_hours").value_or(24);
        for (const DailyForecast& day : m_forecast) {
            if (!withinHorizon(day, horizon))
                break;
            if (day.lowF && _compare(*op, *day.lowF, *threshold)) {
                condition =
                    texts().reminderForecastLow(formatTempF(day.lowF, m_units), _formatDate(day.date.date()));
                break;
            }
        }
    } else if (*metric == QLatin1String("forecast_high_f")) {
        const int horizon = rule_json::wholeNumber(trigger, "horizon_hours").value_or(24);
        for (const DailyForecast& day : m_forecast) {
            if (!withinHorizon(day, horizon))
                break;
            if (day.highF && _compare(*op, *day.highF, *threshold)) {
                condition = texts().reminderForecastHigh(formatTempF(day.highF, m_units),
                                                         _formatDate(day.date.date()));
                break;
            }
        }
    } else if (*metric == QLatin1String("forecast_precip_in")) {
        const int horizon = rule_json::wholeNumber(trigger, "horizon_hours").value_or(48);
        // No known amount is no rain figure at all, never "0 expected".
        const auto sum = ForecastRain::within(m_forecast, horizon);
        if (sum && _compare(*op, *sum, *threshold))
            condition = texts().reminderRainExpected(formatPrecipIn(*sum, m_units), horizon);
    } else if (*metric == QLatin1String("observed_temp_f")) {
        if (m_current && m_current->tempF && _compare(*op, *m_current->tempF, *threshold))
            condition = texts().reminderCurrentTemperature(formatTempF(m_current->tempF, m_units));
    } else if (*metric == QLatin1String("rolling_avg_high_f")) {
        const int window = rule_json::wholeNumber(trigger, "window_days").value_or(7);
        double sum = 0;
        int days = 0;
        for (std::size_t i = 0; i < m_forecast.size() && int(i) < window; ++i)
            if (m_forecast[i].highF) {
                sum += *m_forecast[i].highF;
                ++days;
            }
        if (days > 0 && _compare(*op, sum / days, *threshold))
            condition = texts().reminderRollingAverageHigh(window, formatTempF(sum / days, m_units));
    }
    // "forecast_wind_mph" is recognised but never matches: forecasts carry no wind speed.
    if (!condition)
        return;

    const auto seasonLabel = rule_json::text(trigger, "fire_once_per_season");
    // A daily key names its template, so two weather rules that match on one day each get theirs.
    const QString key = seasonLabel ? QStringLiteral("season-%1-%2").arg(*seasonLabel).arg(now.date().year())
                                    : QStringLiteral("weather-%1-%2").arg(rule.id, _todayKey());
    if (!seasonLabel)
        _supersedeStaleDatedReminders(key, rule.id);
    const QString body = rule.description ? *rule.description + u'\n' + *condition : *condition;
    _createReminderIfNew(
        {.title = rule.name,
         .body = body,
         .key = key,
         .cooldown = seasonLabel ? std::chrono::seconds(365 * 24h) : std::chrono::seconds(24h),
         .scheduledFor = _atTimeToday(defaultTime),
         .ruleTemplateId = rule.id,
         .targetType = std::nullopt,
         .targetId = std::nullopt},
        report);
}

} // namespace vd
