#pragma once

#include "data/services/irrigation/public/irrigation_recommendation.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace vd {

class ContextNote;

// One unit's advice: headline, detail, the salinity note, and behind "Show more" why the runs
// are spaced so and what mulch would save. Starts collapsed; a new recommendation keeps the
// block open or closed.
class IrrigationUnitBlock : public QWidget {
    Q_OBJECT
public:
    explicit IrrigationUnitBlock(const IrrigationRecommendation& rec, QWidget* parent = nullptr);
    void setRecommendation(const IrrigationRecommendation& rec);
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

private:
    void showNotes();

    IrrigationRecommendation m_rec;
    bool m_expanded = false;
    QLabel* m_headline;
    QLabel* m_detail;
    ContextNote* m_salinity;
    QPushButton* m_toggle;
    ContextNote* m_cadence;
    ContextNote* m_mulch;
};

} // namespace vd
