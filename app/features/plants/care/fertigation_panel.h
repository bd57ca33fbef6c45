#pragma once

#include "data/services/fertilizer/public/planting_fertigation.h"
#include "shared/providers/consumer_ref.h"

#include <QFrame>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace vd {

// The fertigation tank that feeds a planting, when an enabled set-up on its irrigation unit
// does: when it is due for a refill and the dose per refill, tinted by urgency. Empty and hidden
// otherwise. Refills are logged where the set-up is managed, not here.
class FertigationPanel : public QFrame {
    Q_OBJECT
public:
    FertigationPanel(QString plantingId, ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    // "Fed via Tomato tank".
    static QString title(const FertigationSetup& setup);
    // "Next refill in 5 days." by urgency, counting calendar days from `today`.
    static QString refillLine(const FertigationRecommendation& rec, const QDate& today);
    // "Suggested dose: 4.0 cups of 20-20-20 per refill."; empty without a cup dose.
    static QString doseLine(const FertigationRecommendation& rec, const FertigationSetup& setup);

private:
    void show(const std::optional<PlantingFertigation>& fed);

    QString m_plantingId;
    ConsumerRef m_ref;
    QVBoxLayout* m_column;
};

} // namespace vd
