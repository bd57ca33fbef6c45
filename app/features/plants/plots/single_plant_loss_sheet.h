#pragma once

#include "features/plants/plots/single_plant_loss_steps.h"

#include <QWidget>

class QVBoxLayout;

namespace vd {

// The sheet behind "Log plant loss or removal": how many, what happened, why.
class SinglePlantLossSheet : public QWidget {
    Q_OBJECT
public:
    SinglePlantLossSheet(std::int64_t count, std::optional<std::vector<ArchivedReason>> preset,
                         QWidget* parent = nullptr);

    const SinglePlantLossSteps& steps() const { return m_steps; }

Q_SIGNALS:
    void answered(vd::LossAnswer answer);

private:
    void showStep();
    void showQuantity();
    void showCategory();
    void showReasons();

    SinglePlantLossSteps m_steps;
    QVBoxLayout* m_column;
};

// The title row of a sheet step, with a back arrow when `onBack` is given.
QWidget* sheetStepHeader(const QString& title, QWidget* parent, std::function<void()> onBack);
// The four buttons of "What happened to these plants?".
void addLossCategoryButtons(QVBoxLayout* column, QWidget* parent, std::function<void()> died,
                            std::function<void()> harvested, std::function<void()> madeRoom,
                            std::function<void()> archived);

} // namespace vd
