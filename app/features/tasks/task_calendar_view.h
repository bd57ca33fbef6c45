#pragma once

#include "data/services/tasks/public/tasks_api.h"
#include "shared/calendar/calendar_pages.h"
#include "shared/providers/async_value.h"

#include <QDate>
#include <QMap>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QStackedWidget;

namespace vd {

class CalendarView;
class ProviderContainer;
class ProviderSubscription;
class ReminderListModel;
class TaskListView;
class TileExtrasFeeder;

// The calendar mode of the Tasks screen: the open reminders of every place as coloured dots on
// their days (2020–2035), and the tiles of the selected day below. It reads the days on the page
// (counted by kind) and the selected day's first reminders (more as its list scrolls), never the
// whole list.
class TaskCalendarView : public QWidget {
    Q_OBJECT
public:
    explicit TaskCalendarView(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~TaskCalendarView() override;

    static const QDate kFirstDay;
    static const QDate kLastDay;
    // The selected day's tiles read at first; scrolled near the last read, twice as many.
    static constexpr int kDayFirstRows = 24;

    CalendarView* calendar() const { return m_calendar; }
    ReminderListModel* dayModel() const { return m_dayModel; }
    TaskListView* dayList() const { return m_dayList; }
    QLabel* dayHeader() const { return m_header; }
    QDate selectedDay() const { return m_selected; }
    // The days of the page read, with their reminders counted by kind (days with none left out).
    const QMap<QDate, CalendarDayKinds>& dayMap() const { return m_days; }
    // Whether the page's days and the selected day's tiles have been read.
    bool isRead() const { return m_daysRead && m_rowsDay == m_selected; }

    // What a click on a day does (also the keyboard's moves).
    void selectDay(const QDate& day, const QDate& focused);
    // The dots under a day: the colours of its first four categories, in due order.
    QList<QColor> markersOf(const QDate& day) const;

private:
    void showDays(const AsyncValue<std::vector<CalendarDayKinds>>& value);
    void showDayRows(const AsyncValue<std::vector<Reminder>>& value, const std::pair<QDate, int>& read);
    // Reads further into the selected day once its list is scrolled near the last tile read.
    void readMoreOfDay();
    // Reads the days the page shows when they are not the ones read.
    void followShownDays();
    void listenToDay();
    void showDay();

    ProviderContainer* m_container;
    QDate m_selected;
    QMap<QDate, CalendarDayKinds> m_days;
    std::pair<QDate, QDate> m_shown; // the first and last day read
    bool m_daysRead = false;
    QDate m_rowsDay; // the day the day list's rows are of
    std::vector<Reminder> m_dayRows;
    int m_rowsLimit = -1;                // how many were asked for when they were read
    int m_dayLimit = kDayFirstRows;      // how many of the selected day's tiles to read
    std::pair<QDate, int> m_dayListened; // the day and the number listened to
    QStackedWidget* m_stack;
    QLabel* m_error;
    CalendarView* m_calendar;
    QLabel* m_header;
    QLabel* m_noTasks;
    QStackedWidget* m_dayStack;
    TaskListView* m_dayList;
    ReminderListModel* m_dayModel;
    TileExtrasFeeder* m_extras = nullptr;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    std::unique_ptr<ProviderSubscription> m_daysSubscription;
    std::unique_ptr<ProviderSubscription> m_daySubscription;
};

} // namespace vd
