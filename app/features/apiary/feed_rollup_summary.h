#pragma once

#include "data/helpers/units.h"
#include "data/services/apiary/public/feed_rollup.h"
#include "shared/providers/consumer_ref.h"

#include <QWidget>

class QLabel;

namespace vd {

// One roll-up of feedings: the sugar-equivalent, the amounts by kind and the feedings that could
// not be counted, in the profile's units.
class FeedRollupSummary : public QWidget {
    Q_OBJECT
public:
    FeedRollupSummary(const FeedRollup& rollup, QString emptyText, QWidget* parent,
                      ProviderContainer* container = nullptr);

    void setRollup(const FeedRollup& rollup);

    // "1:1 syrup (light) 2.3 gal  ·  Fondant / sugar brick 10 lb"; empty without counted kinds.
    static QString breakdown(const FeedRollup& rollup, UnitSystem units);

private:
    void refresh();

    ConsumerRef m_ref;
    FeedRollup m_rollup;
    QString m_emptyText;
    UnitSystem m_units{};
    QLabel* m_empty = nullptr;
    QWidget* m_sugarRow = nullptr;
    QLabel* m_sugar = nullptr;
    QLabel* m_approximate = nullptr;
    QLabel* m_breakdown = nullptr;
    QLabel* m_untyped = nullptr;
};

// "1:1 syrup (light)", "Fondant / sugar brick", …
QString feedKindLabel(FeedType type);

} // namespace vd
