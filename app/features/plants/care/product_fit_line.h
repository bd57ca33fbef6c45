#pragma once

#include "data/services/fertilizer/public/feeding_archetype.h"
#include "data/services/fertilizer/public/fert_season_summary.h"
#include "shared/providers/consumer_ref.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class QLabel;

namespace vd {

// Which of the user's saved products suit the current stage now, and which to avoid; follows
// the product list. Empty and hidden when none of them fits or conflicts.
class ProductFitLine : public QWidget {
    Q_OBJECT
public:
    ProductFitLine(FeedingEmphasis emphasis, ProviderContainer* container = nullptr,
                   QWidget* parent = nullptr);

    struct Lists {
        QStringList fits;
        QStringList conflicts;
    };
    // "Name (10-10-10)" of each product that fits, and of each that conflicts, in list order.
    static Lists fitLists(FeedingEmphasis emphasis, const std::vector<FertilizerProduct>& products);

private:
    void show(const std::vector<FertilizerProduct>& products);

    FeedingEmphasis m_emphasis;
    ConsumerRef m_ref;
    QWidget* m_fitsRow;
    QWidget* m_conflictsRow;
    QLabel* m_fits;
    QLabel* m_conflicts;
};

} // namespace vd
