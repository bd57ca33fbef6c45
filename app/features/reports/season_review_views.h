#pragma once

#include "data/services/reports/public/season_in_review_data.h"
#include "shared/kept_picture.h"

#include <QColor>
#include <QDate>
#include <QFrame>
#include <QRectF>
#include <array>
#include <vector>

class QVBoxLayout;

namespace vd {

// The season arc's twelve monthly counts: the spans in the ground some day of each month of the
// year (started before the next month begins, not ended before its first day), on the property's
// calendar.
std::array<int, 12> seasonArcCounts(const std::vector<SeasonSpan>& spans, int year);

// The activity grid's first day: the Monday on or before 1 January.
QDate heatmapFirstDay(int year);
// The busiest day's count, 1 without entries.
int heatmapMaxPerDay(const QMap<QString, int>& entriesByDay);
// A day's alpha: none (0) without entries, else 64 + its share of the busiest day × 191,
// rounded, within 0 … 255.
int heatmapAlpha(int count, int maxPerDay);

struct HeatmapCell {
    QRectF rect;
    QDate day;
    int count = 0;
    int alpha = 0; // 0: the empty colour
};
// 53 week columns of 7 days, Monday on top, each `cell` square at a pitch of cell + gap; column
// 0 at the left (right to left: at the right of `width`).
std::vector<HeatmapCell> heatmapCells(const QMap<QString, int>& entriesByDay, int maxPerDay,
                                      const QDate& firstDay, double cell, double gap,
                                      bool rightToLeft = false, double width = 0);

// A rounded badge: the value over its label, both in one colour, on a tint of it.
class SeasonStatPill : public QFrame {
    Q_OBJECT
public:
    SeasonStatPill(const QString& label, const QString& value, const QColor& color,
                   QWidget* parent = nullptr);
    QString label() const { return m_label; }
    QString value() const { return m_value; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_label;
    QString m_value;
    QColor m_color;
    // The pill as last painted, for the paints after the first at the same size.
    KeptPicture m_painted;
};

// Twelve bars of the plantings in the ground each month, the months' initials under them.
class SeasonArcChart : public QWidget {
    Q_OBJECT
public:
    SeasonArcChart(const std::vector<SeasonSpan>& spans, int year, QWidget* parent = nullptr);
    const std::array<int, 12>& counts() const { return m_counts; }
    // No month with a planting: the chart takes no room.
    bool isEmpty() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::array<int, 12> m_counts{};
    QStringList m_initials;
    // The bars as last painted and the colours and direction they were painted in.
    KeptPicture m_painted;
    std::array<QRgb, 2> m_paintedColors{};
    bool m_paintedRightToLeft = false;
};

// The journal's days of the year as a grid of weeks, each day shaded by its entries.
class ActivityHeatmap : public QWidget {
    Q_OBJECT
public:
    ActivityHeatmap(QMap<QString, int> entriesByDay, int year, QWidget* parent = nullptr);
    QDate firstDay() const { return m_first; }
    int maxPerDay() const { return m_max; }
    // The cells as painted at the current width.
    std::vector<HeatmapCell> cells() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMap<QString, int> m_entries;
    QDate m_first;
    int m_max;
};

// A section of the review: an icon and an upper-case title over the body; with a tap action the
// whole card opens a report and a small arrow says so.
class SeasonDomainCard : public QFrame {
    Q_OBJECT
public:
    SeasonDomainCard(const QString& icon, const QString& title, bool tappable, QWidget* parent = nullptr);
    QVBoxLayout* body() const { return m_body; }
    QString title() const { return m_title; }
    bool isTappable() const { return m_tappable; }
    bool hasArrow() const;
    void tap();

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_title;
    bool m_tappable;
    QVBoxLayout* m_body;
};

} // namespace vd
