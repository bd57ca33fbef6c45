#pragma once

#include "data/enums.h"

#include <QCoro/QCoroTask>

#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class QPushButton;

namespace vd {

// A hand-watered planting that needs water, as the watering reminder offers it.
struct WaterPlantOption {
    QString plantingId;
    QString label;
    double neededInches = 0;
};

// "I watered": how deep a light pass went (inches; absent for a full watering) and which plantings
// it covered (absent when the sheet was given none).
struct WateredResult {
    std::optional<double> depthInches;
    std::optional<QStringList> scope;
};

// The sheet's content: one ticked row per planting, "I watered the checked ones" (or "I watered
// everything" without plantings) and three light-pass chips; nothing can be logged while every
// row is unticked.
class WateredSheet : public QWidget {
    Q_OBJECT
public:
    WateredSheet(std::vector<WaterPlantOption> options, Units units, QWidget* parent = nullptr);
    // Ticked ids: the first ones in list order, ticked-again ones at the end.
    const QStringList& checked() const { return m_checked; }

Q_SIGNALS:
    void finished(const vd::WateredResult& result);

private:
    void finish(std::optional<double> depth);
    void showEnabled();

    std::vector<WaterPlantOption> m_options;
    QStringList m_checked;
    std::vector<QPushButton*> m_logButtons;
};

// "needs ~12.7 mm" or "needs ~0.50"" (the inch sign).
QString waterAmountText(double inches, Units units);

std::optional<WateredResult> showWateredSheet(QWidget* context, std::vector<WaterPlantOption> options,
                                              Units units);
// The same for a coroutine: shown window-modal, resuming with the answer; nothing when the sheet
// is dismissed or goes with its window.
QCoro::Task<std::optional<WateredResult>> askWatered(QWidget* context, std::vector<WaterPlantOption> options,
                                                     Units units);

} // namespace vd
