#pragma once

#include "data/services/animals/public/poultry_api.h"
#include "shared/providers/consumer_ref.h"
#include "shared/providers/providers.h"

#include <QFrame>

class QVBoxLayout;

namespace vd {

// A flock's incubating and lockdown batches, oldest set first.
extern const Family<StreamProvider<std::vector<IncubationBatch>>, QString> openIncubationBatchesProvider;

// The flock page's incubation tracker: the batches in the incubator with their hatch day; a tap
// edits one, the add action logs a new batch for the flock.
class IncubationTrackerCard : public QFrame {
    Q_OBJECT
public:
    IncubationTrackerCard(QString flockId, ProviderContainer* container, QWidget* parent = nullptr);

private:
    void showBatches(const AsyncValue<std::vector<IncubationBatch>>& batches);
    void open(std::optional<IncubationBatch> batch);

    QString m_flockId;
    ConsumerRef m_ref;
    QVBoxLayout* m_lines;
};

} // namespace vd
