#pragma once

#include "data/helpers/units.h"
#include "data/services/apiary/public/summer_dearth_readiness.h"
#include "shared/providers/consumer_ref.h"

#include <QFrame>
#include <optional>

class QLabel;

namespace vd {

class InfoDot;

// The hive page's summer read: during the dearth, the hive's stores against the dearth minimum
// with what holds them back. Takes no room outside the dearth; a failed read hides the advice.
class HiveDearthCard : public QFrame {
    Q_OBJECT
public:
    HiveDearthCard(QString hiveId, QWidget* parent, ProviderContainer* container = nullptr);

    void showReadiness(const std::optional<HiveDearthReadiness>& readiness, UnitSystem units);

Q_SIGNALS:
    // Shown or hidden after a read.
    void shownChanged();

private:
    QString m_hiveId;
    ConsumerRef m_ref;
    std::optional<HiveDearthReadiness> m_readiness;
    UnitSystem m_units{};
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    InfoDot* m_info = nullptr;
    QLabel* m_figure = nullptr;
    QLabel* m_text = nullptr;
};

} // namespace vd
