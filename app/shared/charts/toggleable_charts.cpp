#include "shared/charts/toggleable_charts.h"

#include "shared/charts/bar_strip_chart.h"
#include "shared/charts/sparkline_chart.h"

#include <QPainter>
#include <QStackedLayout>

namespace vd {

namespace {
// The plain chart's bars: all in the primary colour.
class PlainBars : public QWidget {
public:
    PlainBars(RealSeries series, QWidget* parent)
        : QWidget(parent)
        , m_series(std::move(series)) {
        setObjectName(QStringLiteral("plainBars"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        BarStripChart::paintPlain(p, QRectF(rect()), m_series, ToggleablePlainChart::barMaximum(m_series),
                                  activeColorScheme().primary);
    }

private:
    RealSeries m_series;
};
} // namespace

ToggleableChart::ToggleableChart(int height, QWidget* parent, ProviderContainer* container)
    : QWidget(parent)
    , m_ref(container) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pages = new QStackedLayout(this);
    m_pages->setContentsMargins(0, 0, 0, 0);
}

void ToggleableChart::setPages(QWidget* bars, QWidget* line) {
    m_pages->addWidget(bars);
    m_pages->addWidget(line);
    showStyle(ChartStyle::bar);
    m_ref.listen(chartStyleProvider, [this](const ChartStyle& s) { showStyle(s); });
}

void ToggleableChart::showStyle(ChartStyle style) {
    m_style = style;
    m_pages->setCurrentIndex(style == ChartStyle::line ? 1 : 0);
}

ToggleableSeverityChart::ToggleableSeverityChart(IntSeries series, ValueColor color, int height, int maxValue,
                                                 QWidget* parent, ProviderContainer* container)
    : ToggleableChart(height, parent, container) {
    setObjectName(QStringLiteral("toggleableSeverityChart"));
    int last = 0;
    for (auto it = series.rbegin(); it != series.rend(); ++it)
        if (*it) {
            last = **it;
            break;
        }
    m_line = new SparklineChart(toReal(series), height, color ? color(last) : QColor(), this);
    m_bars = new BarStripChart(std::move(series), std::move(color), height, maxValue, this);
    setPages(m_bars, m_line);
}

double ToggleablePlainChart::barMaximum(const RealSeries& series) {
    double m = 0;
    bool any = false;
    for (const auto& v : series)
        if (v) {
            m = any ? std::max(m, *v) : *v;
            any = true;
        }
    return any && m > 0 ? m : 1.0;
}

ToggleablePlainChart::ToggleablePlainChart(RealSeries series, QWidget* parent, ProviderContainer* container)
    : ToggleableChart(kHeight, parent, container) {
    setObjectName(QStringLiteral("toggleablePlainChart"));
    auto* line = new SparklineChart(series, kHeight, {}, this);
    auto* bars = new PlainBars(std::move(series), this);
    setPages(bars, line);
}

} // namespace vd
