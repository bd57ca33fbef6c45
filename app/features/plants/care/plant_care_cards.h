#pragma once

#include "data/services/fertilizer/plant_care_queries.h"
#include "shared/providers/consumer_ref.h"

#include <QWidget>

class QVBoxLayout;

namespace vd {

// The care cards of the plant detail screen for one planting, chosen once its crop is known:
// the mushroom card for mushrooms; the fertiliser card unless the planting is soilless itself; the
// hydroponic card when it or its plot is soilless; the disease card (not for mushrooms), and the
// biologicals and nutrition cards when their catalogues know the crop.
class PlantCareCards : public QWidget {
    Q_OBJECT
public:
    PlantCareCards(QString plantingId, ProviderContainer& container, QWidget* parent = nullptr);

private:
    void showCards(const PlantingCropContext& context);
    void buildCards(const PlantingCropContext& context, bool hydro);

    QString m_plantingId;
    ConsumerRef m_ref;
    QVBoxLayout* m_column;
    bool m_built = false;
};

} // namespace vd
