#pragma once

#include "data/services/planning/public/plot_timeline_board.h"

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

// What the track of one plot row shows, first match wins.
enum class PlotTrackKind { reserved, timingUnknown, overdue, occupied, open };

struct PlotTrack {
    PlotTrackKind kind = PlotTrackKind::open;
    // Of the occupied bar: the share of the track, 0.02 to 1.
    double fraction = 0;
    // Whole days since the estimate passed (overdue).
    qint64 overdueDays = 0;
    std::optional<QDate> freeDate{};
    bool heat = false;
    QStringList reservedCrops{};
    bool operator==(const PlotTrack&) const = default;
};

// A planned crop whose window closes within the view while no plot frees up in time.
struct TimelineCrunch {
    qint64 daysLeft = 0;
    // Distinct crop names, sorted, joined by ", ".
    QString crops{};
    QDate closing{};
    // The occupied plots' names, sorted, joined by ", "; "—" without any.
    QString occupiedPlots{};
    // The latest known free date among them.
    std::optional<QDate> latestFree{};
};

// The arithmetic of the rolling 140-day timeline from today.
class PlotTimelineTracks {
public:
    static constexpr int kHorizonDays = 140;
    static constexpr double kMinFraction = 0.02;
    // A waiting crop is urgent when fewer days than this are left to its window's end.
    static constexpr int kUrgentDays = 22;

    static QDate horizon(const QDate& today) { return today.addDays(kHorizonDays); }
    // Whole days from today to the date over the days to the horizon; not clamped.
    static double fraction(const QDate& today, const QDate& date);
    static PlotTrack track(const PlotTimelineEntry* entry, const QStringList& reservedCrops,
                           const QDate& today);
    static std::optional<TimelineCrunch> crunch(const PlotTimelineBoard& board, const QDate& today);
    // Entries whose estimate passed before today.
    static int overdueCount(const PlotTimelineBoard& board, const QDate& today);
    static bool isUrgent(const PlannedCropWindow& window, const QDate& today);
    // By end, earliest first.
    static std::vector<PlannedCropWindow> sortedWindows(std::vector<PlannedCropWindow> windows);
    // The first day of each month after today and before the horizon.
    static std::vector<QDate> monthStarts(const QDate& today);
    // The frost line's fraction when it lies from today to before the horizon.
    static std::optional<double> frostLineFraction(const std::optional<QDate>& frostLine, const QDate& today);
};

} // namespace vd
