#pragma once

#include "data/enums.h"
#include "data/services/irrigation/fertigation_recommendation.h"
#include "data/services/irrigation/irrigation_zone_mutator.h"
#include "data/services/irrigation/irrigation_zone_service.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace vd {

class OutlinedField;
class SegmentedButton;

// The injector of a zone in the zone editor: its kind and brand, tank, dilution ratio, flow,
// fertiliser form and N-P-K and the watered area, in the user's units, and, once the zone has a
// saved setup, the refill card with the next dose.
class FertigationFields : public QWidget {
    Q_OBJECT
public:
    // Where the coverage estimate comes from: the plots and plants now picked.
    using CoverageEstimate = std::function<std::optional<double>()>;

    FertigationFields(Units units, CoverageEstimate estimate, QWidget* parent = nullptr);

    void load(const FertigationSetup& setup);
    // What the fields hold, in stored units. Text that is not a number reads as 0 (tank, ratio,
    // flow, N-P-K) or as none (area).
    ZoneFertigationEdit edit() const;
    // The refill card from the rows the editor holds: the saved zone and setup, with its last refill.
    void showRefillPlan(const std::optional<IrrigationZone>& zone,
                        const std::optional<FertigationSetup>& setup,
                        const std::optional<QDateTime>& lastRefill);
    // Re-reads the estimate (the picks changed).
    void refreshEstimate();

    static QString injectorKindHint(InjectorKind kind);
    static QString fertilizerFormHint(FertilizerForm form, Units units);
    // "today", "yesterday", "5 days ago" on the property's calendar.
    static QString relativeRefillDate(const QDateTime& at);
    // "1.3 cups (~0.50 lb) of your fertilizer".
    static QString doseLine(const FertigationRecommendation& rec, const FertigationSetup& setup, Units units);

private:
    void showKind();
    void showForm();

    Units m_units;
    CoverageEstimate m_estimate;
    std::optional<double> m_estimateSqft;
    InjectorKind m_kind = InjectorKind::differentialPressure;
    FertilizerForm m_form = FertilizerForm::waterSoluble;
    std::optional<double> m_doseLb, m_doseCups; // kept as loaded
    SegmentedButton* m_kindChips;
    QLabel* m_kindHint;
    OutlinedField* m_brand;
    OutlinedField* m_name;
    OutlinedField* m_tank;
    OutlinedField* m_ratio;
    OutlinedField* m_flow;
    SegmentedButton* m_formChips;
    QLabel* m_formHint;
    OutlinedField* m_label;
    QLabel* m_npkCaption;
    OutlinedField* m_n;
    OutlinedField* m_p;
    OutlinedField* m_k;
    OutlinedField* m_area;
    QPushButton* m_useEstimate;
    QLabel* m_areaNote;
    QWidget* m_refillCard;
    QLabel* m_refillDose;
    QLabel* m_refillDays;
    QLabel* m_refillLast;
    QLabel* m_refillPlaceholder;
};

} // namespace vd
