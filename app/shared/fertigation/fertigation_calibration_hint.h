#pragma once

#include "data/helpers/units.h"
#include "data/services/fertilizer/public/fertigation_refill.h"
#include "data/services/irrigation/public/fertigation_recommendation.h"
#include "shared/providers/consumer_ref.h"

#include <QFrame>
#include <optional>

class QLabel;
class QPushButton;

namespace vd {

// A tinted box under a set-up's suggested dose when the last measured refills average at least
// 20 % off it, with "Adjust dose rate to match my actuals". Hidden otherwise. The refills are read
// again on refresh(), so the owner calls it when it rebuilds.
class FertigationCalibrationHint : public QFrame {
    Q_OBJECT
public:
    FertigationCalibrationHint(FertigationSetup setup,
                               std::optional<FertigationRecommendation> recommendation,
                               ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    void refresh();
    // "Your last 3 refills averaged 5.0 cups — the current recommendation is 4.0 cups."
    static QString hintText(const CalibrationAdvice& advice, UnitSystem units);

Q_SIGNALS:
    // The dose rate was rewritten; the owner's recommendation is out of date.
    void doseRateUpdated();

private:
    void adjust();

    FertigationSetup m_setup;
    std::optional<FertigationRecommendation> m_recommendation;
    ConsumerRef m_ref;
    UnitSystem m_units;
    std::optional<CalibrationAdvice> m_advice;
    QLabel* m_text;
    QPushButton* m_adjust;
};

} // namespace vd
