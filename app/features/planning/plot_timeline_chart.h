#pragma once

#include "data/services/planning/public/plot_timeline_tracks.h"

#include <QColor>
#include <QDate>
#include <QFontMetricsF>
#include <QRectF>
#include <QWidget>
#include <optional>
#include <vector>

namespace vd {

// The ruler and one row per plot of the plot timeline, painted: each row's label column and its
// track (reserved bar, hatch of unknown timing, overdue pill, occupied bar with its date, open
// pill). Geometry is computed on resize and read back by tests; right to left mirrors it.
class PlotTimelineChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLabelColumn = 84;
    static constexpr int kTrackLeft = 92;
    static constexpr int kBarHeight = 20;
    static constexpr int kRowHeight = 40;
    static constexpr int kRowGap = 8;
    static constexpr int kStrip = 16;

    explicit PlotTimelineChart(QWidget* parent = nullptr);

    void setBoard(const PlotTimelineBoard& board, const QDate& today);
    // The tooltip of the heat icon (also the legend's).
    static QString heatText();
    // The bars' colours in the light or dark scheme (also the legend's).
    static QColor occupiedColor(bool dark);
    static QColor onOccupiedColor(bool dark);
    static QColor reservedColor(bool dark);
    static QColor onReservedColor(bool dark);

    // The left edge, or `width` less the text's width when the text would run past the right edge.
    static qreal clampedTickLeft(const QFontMetricsF& metrics, const QString& text, qreal width, qreal left);

    int rowCount() const { return int(m_rows.size()); }
    QString plotId(int row) const { return m_rows.at(std::size_t(row)).id; }
    // The row under a point in widget coordinates, -1 over the ruler or a gap.
    int rowAt(const QPoint& pos) const;
    const PlotTrack& track(int row) const { return m_rows.at(std::size_t(row)).track; }
    // In widget coordinates (mirrored right to left).
    QRectF trackRect(int row) const;
    QRectF barRect(int row) const;
    // The occupied bar's date label; empty for the other tracks.
    QRectF barLabelRect(int row) const;
    QString barLabel(int row) const { return m_rows.at(std::size_t(row)).label; }
    // The muted line under the plot's name: the crops its bar stands for.
    QString cropsLabel(int row) const { return m_rows.at(std::size_t(row)).crops; }
    std::vector<QRectF> monthLabelRects() const;
    std::optional<QRectF> frostLabelRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A click on a plot's row, name or track.
    void plotActivated(const QString& plotId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Row {
        QString id;
        QString name;
        QString crops;
        PlotTrack track;
        QString label;   // the pill's or the date label's text
        QRectF nameRect; // left to right; mirrored when painted
        QRectF cropsRect;
        QRectF track_;
        QRectF bar;
        QRectF labelRect;
        QRectF heatRect;
    };
    struct Tick {
        QString text;
        QRectF rect;
    };

    void relayout();
    // Lays out again when the width changed since the last layout (a hidden widget gets no resize event).
    void ensureLayout() const;
    QRectF shown(const QRectF& r) const;
    int rulerHeight() const;
    void paintHatch(QPainter& p, const QRectF& r) const;
    // The overdue and open pills: a fully rounded fill with the label centred.
    void paintPill(QPainter& p, const QRectF& r, const QColor& fill, const QColor& text,
                   const QString& label) const;

    std::vector<Row> m_rows;
    QDate m_today;
    QString m_header;
    std::vector<Tick> m_months;
    std::optional<Tick> m_frost;
    std::optional<double> m_frostFraction;
    std::vector<std::pair<QDate, double>> m_monthFractions;
    int m_laidOutWidth = -1;
    int m_pressedRow = -1;
};

} // namespace vd
