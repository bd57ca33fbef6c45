/*
 * Looks up a fixed table of weekly inches, with one row per hardiness zone number and one column
 * per month. The zone text picks the row and the clamped month picks the column, so every input
 * yields a figure.
 */
#include "data/services/irrigation/typical_et.h"

#include <algorithm>
#include <array>

namespace vd {

namespace {

struct ZoneRow {
    int zone; // the "a" and "b" half-zones share a row
    std::array<double, 12> weeklyIn;
};

constexpr std::array kRows{
    ZoneRow{3, {0.3, 0.4, 0.7, 1.1, 1.4, 1.6, 1.7, 1.5, 1.1, 0.7, 0.4, 0.3}},
    ZoneRow{4, {0.4, 0.5, 0.8, 1.2, 1.5, 1.7, 1.8, 1.6, 1.2, 0.8, 0.5, 0.4}},
    ZoneRow{5, {0.5, 0.6, 0.9, 1.3, 1.6, 1.8, 1.9, 1.7, 1.3, 0.9, 0.6, 0.5}},
    ZoneRow{6, {0.5, 0.7, 1.0, 1.4, 1.7, 1.9, 2.0, 1.8, 1.4, 1.0, 0.7, 0.5}},
    ZoneRow{7, {0.6, 0.8, 1.1, 1.5, 1.8, 2.0, 2.1, 1.9, 1.5, 1.1, 0.8, 0.6}},
    ZoneRow{8, {0.7, 0.9, 1.2, 1.6, 1.9, 2.2, 2.3, 2.1, 1.7, 1.2, 0.9, 0.7}},
    ZoneRow{9, {0.8, 1.0, 1.3, 1.7, 2.0, 2.3, 2.4, 2.2, 1.8, 1.3, 1.0, 0.8}},
    ZoneRow{10, {1.0, 1.1, 1.4, 1.8, 2.1, 2.4, 2.5, 2.3, 1.9, 1.5, 1.1, 1.0}},
    ZoneRow{11, {1.2, 1.3, 1.5, 1.9, 2.2, 2.5, 2.6, 2.4, 2.0, 1.6, 1.3, 1.2}},
};

// Must keep a row in kRows, because the fallback search dereferences its result without checking
// for the end.
constexpr int kDefaultZone = 7;

// Matches the whole text in either case: "7A" finds row 7, while a bare "7" matches nothing and
// takes the default row.
const ZoneRow& rowFor(const std::optional<QString>& zone) {
    const QString key = zone.value_or(QString()).toLower();
    for (const auto& row : kRows) {
        const QString number = QString::number(row.zone);
        if (key == number + u'a' || key == number + u'b')
            return row;
    }
    return *std::find_if(kRows.begin(), kRows.end(), [](const ZoneRow& r) { return r.zone == kDefaultZone; });
}

} // namespace

double TypicalEt::weeklyForZoneMonth(const std::optional<QString>& zone, int month) {
    // "5b" with month 7 reads index 6 of row 5, 1.9; month 0 reads as January and 13 as December.
    return rowFor(zone).weeklyIn[std::size_t(std::clamp(month, 1, 12) - 1)];
}

} // namespace vd
