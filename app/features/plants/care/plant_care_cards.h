#pragma once

#include "data/services/fertilizer/public/plant_care_context.h"
#include "shared/providers/consumer_ref.h"

#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace vd {

// The care cards of the plant detail screen for one planting, chosen from its crop and medium
// and chosen again whenever the planting changes them: the mushroom card for mushrooms; the
// fertiliser card unless the planting is soilless itself; the hydroponic card when it or its plot
// is soilless; the disease card (not for mushrooms), and the biologicals and nutrition cards when
// their catalogues know the crop.
class PlantCareCards : public QWidget {
    Q_OBJECT
public:
    PlantCareCards(QString plantingId, ProviderContainer& container, QWidget* parent = nullptr);

private:
    // What decides which cards show; the cards are built again only when it changes.
    struct Choice {
        QString cropId;
        bool mushroom = false;
        bool soilless = false;
        bool hydro = false;
        bool operator==(const Choice&) const = default;
    };
    void showCards(const PlantingCropContext& context);
    void buildCards(const PlantingCropContext& context, bool hydro);

    QString m_plantingId;
    ConsumerRef m_ref;
    QVBoxLayout* m_column;
    std::optional<Choice> m_built;
    bool m_sawPlanting = false;
};

} // namespace vd
