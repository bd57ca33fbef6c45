#pragma once

#include "data/services/tasks/task_reminder_queries.h"
#include "shared/calendar/calendar_pages.h"
#include "shared/providers/async_value.h"

#include <QDate>
#include <QMap>
#include <QWidget>
#include <memory>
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
// their days (2020–2035), and the tiles of the selected day below.
class TaskCalendarView : public QWidget {
    Q_OBJECT
public:
    explicit TaskCalendarView(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~TaskCalendarView() override;

    static const QDate kFirstDay;
    static const QDate kLastDay;

    CalendarView* calendar() const { return m_calendar; }
    ReminderListModel* dayModel() const { return m_dayModel; }
    TaskListView* dayList() const { return m_dayList; }
    QLabel* dayHeader() const { return m_header; }
    QDate selectedDay() const { return m_selected; }
    const QMap<QDate, std::vector<Reminder>>& dayMap() const { return m_days; }

    // What a click on a day does (also the keyboard's moves).
    void selectDay(const QDate& day, const QDate& focused);
    // The dots under a day: the colours of its first four categories, in due order.
    QList<QColor> markersOf(const QDate& day) const;

private:
    void showReminders(const AsyncValue<std::vector<Reminder>>& value);
    void showDay();

    ProviderContainer* m_container;
    QDate m_selected;
    QMap<QDate, std::vector<Reminder>> m_days;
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
};

} // namespace vd
