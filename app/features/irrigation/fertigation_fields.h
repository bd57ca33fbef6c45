#pragma once

#include "data/enums.h"
#include "data/services/irrigation/public/fertigation_draft.h"
#include "data/services/irrigation/public/fertigation_recommendation.h"
#include "data/services/irrigation/public/irrigation_api.h"
#include "data/services/irrigation/public/irrigation_zone_edit.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace vd {

class DilutionRatioGuidance;
class DoseRateOverride;
class FlowRateCalculator;
class NitrogenCheckPanel;
class OutlinedField;
class SegmentedButton;

// The injector of a zone in the zone editor: its kind and brand, tank, dilution ratio (with the
// EZ-FLO helper), flow (with the flow-rate calculator), fertiliser form with the dose-rate
// override, N-P-K and the watered area with the nitrogen delivery check, in the user's units, and,
// once the zone has a saved setup, the refill card with the next dose.
class FertigationFields : public QWidget {
    Q_OBJECT
public:
    // The editor's schedule as typed (minutes, frequency and its mode, runs a day).
    using ScheduleSource = std::function<FertigationDraft()>;

    FertigationFields(Units units, ScheduleSource schedule, QWidget* parent = nullptr);

    void load(const FertigationSetup& setup);
    // What the fields hold, in stored units. Text that is not a number reads as 0 (tank, ratio,
    // flow, N-P-K) or as none (area).
    ZoneFertigationEdit edit() const;
    // The refill card from the rows the editor holds: the saved zone and setup, with its last refill.
    void showRefillPlan(const std::optional<IrrigationZone>& zone,
                        const std::optional<FertigationSetup>& setup,
                        const std::optional<QDateTime>& lastRefill);
    // The plan of the rows as saved (typed changes count after the next save); none when the zone
    // has no configured schedule or the setup cannot be planned.
    static std::optional<FertigationRecommendation> savedPlan(const std::optional<IrrigationZone>& zone,
                                                              const FertigationSetup& setup);
    // Whether "Mark refilled now" is offered under the refill card (the refill dialog exists).
    void setMarkRefilledAvailable(bool available);
    // The coverage estimate of the plots and plants now picked (none: nothing to estimate from).
    void showEstimate(std::optional<double> sqft);
    // The crop uses of the zone as saved and the guide's yearly N rate of each (none for a new
    // zone); they drive the nitrogen check and the speed suggestion.
    void setZoneCrops(std::vector<PlantUse> uses, std::map<PlantUse, double> annualRates);
    // The editor's system type, for the flow-rate calculator.
    void setSystem(std::optional<IrrigationType> type);
    // Recomputes the nitrogen check from the fields as typed.
    void refreshNitrogenCheck();
    // The schedule and the fields, in stored units.
    FertigationDraft draft() const;
    // "Suggest a speed for me": from the zone's crops, else the feeder question.
    void suggestSpeed(bool withFloDisc);
    static void showDilutionRatioHelp(QWidget* parent);

    static QString injectorKindHint(InjectorKind kind);
    static QString fertilizerFormHint(FertilizerForm form, Units units);
    // "today", "yesterday", "5 days ago" on the property's calendar.
    static QString relativeRefillDate(const QDateTime& at);
    // "1.3 cups (~0.50 lb) of your fertilizer".
    static QString doseLine(const FertigationRecommendation& rec, const FertigationSetup& setup, Units units);

Q_SIGNALS:
    void markRefilledClicked();

private:
    void showKind();
    void showForm();

    Units m_units;
    ScheduleSource m_schedule;
    std::vector<PlantUse> m_zoneUses;
    std::map<PlantUse, double> m_annualRates;
    std::optional<double> m_estimateSqft;
    InjectorKind m_kind = InjectorKind::differentialPressure;
    FertilizerForm m_form = FertilizerForm::waterSoluble;
    SegmentedButton* m_kindChips;
    QLabel* m_kindHint;
    OutlinedField* m_brand;
    OutlinedField* m_name;
    OutlinedField* m_tank;
    OutlinedField* m_ratio;
    OutlinedField* m_flow;
    DilutionRatioGuidance* m_guidance;
    FlowRateCalculator* m_flowCalculator;
    DoseRateOverride* m_doseOverride;
    NitrogenCheckPanel* m_nitrogenCheck;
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
    QPushButton* m_markRefilled;
    bool m_markRefilledAvailable = false;
};

} // namespace vd
