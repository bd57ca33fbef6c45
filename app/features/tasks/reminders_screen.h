#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace vd {

class ProviderContainer;
class RemindersListPage;
class SegmentedButton;
class TaskCalendarView;

// The Tasks screen: the open and finished reminders of every place as a list with "Active" and
// "Done" tabs, or the open ones on a calendar; and the "New task" button. Given a reminder id (a
// tapped notification) it highlights that reminder and, with `autoOpen`, opens its action once.
class RemindersScreen : public QWidget {
    Q_OBJECT
public:
    enum class ViewMode { list, calendar };

    explicit RemindersScreen(std::optional<QString> payload = std::nullopt, bool autoOpen = false,
                             ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    void setViewMode(ViewMode mode);
    ViewMode viewMode() const { return m_mode; }
    void setOldestFirst(bool oldestFirst);
    bool oldestFirst() const { return m_oldestFirst; }

    // The view the user chose: list or calendar, the order, and the list's Active / Done tab.
    struct ViewChoice {
        ViewMode mode = ViewMode::list;
        bool oldestFirst = true;
        int listTab = 0;
    };
    ViewChoice viewChoice() const;
    void setViewChoice(const ViewChoice& choice);

    SegmentedButton* modeSwitch() const { return m_modeSwitch; }
    QToolButton* sortButton() const { return m_sort; }
    QTabBar* tabs() const { return m_tabs; }
    RemindersListPage* activePage() const { return m_activePage; }
    RemindersListPage* donePage() const { return m_donePage; }
    TaskCalendarView* calendarView() const;
    QPushButton* newTaskButton() const { return m_newTask; }
    // Opens the new-task screen (the floating button).
    void openNewTask();

Q_SIGNALS:
    // The user changed the view, the order or the list's tab.
    void viewChoiceChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void deepLink(const QString& reminderId);
    void placeNewTaskButton();
    void showSortButton();

    ProviderContainer* m_container;
    std::optional<QString> m_payload;
    ViewMode m_mode = ViewMode::list;
    bool m_oldestFirst = true;
    SegmentedButton* m_modeSwitch;
    QToolButton* m_sort;
    QStackedWidget* m_modes;
    QWidget* m_listMode;
    QTabBar* m_tabs;
    QStackedWidget* m_lists;
    RemindersListPage* m_activePage;
    RemindersListPage* m_donePage;
    QWidget* m_calendarHolder;
    QPointer<TaskCalendarView> m_calendar;
    QPushButton* m_newTask;
};

} // namespace vd
