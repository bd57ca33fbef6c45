/*
 * Converts one day of evapotranspiration and rain to a small JSON object with short keys and back.
 * The two directions must agree on the keys and on the date text. Reading tolerates absent values
 * but throws on a value of the wrong kind.
 */
#include "data/services/weather/public/et_precip_day.h"

#include "data/services/weather/weather_data_error.h"
#include "data/services/weather/weather_json.h"

namespace vd {

namespace {

// Absent and null both mean "no value"; only a present value of another kind, such as text,
// throws.
std::optional<double> numberAt(const nlohmann::ordered_json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    if (!it->is_number())
        throw WeatherDataError(std::string("the value of \"") + key + "\" is not a number");
    return it->get<double>();
}

} // namespace

nlohmann::ordered_json EtPrecipDay::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    const QDate day = date.date();
    // Zero-padded to fixed widths, so month 3 and day 5 end in "-03-05". The time of day is not
    // stored.
    json["d"] = QStringLiteral("%1-%2-%3")
                    .arg(day.year(), 4, 10, QLatin1Char('0'))
                    .arg(day.month(), 2, 10, QLatin1Char('0'))
                    .arg(day.day(), 2, 10, QLatin1Char('0'))
                    .toStdString();
    json["et"] = et0In;
    json["p"] = precipIn;
    if (maxTempF)
        json["tx"] = *maxTempF;
    if (minTempF)
        json["tn"] = *minTempF;
    return json;
}

std::optional<EtPrecipDay> EtPrecipDay::fromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        return std::nullopt;
    const auto d = json.find("d");
    // A `d` that is not text is passed on as its JSON text, since reading it as a string would
    // throw; the date parser then decides.
    const QString text = d == json.end() || d->is_null() ? QString()
                         : d->is_string()                ? QString::fromStdString(d->get<std::string>())
                                                         : QString::fromStdString(d->dump());
    const auto date = parseServiceDay(text);
    if (!date)
        return std::nullopt;
    // Absent amounts become 0, but absent temperatures stay empty.
    return EtPrecipDay{.date = *date,
                       .et0In = numberAt(json, "et").value_or(0.0),
                       .precipIn = numberAt(json, "p").value_or(0.0),
                       .maxTempF = numberAt(json, "tx"),
                       .minTempF = numberAt(json, "tn")};
}

} // namespace vd
