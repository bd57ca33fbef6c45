#pragma once

#include "data/enums.h"
#include "data/services/advisories/public/fert_target.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>
#include <optional>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace vd {

class ProviderContainer;

// "Choose what you fertilized": the property's plots and the plantings that sit in no plot, each
// a tick box, plus the given targets that are not among them (still ticked); "Done · N" hands back
// the ticked ones in list order.
class FertilizerTargetPicker : public QWidget {
    Q_OBJECT
public:
    FertilizerTargetPicker(std::vector<FertTarget> current, std::vector<FertTarget> choices, Units units,
                           QWidget* parent = nullptr);

    static QString keyOf(const FertTarget& target);
    // The offered list: the choices, then each current target whose key is not among them.
    static std::vector<FertTarget> mergedChoices(const std::vector<FertTarget>& choices,
                                                 const std::vector<FertTarget>& current);
    std::vector<FertTarget> picked() const;

Q_SIGNALS:
    void done();

private:
    void updateDone();

    std::vector<FertTarget> m_choices;
    QSet<QString> m_picked;
    QPushButton* m_done;
};

// None when the picker was dismissed.
QCoro::Task<std::optional<std::vector<FertTarget>>>
pickFertilizerTargets(QWidget* parent, ProviderContainer* container, std::vector<FertTarget> current);

} // namespace vd
