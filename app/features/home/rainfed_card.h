#pragma once

#include "data/helpers/units.h"
#include "data/services/dashboard/public/rainfed_plant.h"
#include "features/home/async_card_gate.h"

#include <QPointer>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace vd {

class ProviderContainer;
class ProviderSubscription;
class SectionCard;

// "Plants needing water": the rain-fed plantings behind on water, worst first, for watering by
// hand. Hidden when none is behind. Rows are kept across updates.
class RainfedCard : public AsyncCardGate {
    Q_OBJECT
public:
    explicit RainfedCard(QWidget* parent = nullptr, ProviderContainer* container = nullptr);
    ~RainfedCard() override;

    static QString openingText(int plants);

private:
    bool showPlants(const std::vector<RainfedPlant>& plants);

    struct Row {
        QWidget* widget = nullptr;
        QWidget* divider = nullptr;
        QLabel* label = nullptr;
        QLabel* deficit = nullptr;
    };
    Row makeRow();

    QPointer<ProviderContainer> m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    std::optional<std::vector<RainfedPlant>> m_plants;
    UnitSystem m_units;
    SectionCard* m_frame;
    QLabel* m_opening;
    QWidget* m_rows;
    QVBoxLayout* m_rowColumn;
    std::map<QString, Row> m_rowsById;
};

} // namespace vd
