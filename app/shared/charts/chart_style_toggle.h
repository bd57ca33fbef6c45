#pragma once

// A compact two-segment switch, bars or a line, without labels; every switchable chart on
// screen follows it. Usage: header->addWidget(new ChartStyleToggle(this));

#include "shared/charts/chart_style.h"
#include "shared/providers/consumer_ref.h"

#include <QWidget>

class QToolButton;

namespace vd {

class ChartStyleToggle : public QWidget {
    Q_OBJECT
public:
    explicit ChartStyleToggle(QWidget* parent = nullptr, ProviderContainer* container = nullptr);
    QToolButton* barButton() const { return m_bar; }
    QToolButton* lineButton() const { return m_line; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void chooseStyle(ChartStyle style);
    void showStyle(ChartStyle style);

    ConsumerRef m_ref;
    QToolButton* m_bar = nullptr;
    QToolButton* m_line = nullptr;
};

} // namespace vd
