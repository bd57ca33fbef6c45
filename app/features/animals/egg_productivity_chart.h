#pragma once

#include "data/services/animals/public/egg_productivity_report.h"
#include "shared/animals/egg_productivity_chart.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QFrame>
#include <QRectF>
#include <QWidget>
#include <array>
#include <optional>

namespace vd {

// "Egg productivity": the comparison, this year's total, last year's, the best month and the chart.
class EggProductivityCard : public QFrame {
    Q_OBJECT
public:
    explicit EggProductivityCard(const EggProductivityReport& report, QWidget* parent = nullptr);
};

// A flock's card on a page of its own.
class EggProductivityScreen : public Page {
    Q_OBJECT
public:
    explicit EggProductivityScreen(QString flockId, ProviderContainer* container = nullptr,
                                   QWidget* parent = nullptr);

private:
    ConsumerRef m_ref;
};

} // namespace vd
