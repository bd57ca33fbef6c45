#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>
#include <vector>

namespace vd {

// The painted day cells of CalendarView: a row of weekday names over whole weeks. Today has a
// filled circle in the primary container colour, the selected day one in the primary colour;
// under the number up to four coloured dots mark what the day holds. Days outside the allowed
// range are greyed and cannot be chosen; in a month grid the neighbours' days are drawn lighter.
class CalendarGrid : public QWidget {
    Q_OBJECT
public:
    using MarkerSource = std::function<QList<QColor>(const QDate& day)>;

    static constexpr int kWeekdayRowHeight = 28;
    static constexpr int kRowHeight = 48;
    static constexpr int kMaxMarkers = 4;

    explicit CalendarGrid(QWidget* parent = nullptr);

    // The days shown, whole weeks; `month` (1–12) greys the days of other months, 0 none.
    void setDays(std::vector<QDate> days, int month);
    void setRange(const QDate& first, const QDate& last);
    void setSelectedDay(const QDate& day);
    void setToday(const QDate& day);
    void setMarkers(MarkerSource markers);
    void setFirstDayOfWeek(Qt::DayOfWeek day);

    const std::vector<QDate>& days() const { return m_days; }
    // The cell of a shown day (widget coordinates), empty when it is not shown.
    QRect cellRect(const QDate& day) const;
    // The shown day under the point; invalid for none or a day outside the range.
    QDate dayAt(const QPoint& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void dayClicked(const QDate& day);
    // Arrow keys: move the selection by this many days.
    void moveSelection(int days);
    // Page Up / Page Down.
    void stepPage(int direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int rows() const { return int(m_days.size() + 6) / 7; }
    QRect cellAt(int index) const;
    bool inRange(const QDate& day) const;

    std::vector<QDate> m_days;
    int m_month = 0;
    QDate m_first, m_last, m_selected, m_today;
    MarkerSource m_markers;
    Qt::DayOfWeek m_firstDayOfWeek = Qt::Monday;
};

} // namespace vd
