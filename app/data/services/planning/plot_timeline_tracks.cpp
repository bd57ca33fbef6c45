/*
 * Turns a board that was read beforehand into what the timeline shows: a track for a plot, the
 * crunch warning and positions along the axis. Results depend on the arguments alone, so calls may
 * come in any order and nothing is kept between them. Pass the same today to the calls for one
 * view, because fractions, month starts and the horizon are all counted from it.
 */
#include "data/services/planning/public/plot_timeline_tracks.h"

#include <algorithm>
#include <set>

namespace vd {

double PlotTimelineTracks::fraction(const QDate& today, const QDate& date) {
    return double(today.daysTo(date)) / double(kHorizonDays);
}

PlotTrack PlotTimelineTracks::track(const PlotTimelineEntry* entry, const QStringList& reservedCrops,
                                    const QDate& today) {
    PlotTrack t;
    // Checked before the entry, so a reserved plot shows its reservation and no free date even
    // while something still grows there.
    if (!reservedCrops.isEmpty()) {
        t.kind = PlotTrackKind::reserved;
        t.reservedCrops = reservedCrops;
        return t;
    }
    if (!entry || entry->isEmpty())
        return t;
    const auto free = entry->freeDate();
    if (!free) {
        t.kind = PlotTrackKind::timingUnknown;
        return t;
    }
    t.freeDate = free->date();
    // A plot that frees today is not overdue; it falls through to occupied, where its fraction of
    // 0 is raised to 0.02.
    if (*t.freeDate < today) {
        t.kind = PlotTrackKind::overdue;
        t.overdueDays = t.freeDate->daysTo(today);
        return t;
    }
    t.kind = PlotTrackKind::occupied;
    // 35 days ahead gives 35 / 140 = 0.25, while 200 days ahead is cut to 1.
    t.fraction = std::clamp(fraction(today, *t.freeDate), kMinFraction, 1.0);
    t.heat = entry->hasHeatStressedOccupant();
    return t;
}

std::optional<TimelineCrunch> PlotTimelineTracks::crunch(const PlotTimelineBoard& board, const QDate& today) {
    const QDate end = horizon(today);
    std::vector<const PlannedCropWindow*> crunched;
    for (const auto& window : board.plannedWindows) {
        if (window.end > end)
            continue;
        const bool fits = std::any_of(board.plots.begin(), board.plots.end(), [&](const Zone& plot) {
            const auto* e = board.entryFor(plot.id);
            if (!e || e->isEmpty())
                return true;
            // An occupied plot must free before the closing day: freeing on that day is too late,
            // and an unknown free date never fits.
            const auto free = e->freeDate();
            return free && free->date() < window.end;
        });
        if (!fits)
            crunched.push_back(&window);
    }
    if (crunched.empty())
        return std::nullopt;
    TimelineCrunch c;
    c.closing = (*std::min_element(crunched.begin(), crunched.end(), [](auto* a, auto* b) {
                    return a->end < b->end;
                }))->end;
    c.daysLeft = today.daysTo(c.closing);
    // The set both sorts the names and merges several windows of one crop into one name.
    std::set<QString> crops;
    for (const auto* w : crunched)
        crops.insert(w->cropName);
    c.crops = QStringList(crops.begin(), crops.end()).join(QStringLiteral(", "));
    QStringList occupied;
    for (const auto& plot : board.plots) {
        const auto* e = board.entryFor(plot.id);
        if (!e || e->isEmpty())
            continue;
        occupied.push_back(plot.name);
        if (const auto free = e->freeDate(); free && (!c.latestFree || free->date() > *c.latestFree))
            c.latestFree = free->date();
    }
    occupied.sort();
    c.occupiedPlots = occupied.isEmpty() ? QStringLiteral("—") : occupied.join(QStringLiteral(", "));
    return c;
}

int PlotTimelineTracks::overdueCount(const PlotTimelineBoard& board, const QDate& today) {
    // Reserved plots count here too, although their track shows the reservation.
    return int(std::count_if(board.entries.begin(), board.entries.end(), [&](const PlotTimelineEntry& e) {
        const auto free = e.freeDate();
        return free && free->date() < today;
    }));
}

bool PlotTimelineTracks::isUrgent(const PlannedCropWindow& window, const QDate& today) {
    return today.daysTo(window.end) < kUrgentDays;
}

std::vector<PlannedCropWindow> PlotTimelineTracks::sortedWindows(std::vector<PlannedCropWindow> windows) {
    std::stable_sort(windows.begin(), windows.end(),
                     [](const PlannedCropWindow& a, const PlannedCropWindow& b) { return a.end < b.end; });
    return windows;
}

std::vector<QDate> PlotTimelineTracks::monthStarts(const QDate& today) {
    std::vector<QDate> out;
    const QDate end = horizon(today);
    // Starting from the 1st keeps addMonths from clipping at short months; on 15 March the first
    // entry is 1 April.
    for (QDate d = QDate(today.year(), today.month(), 1).addMonths(1); d < end; d = d.addMonths(1))
        out.push_back(d);
    return out;
}

std::optional<double> PlotTimelineTracks::frostLineFraction(const std::optional<QDate>& frostLine,
                                                            const QDate& today) {
    if (!frostLine || *frostLine < today || *frostLine >= horizon(today))
        return std::nullopt;
    return fraction(today, *frostLine);
}

} // namespace vd
