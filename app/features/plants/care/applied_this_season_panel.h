#pragma once

#include "data/enums.h"
#include "data/services/fertilizer/public/fert_season_summary.h"
#include "shared/providers/consumer_ref.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace vd {

// What the planting was fed this calendar year, with "Log fertilizer applied" (the log sheet)
// and "View history" (once something was fed). Follows the season summary of the planting.
class AppliedThisSeasonPanel : public QWidget {
    Q_OBJECT
public:
    AppliedThisSeasonPanel(QString plantingId, ProviderContainer* container, QWidget* parent = nullptr);

    // "Fed 2 times in 2026 · 0.45 lb N", or "No fertilizer logged yet in 2026." without a feeding.
    static QString summaryText(const std::optional<FertSeasonSummary>& summary, int year, Units units);

private:
    void show(const std::optional<FertSeasonSummary>& summary);
    void openSheet();
    void openHistory();

    QString m_plantingId;
    ConsumerRef m_ref;
    Units m_units = Units::imperial;
    std::optional<FertSeasonSummary> m_summary;
    QLabel* m_text;
    QPushButton* m_history;
};

} // namespace vd
