#pragma once

#include "data/services/apiary/public/feed_rollup.h"
#include "shared/providers/consumer_ref.h"

#include <QFrame>
#include <optional>
#include <vector>

class QLabel;

namespace vd {

class FeedRollupSummary;

// The hive page's feeding card: what to feed now and why, this winter's feedings and the way to
// the feeding history.
class HiveFeedingCard : public QFrame {
    Q_OBJECT
public:
    HiveFeedingCard(QString hiveId, QWidget* parent, ProviderContainer* container = nullptr);

private:
    void showWinter();

    QString m_hiveId;
    ConsumerRef m_ref;
    std::optional<double> m_latitude;
    std::optional<std::vector<WinterFeed>> m_history;
    QLabel* m_headline = nullptr;
    QLabel* m_reasons = nullptr;
    QLabel* m_winter = nullptr;
    FeedRollupSummary* m_summary = nullptr;
};

} // namespace vd
