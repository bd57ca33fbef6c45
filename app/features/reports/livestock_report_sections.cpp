/*
 * Turns one year's livestock data into what charts, chips and tiles can show, without keeping any
 * state between calls. The herd is narrowed first: livestockReportView picks the animals through
 * livestockHerdChoices, gathers their ids and filters the series and events by them. The series,
 * milk and text functions then take pounds and gallons and convert them only for display, so the
 * stored figures stay in one unit. Dates become calendar days through a single helper, which keeps
 * the charts in agreement about where a day ends.
 */
#include "features/reports/livestock_report_sections.h"

#include "data/helpers/property_time_zone.h"
#include "l10n/app_localizations.h"
#include "shared/charts/report_hues.h"
#include "shared/theme.h"

#include <QSet>
#include <algorithm>
#include <map>

namespace vd {

namespace {

constexpr double kLivestockLbPerKg = 2.20462;
constexpr double kLivestockLitresPerGallon = 3.78541;

// An invalid tertiary falls back to secondary, so under such a scheme the second and third palette
// entries look the same.
QColor livestockTertiary(const ColorScheme& s) {
    return s.tertiary.isValid() ? s.tertiary : s.secondary;
}

// Keeps the order of the source. An animal without an entry there gets none here, so a narrowed
// series can be shorter than the list of shown animals.
template <class P>
LivestockSeries<P> livestockNarrowed(const LivestockSeries<P>& series, const QSet<QString>& ids) {
    LivestockSeries<P> out;
    for (const auto& entry : series)
        if (ids.contains(entry.first))
            out.push_back(entry);
    return out;
}

// The day is taken after the conversion, since a moment close to midnight can fall on another date
// in another zone.
QDate livestockDay(const QDateTime& at) {
    return asPropertyTime(at).date();
}

} // namespace

// The pointers hold only while `animals` lives and is not resized.
LivestockHerdChoices livestockHerdChoices(const std::vector<LivestockData>& animals,
                                          std::optional<LivestockKind> kind) {
    LivestockHerdChoices out;
    for (const LivestockData& a : animals) {
        // Kinds are gathered before the filter, so choosing one leaves the others on offer. With
        // animals of kinds A, B, A and B chosen, the kinds are A, B and the animals just the
        // second.
        if (std::find(out.kinds.begin(), out.kinds.end(), a.kind) == out.kinds.end())
            out.kinds.push_back(a.kind);
        if (!kind || a.kind == *kind)
            out.animalsOfKind.push_back(&a);
    }
    return out;
}

LivestockReportView livestockReportView(const LivestockProductionData& data,
                                        std::optional<LivestockKind> kind, std::optional<QString> animalId) {
    LivestockReportView view;
    // Fills just the inherited part of the view; the rest is set below.
    static_cast<LivestockHerdChoices&>(view) = livestockHerdChoices(data.animals, kind);
    QSet<QString> ids;
    // The animal is looked for among those of the chosen kind, so an id of another kind leaves the
    // ids empty, and with them every series and event list.
    for (const LivestockData* a : view.animalsOfKind)
        if (!animalId || a->id == *animalId) {
            view.shownAnimals.push_back(a);
            ids.insert(a->id);
        }
    view.data.year = data.year;
    view.data.units = data.units;
    view.data.health = data.health;
    view.data.weightsByAnimal = livestockNarrowed(data.weightsByAnimal, ids);
    view.data.milkByAnimal = livestockNarrowed(data.milkByAnimal, ids);
    view.data.bcsByAnimal = livestockNarrowed(data.bcsByAnimal, ids);
    for (const LivestockShearing& s : data.shearings)
        if (ids.contains(s.livestockId))
            view.data.shearings.push_back(s);
    for (const LivestockTimelineEvent& e : data.reproductiveEvents)
        if (ids.contains(e.livestockId))
            view.data.reproductiveEvents.push_back(e);
    return view;
}

// The index must not be negative. It wraps after five: index 5 gives 5 % 5 = 0, primary again.
QColor livestockWeightColor(int index, const ColorScheme& s) {
    const QColor palette[] = {s.primary, s.secondary, livestockTertiary(s), reportAmber(), reportPurple()};
    return palette[index % 5];
}

QColor livestockBcsColor(int index, const ColorScheme& s) {
    const QColor palette[] = {s.primary, s.secondary, livestockTertiary(s)};
    return palette[index % 3];
}

std::vector<MultiLineSeries> livestockWeightSeries(const LivestockSeries<LivestockWeightPoint>& weights,
                                                   Units units, const ColorScheme& scheme) {
    std::vector<MultiLineSeries> out;
    for (const auto& [id, points] : weights) {
        // The colour follows the place in the series passed in, not the animal, so narrowing the
        // herd can change an animal's colour. An entry without points still takes its turn.
        MultiLineSeries s{id, livestockWeightColor(int(out.size()), scheme), {}};
        for (const LivestockWeightPoint& p : points)
            s.points.emplace_back(livestockDay(p.date),
                                  units == Units::metric ? p.weightLb / kLivestockLbPerKg : p.weightLb);
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<MultiLineSeries> livestockBcsSeries(const LivestockSeries<LivestockBcsPoint>& scores,
                                                const ColorScheme& scheme) {
    std::vector<MultiLineSeries> out;
    for (const auto& [id, points] : scores) {
        MultiLineSeries s{id, livestockBcsColor(int(out.size()), scheme), {}};
        for (const LivestockBcsPoint& p : points)
            s.points.emplace_back(livestockDay(p.date), p.score);
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<std::pair<QDate, double>> livestockMilkDays(const LivestockSeries<LivestockMilkPoint>& milk,
                                                        Units units) {
    // The map sorts by day and starts each sum at zero. Two milkings of 1 and 0.5 gallons on one
    // day give about 5.68 litres in metric; a day without a record has no entry, not a zero.
    std::map<QDate, double> days;
    for (const auto& entry : milk)
        for (const LivestockMilkPoint& p : entry.second)
            days[livestockDay(p.date)] +=
                units == Units::metric ? p.gallons * kLivestockLitresPerGallon : p.gallons;
    return {days.begin(), days.end()};
}

QString livestockWeightText(double pounds, Units units) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const bool metric = units == Units::metric;
    // Rounded to one decimal only here: 100 lb is 45.359 kg and reads 45.4.
    return t.livestockReportAmount(QString::number(metric ? pounds / kLivestockLbPerKg : pounds, 'f', 1),
                                   metric ? t.livestockReportUnitKg() : t.livestockReportUnitLb());
}

std::vector<LivestockHealthTile> livestockHealthTiles(const LivestockHealthCount& c, const ColorScheme& s) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const LivestockHealthTile all[] = {
        {s.primary, QStringLiteral("vaccines"), t.livestockReportVaccinations(), c.vaccinations},
        {s.secondary, QStringLiteral("medical_services"), t.livestockReportDewormings(), c.dewormings},
        {livestockTertiary(s), QStringLiteral("content_cut"), t.livestockReportHoofTrims(), c.hoofTrims},
        {s.error, QStringLiteral("sick"), t.livestockReportIllnesses(), c.illnesses},
        {s.error, QStringLiteral("healing"), t.livestockReportInjuries(), c.injuries},
    };
    // With no count above zero the result is empty.
    std::vector<LivestockHealthTile> out;
    for (const LivestockHealthTile& tile : all)
        if (tile.count > 0)
            out.push_back(tile);
    return out;
}

} // namespace vd
