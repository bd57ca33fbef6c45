#pragma once

#include <QWidget>

namespace vd {

// "About these dates & numbers": where the planting windows and days to maturity come from, in a
// dialog opened from a small link.
class AboutPlantingDatesLink : public QWidget {
    Q_OBJECT
public:
    explicit AboutPlantingDatesLink(QWidget* parent = nullptr);
    static void showExplanation(QWidget* parent);
};

} // namespace vd
