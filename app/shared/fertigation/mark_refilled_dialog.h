#pragma once

#include "data/helpers/units.h"
#include "data/services/fertilizer/public/fertigation_refill.h"
#include "data/services/irrigation/public/fertigation_recommendation.h"
#include "shared/in_window_dialog.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace vd {

class FertilizerApi;
class ErrorBox;
class OutlinedField;
class ProviderContainer;

// "Log refill": what went into a fertigation set-up's tank (each amount optional), stored as a
// refill that dates the next one, with the set-up's refill reminder planned anew. A refused or
// failed save shows why and keeps what was typed.
class MarkRefilledDialog : public InWindowDialog {
    Q_OBJECT
public:
    MarkRefilledDialog(std::shared_ptr<FertilizerApi> fertilizer, FertigationSetup setup,
                       std::optional<FertigationRecommendation> recommendation, UnitSystem units,
                       QWidget* parent);

    // Set once a refill was stored (even when its reminder could not be planned).
    const std::optional<RefillReport>& report() const { return m_report; }

    // "Recommended: 4.0 cups (~1.60 lb) of 20-20-20." ; empty without cups per refill.
    static QString recommendedLine(const FertigationSetup& setup,
                                   const std::optional<FertigationRecommendation>& recommendation,
                                   UnitSystem units);

    void done(int result) override;

private:
    // Writes the refill in the background; the dialog closes once it is stored.
    void save();
    void showLogged();

    std::shared_ptr<FertilizerApi> m_fertilizer;
    FertigationSetup m_setup;
    UnitSystem m_units;
    OutlinedField* m_volume;
    OutlinedField* m_weight;
    ErrorBox* m_error;
    QPushButton* m_cancel;
    QPushButton* m_confirm;
    std::optional<RefillReport> m_report;
    bool m_saving = false;
};

// Opens the dialog over `context`; true when a refill was stored. Without a recommendation
// (from a reminder) there is no "Recommended" line and both fields start empty.
QCoro::Task<bool>
showMarkRefilledDialog(QWidget* context, ProviderContainer* container, FertigationSetup setup,
                       std::optional<FertigationRecommendation> recommendation = std::nullopt);

} // namespace vd
