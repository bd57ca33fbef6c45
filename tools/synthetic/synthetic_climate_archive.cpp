/*
 * Builds a weather archive answer as JSON text, with each temperature worked out from a cosine
 * formula. archiveBody writes the daily dates first, then the wanted daily lists, then the hourly
 * block if asked for. All lists walk the same days in the same order, so entry n of a temperature
 * list belongs to entry n of its time list.
 */
#include "synthetic_climate_archive.h"

#include <cmath>
#include <numbers>

namespace vd::synthetic {

namespace {

void appendNumber(QByteArray& out, double value) { out += QByteArray::number(value, 'f', 1); }

void appendDate(QByteArray& out, const QDate& date) {
    out += '"';
    out += date.toString(Qt::ISODate).toLatin1();
    out += '"';
}

// Writes the comma before its own key, so it must follow another member of the JSON object;
// `value` has to append exactly one JSON value per call.
template <class F> void appendDailyList(QByteArray& out, const char* key, const QDate& first, const QDate& last, F value) {
    out += ",\"";
    out += key;
    out += "\":[";
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        if (d != first)
            out += ',';
        value(out, d);
    }
    out += ']';
}

} // namespace

double Climate::dailyMeanC(const QDate& date) const {
    // On coldestDoy the cosine is 1 and the mean is at its lowest: 9 - 14 = -5 °C on day 15 for
    // kNorthernFrost, and about 23 °C half a year later.
    const double angle = 2 * std::numbers::pi * (date.dayOfYear() - coldestDoy) / 365.25;
    return meanC - amplitudeC * std::cos(angle);
}

double Climate::hourlyC(const QDate& date, int hour) const {
    // Lowest at 03:00, highest at 15:00.
    return dailyMeanC(date) - rangeC / 2 * std::cos(2 * std::numbers::pi * (hour - 3) / 24.0);
}

QByteArray archiveBody(const Climate& climate, int firstYear, int lastYear, ArchiveShape shape) {
    const QDate first(firstYear, 1, 1);
    const QDate last(lastYear, 12, 31);
    QByteArray out;
    out.reserve(shape.hourly ? 2'200'000 : 120'000);
    out += R"({"latitude":0,"longitude":0,"timezone":"GMT","daily":{"time":[)";
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        if (d != first)
            out += ',';
        appendDate(out, d);
    }
    out += ']';
    if (shape.dailyMax)
        appendDailyList(out, "temperature_2m_max", first, last,
                        [&](QByteArray& o, const QDate& d) { appendNumber(o, climate.dailyMaxC(d)); });
    if (shape.dailyMin)
        appendDailyList(out, "temperature_2m_min", first, last,
                        [&](QByteArray& o, const QDate& d) { appendNumber(o, climate.dailyMinC(d)); });
    out += '}';
    if (shape.hourly) {
        out += R"(,"hourly":{"time":[)";
        // One flag spans both loops, because a comma is also due between 23:00 and the next day's
        // 00:00; it is set again before the temperatures.
        bool firstHour = true;
        for (QDate d = first; d <= last; d = d.addDays(1))
            for (int h = 0; h < 24; ++h) {
                if (!firstHour)
                    out += ',';
                firstHour = false;
                out += '"';
                out += d.toString(Qt::ISODate).toLatin1();
                out += 'T';
                out += QByteArray::number(h).rightJustified(2, '0');
                out += ":00\"";
            }
        out += R"(],"temperature_2m":[)";
        firstHour = true;
        for (QDate d = first; d <= last; d = d.addDays(1))
            for (int h = 0; h < 24; ++h) {
                if (!firstHour)
                    out += ',';
                firstHour = false;
                appendNumber(out, climate.hourlyC(d, h));
            }
        out += "]}";
    }
    out += '}';
    return out;
}

} // namespace vd::synthetic
