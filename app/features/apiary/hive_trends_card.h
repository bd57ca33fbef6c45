#pragma once

#include "data/services/apiary/public/hive_trends.h"
#include "shared/providers/consumer_ref.h"

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace vd {

// The last item of the hive page's health section: the latest dozen inspections at a glance (mite
// bars, brood and temperament cells, the frames lines) with each metric's latest value, and the
// way to every metric.
class HiveTrendsCard : public QFrame {
    Q_OBJECT
public:
    static constexpr int kInspections = 12;

    HiveTrendsCard(QString hiveId, QWidget* parent, ProviderContainer* container = nullptr);

    // The latest mite count's text: the count, its sample ("9 in 300 bees") or that it is raw, and
    // " (high)" when it reaches the threshold as the hive's alerts compare it.
    static QString latestMites(const HiveTrends& trends);

private:
    void showTrends(const AsyncValue<HiveTrends>& trends);
    void addRow(const QString& label, QWidget* chart, const QString& latest);

    QString m_hiveId;
    ConsumerRef m_ref;
    QLabel* m_count = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_rows = nullptr;
};

} // namespace vd
