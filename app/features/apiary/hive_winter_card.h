#pragma once

#include "data/services/apiary/hive_care_api.h"
#include "shared/providers/consumer_ref.h"

#include <QWidget>

class QLabel;

namespace vd {

// The hive page's winter read: the readiness verdict in season (its figure against the target,
// its reasons and notes) and the winter stores line. Takes no room with nothing to say; a failed
// read hides the advice.
class HiveWinterCard : public QWidget {
    Q_OBJECT
public:
    HiveWinterCard(QString hiveId, QWidget* parent, ProviderContainer* container = nullptr);

    void showOutlook(const HiveWinterOutlook& outlook, UnitSystem units);

private:
    void reload();

    QString m_hiveId;
    ConsumerRef m_ref;
    int m_asked = 0;
    UnitSystem m_units{};
    QWidget* m_verdict = nullptr;
    QLabel* m_verdictTitle = nullptr;
    QLabel* m_verdictFigure = nullptr;
    QLabel* m_verdictText = nullptr;
    QWidget* m_stores = nullptr;
    QLabel* m_storesTitle = nullptr;
    QLabel* m_storesDetail = nullptr;
};

} // namespace vd
