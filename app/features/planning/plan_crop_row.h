#pragma once

#include "data/services/planning/public/season_plan.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QLabel;
class QToolButton;

namespace vd {

class FlowLayout;

// One crop of the what-to-grow list: its tick, the staple pin, "Varieties", and once ticked the
// chosen varieties as chips (or the line that says one planting).
class PlanCropRow : public QWidget {
    Q_OBJECT
public:
    PlanCropRow(const QString& cropId, const QString& title, QWidget* parent = nullptr);

    const QString& cropId() const { return m_cropId; }
    void setState(bool checked, const std::vector<VarietySelection>& selections, bool staple);
    bool isChecked() const;

Q_SIGNALS:
    void changed(bool checked);
    void toggleStaple();
    void editVarieties();
    void removeVariety(const VarietySelection& selection);

private:
    QString m_cropId;
    QCheckBox* m_check;
    QToolButton* m_pin;
    QWidget* m_details;
    QLabel* m_onePlanting;
    QWidget* m_chips;
    FlowLayout* m_chipLayout;
    std::vector<VarietySelection> m_shown;
    bool m_staple = false;
};

} // namespace vd
