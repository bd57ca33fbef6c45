#pragma once

// A calendar with month, two-week and week grids, paging between periods and a format switch.
// The owner decides: a click reports daySelected and the owner sets the selected and focused
// days; the format switch reports formatChanged and the owner sets the format. Paging moves the
// page itself and reports pageChanged. Usage:
//
//     auto* calendar = new CalendarView(QDate(2020, 1, 1), QDate(2035, 12, 31), this);
//     calendar->setFormatLabels({tr("Month"), tr("2 weeks"), tr("Week")});
//     calendar->setMarkers([this](const QDate& day) { return colorsOf(day); });
//     connect(calendar, &CalendarView::daySelected, this, [=](QDate day, QDate) {
//         calendar->setSelectedDay(day); calendar->setFocusedDay(day); });

#include "shared/calendar/calendar_grid.h"
#include "shared/calendar/calendar_pages.h"

#include <QDate>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;
class QToolButton;

namespace vd {

class SegmentedButton;

class CalendarView : public QWidget {
    Q_OBJECT
public:
    CalendarView(const QDate& firstDay, const QDate& lastDay, QWidget* parent = nullptr);

    // Labels of the month, two-week and week formats, in that order.
    void setFormatLabels(const QStringList& labels);
    void setFormat(CalendarFormat format);
    CalendarFormat format() const { return m_format; }
    // The day a week starts on (the user's "Week starts on"); the locale's while none is set.
    void setFirstDayOfWeek(std::optional<Qt::DayOfWeek> day);
    void setFocusedDay(const QDate& day);
    QDate focusedDay() const { return m_focused; }
    void setSelectedDay(const QDate& day);
    QDate selectedDay() const { return m_selected; }
    void setToday(const QDate& day);
    void setMarkers(CalendarGrid::MarkerSource markers);
    // Repaints the markers after the data behind them changed.
    void refreshMarkers();

    CalendarGrid* grid() const { return m_grid; }
    QToolButton* previousButton() const { return m_previous; }
    QToolButton* nextButton() const { return m_next; }
    SegmentedButton* formatSwitch() const { return m_formats; }
    QString title() const;

Q_SIGNALS:
    void daySelected(const QDate& selected, const QDate& focused);
    void formatChanged(CalendarFormat format);
    void pageChanged(const QDate& focused);

protected:
    void changeEvent(QEvent* event) override;

private:
    void step(int direction);
    void showPage();
    void applyIcons();
    Qt::DayOfWeek firstDayOfWeek() const;

    QDate m_first, m_last, m_focused, m_selected;
    CalendarFormat m_format = CalendarFormat::month;
    std::optional<Qt::DayOfWeek> m_firstDay;
    QToolButton* m_previous;
    QToolButton* m_next;
    QLabel* m_title;
    SegmentedButton* m_formats;
    CalendarGrid* m_grid;
};

} // namespace vd
