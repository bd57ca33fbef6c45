#include "shared/charts/multi_line_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace vd {

std::optional<MultiLineScale> multiLineScaleOf(const std::vector<MultiLineSeries>& series) {
    std::optional<MultiLineScale> scale;
    for (const MultiLineSeries& s : series)
        for (const auto& [day, value] : s.points) {
            if (!scale) {
                scale = MultiLineScale{day, day, value, value};
                continue;
            }
            scale->first = std::min(scale->first, day);
            scale->last = std::max(scale->last, day);
            scale->lowest = std::min(scale->lowest, value);
            scale->highest = std::max(scale->highest, value);
        }
    return scale;
}

QPointF multiLinePlace(const std::pair<QDate, double>& point, const MultiLineScale& scale, double width,
                       double height) {
    // Calendar days, so a clock change between two points moves neither.
    const double days = double(std::max<qint64>(0, scale.first.daysTo(scale.last)) + 1);
    double range = scale.highest - scale.lowest;
    if (!std::isfinite(range) || std::abs(range) < 0.001)
        range = 1;
    const double x = double(scale.first.daysTo(point.first)) / days * width;
    const double y = height - (point.second - scale.lowest) / range * height;
    return {std::isfinite(x) ? x : 0.0, std::isfinite(y) ? y : height};
}

MultiLineChart::MultiLineChart(int height, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("multiLineChart"));
    setFixedHeight(height);
    setMinimumWidth(80);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

MultiLineChart::~MultiLineChart() {
    letGo();
}

void MultiLineChart::setData(std::vector<MultiLineSeries> series, MultiLineScale scale) {
    m_series = std::move(series);
    m_scale = scale;
    m_painted.drop();
    letGo();
    drawAhead();
    update();
}

void MultiLineChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    drawAhead();
}

void MultiLineChart::drawAhead() {
    const QSize at = size();
    const qreal ratio = devicePixelRatioF();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (!m_elsewhere || m_series.empty() || at.isEmpty() || !window()->isVisible() ||
        !isVisibleTo(window()) ||
        (m_ahead && m_ahead->size == at && m_ahead->ratio == ratio && m_ahead->rightToLeft == rtl))
        return;
    letGo();
    auto turn = std::make_shared<std::atomic<Turn>>(Turn::waiting);
    m_ahead = Ahead{m_elsewhere([series = m_series, scale = m_scale, at, ratio, rtl, turn] {
                        Turn waiting = Turn::waiting;
                        if (!turn->compare_exchange_strong(waiting, Turn::drawing))
                            return QImage();
                        QImage picture(at * ratio, QImage::Format_ARGB32_Premultiplied);
                        picture.setDevicePixelRatio(ratio);
                        picture.fill(Qt::transparent);
                        paintLines(picture, series, scale, at, rtl);
                        return picture;
                    }),
                    turn, at, ratio, rtl};
}

void MultiLineChart::letGo() {
    if (m_ahead) {
        Turn waiting = Turn::waiting;
        m_ahead->turn->compare_exchange_strong(waiting, Turn::letGo);
    }
    m_ahead.reset();
}

void MultiLineChart::paintEvent(QPaintEvent*) {
    ++m_paints;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (QPixmap* picture = m_painted.redraw(*this, m_paintedRightToLeft != rtl)) {
        m_paintedRightToLeft = rtl;
        QImage drawn;
        Turn waiting = Turn::waiting;
        if (m_ahead && m_ahead->size == size() && m_ahead->ratio == picture->devicePixelRatio() &&
            m_ahead->rightToLeft == rtl && !m_ahead->turn->compare_exchange_strong(waiting, Turn::letGo)) {
            m_ahead->picture.waitForFinished();
            if (m_ahead->picture.resultCount() > 0)
                drawn = m_ahead->picture.result();
        }
        letGo();
        if (!drawn.isNull())
            *picture = QPixmap::fromImage(std::move(drawn));
        else
            paintLines(*picture, m_series, m_scale, size(), rtl);
    }
    m_painted.paintOn(*this);
}

void MultiLineChart::paintLines(QPaintDevice& device, const std::vector<MultiLineSeries>& series,
                                const MultiLineScale& scale, QSizeF size, bool rightToLeft) {
    QPainter p(&device);
    p.setRenderHint(QPainter::Antialiasing);
    // Keep the dots inside the box.
    const double inset = 3;
    const double w = std::max(1.0, size.width() - 2 * inset);
    const double h = std::max(1.0, size.height() - 2 * inset);
    const bool rtl = rightToLeft;
    for (const MultiLineSeries& s : series) {
        if (s.points.empty())
            continue;
        std::vector<QPointF> places;
        for (const auto& point : s.points) {
            QPointF at = multiLinePlace(point, scale, w, h);
            at = QPointF(inset + (rtl ? w - at.x() : at.x()), inset + at.y());
            places.push_back(at);
        }
        // A lone point has no line to stroke (a path of one point draws nothing), only its dot.
        if (places.size() > 1) {
            QPainterPath path;
            path.moveTo(places.front());
            for (std::size_t i = 1; i < places.size(); ++i)
                path.lineTo(places[i]);
            p.setPen(QPen(s.color, 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(s.color);
        for (const QPointF& at : places)
            p.drawEllipse(at, 3, 3);
    }
}

} // namespace vd
