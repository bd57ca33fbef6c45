#pragma once

#include "data/services/dashboard/public/fertigation_refill.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace vd {

class ProviderContainer;
class RoundedBox;

// One fertiliser tank due for a refill: its name and urgency, when the refill is (or was) due,
// the suggested dose, the calibration hint and "Log refill".
class FertigationRow : public QWidget {
    Q_OBJECT
public:
    FertigationRow(const FertigationRefill& refill, ProviderContainer* container, QWidget* parent = nullptr);
    void setRefill(const FertigationRefill& refill);
    void setDividerVisible(bool visible);

    // The set-up's name, "<brand> tank" without one, else "Fertilizer injector".
    static QString setupName(const FertigationSetup& setup);
    // "2 d ago", "today", "tomorrow", "in 3 days".
    static QString relativeDate(qint64 days);
    static QString dueLine(const FertigationRecommendation& rec);
    static QString doseLine(const FertigationRefill& refill);

private:
    void logRefill();

    FertigationRefill m_refill;
    QPointer<ProviderContainer> m_container;
    QWidget* m_divider;
    QLabel* m_icon;
    QLabel* m_name;
    RoundedBox* m_chip;
    QLabel* m_chipText;
    QLabel* m_due;
    QLabel* m_dose;
    QWidget* m_hintSlot;
    QWidget* m_hint = nullptr;
    QPushButton* m_log;
};

} // namespace vd
