#pragma once

#include "data/enums.h"

#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace vd {

class OutlinedField;
class SegmentedButton;

// Under the zone editor's flow field: a fold-out estimate of the system's flow from its hardware
// (emitters, feet of soaker hose or sprinkler heads) that it writes into the flow field. The
// hardware stays in US units for every user; the value is converted when applied.
class FlowRateCalculator : public QWidget {
    Q_OBJECT
public:
    FlowRateCalculator(Units units, QWidget* parent = nullptr);

    // The editor's chosen system; a type without hardware shows a note instead.
    void setSystem(std::optional<IrrigationType> type);
    bool isExpanded() const { return m_expanded; }
    std::optional<double> estimateGph() const;

Q_SIGNALS:
    // "Use this value": the flow field's text in the user's units.
    void applied(const QString& flowFieldText);

private:
    void show();

    Units m_units;
    std::optional<IrrigationType> m_type;
    bool m_expanded = false;
    double m_perEmitterGph = 1.0;
    double m_perHeadGpm = 2.0;
    QLabel* m_pickNote;
    QPushButton* m_toggle;
    QWidget* m_panel;
    OutlinedField* m_count;
    QWidget* m_emitterRow;
    SegmentedButton* m_emitterChips;
    QWidget* m_headRow;
    SegmentedButton* m_headChips;
    QLabel* m_soakerNote;
    QLabel* m_estimate;
    QLabel* m_metricNote;
    QPushButton* m_use;
};

} // namespace vd
