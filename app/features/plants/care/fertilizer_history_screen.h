#pragma once

#include "data/enums.h"
#include "data/services/fertilizer/public/fert_season_summary.h"
#include "shared/history/event_history_screen.h"

namespace vd {

// Every logged fertiliser application of one planting or plot, newest first; a wrong one can be
// deleted (with a tombstone). The shared history list draws the page.
class FertilizerHistoryScreen : public EventHistoryScreen {
    Q_OBJECT
public:
    FertilizerHistoryScreen(EntityType targetType, const QString& targetId, const QString& label,
                            ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    // "Tomato feed (10-10-10)", "Fertilizer".
    static QString titleOf(const FertilizerApplication& application);
    // "Apr 7, 2025 · 5 lb · 0.50 lb N · 100 sq ft" and, with notes, a second line.
    static QString subtitleOf(const FertilizerApplication& application, Units units);
    // "10-10-10" or none when no percentage is known.
    static std::optional<QString> gradeOf(const FertilizerApplication& application);
};

} // namespace vd
