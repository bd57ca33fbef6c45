#pragma once

#include "data/services/tasks/public/tasks_api.h"
#include "shared/providers/async_value.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace vd {

struct Failure;
class ProviderContainer;
class ProviderSubscription;
class ReminderListModel;
class TaskListView;
class TileExtrasFeeder;

// One list of the Tasks screen: the open reminders ("Active", with the overdue header and the
// highlighted reminder of a tapped notification) or the recently finished ones ("Done"). The open
// list is read in windows along its order (the next as the user scrolls), counted by aggregate
// reads, and a write reads again only the windows that held or now hold the reminders it wrote.
class RemindersListPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHighlightMs = 4000;
    // A longer open list shows this many whole tiles first (more than a tall window shows; a view
    // measures each before it paints one) and reads the rest after painting.
    static constexpr int kFirstTiles = 20;
    // An open list is read this many rows at a time, more as the user scrolls towards its end.
    static constexpr int kPageRows = 200;

    RemindersListPage(bool active, std::optional<QString> highlightId, ProviderContainer* container = nullptr,
                      QWidget* parent = nullptr);
    ~RemindersListPage() override;

    void setOldestFirst(bool oldestFirst);
    bool isActiveList() const { return m_active; }

    ReminderListModel* model() const { return m_model; }
    TaskListView* view() const { return m_view; }
    QLabel* overdueLabel() const { return m_overdueCount; }
    QPushButton* dismissAllButton() const { return m_dismissAll; }
    // The overdue reminders among those read, as of the last update, in provider order.
    std::vector<Reminder> overdueShown() const;
    const std::optional<QString>& highlightId() const { return m_highlightId; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void placeOverdueHeader();
    // A stretch of the open list read at once: the rows after the window before it up to the key
    // of its own last row as read (none: to the end of the list).
    struct Window {
        std::vector<Reminder> reminders;
        std::vector<ReminderListKey> keys;
        std::optional<ReminderListKey> upTo;
    };

    void showReminders(const AsyncValue<std::vector<Reminder>>& value);
    // The open list's windows: read from the start again (another order), the next one asked, or
    // the ones a write touched; one read at a time, the next chosen when it lands.
    void readFromStart();
    void readNext();
    void readNextWindow(int limit);
    void rereadTouched();
    void landWindows(quint64 generation, OpenReminderWindowsRead read, bool appended);
    void windowsFailed(quint64 generation, const Failure& failure);
    void heardChange(const std::optional<QStringList>& ids);
    void showWindows();
    std::vector<ReminderWindowSpan> spans() const;
    // The windows again, cut from the rows read in the order now shown.
    void recutWindows(std::vector<Reminder> rows, std::vector<ReminderListKey> keys, bool toEnd);
    int rowsRead() const;
    bool readToEnd() const;
    void readFurtherIfNeeded();
    bool readUpToHighlight();
    bool isReadWhole() const;
    void showList(std::vector<Reminder> shown);
    void updateOverdue();
    void showEmpty();
    void showOverdueCount();
    void readFirstTiles();
    void readFirstWindowOncePainted();
    static constexpr int kFirstWindowLatestMs = 200;
    // "Dismiss all overdue": every overdue reminder, read again when the list is read only in part.
    void askToDismissOverdue();
    void listenToList();
    void askFor(int rows);
    void scrollToHighlight();
    void openMenu(const QModelIndex& index, const QPoint& globalPosition);

    bool m_active;
    bool m_oldestFirst = true;
    bool m_scrolled = false;
    bool m_outlined = false; // the model holds the first tiles only until the first page comes
    bool m_highlightSought = false;
    int m_limit = kPageRows; // rows of the open list asked for
    std::vector<Window> m_windows;
    bool m_reading = false;     // a read of the windows is under way
    bool m_restart = false;     // the windows are to be read from the start
    bool m_recount = false;     // the counts are to be read again
    bool m_counted = false;     // the counts the first tiles brought still hold for the first window
    bool m_rereadAll = false;   // a write that names no rows: every window is read again
    QSet<QString> m_changedIds; // reminders written since the windows were read
    quint64 m_generation = 0;   // reads begun before the last restart land unheard
    int m_total = 0;            // open reminders in all at the last read
    std::optional<QString> m_highlightId;
    ProviderContainer* m_container;
    // The model holds the one copy of the list, in the order shown; the overdue ones are counted
    // as of `m_overdueAsOf` and listed only when asked for.
    int m_overdueTotal = 0;
    QDateTime m_overdueAsOf;

    QStackedWidget* m_stack;
    QLabel* m_error;
    QWidget* m_empty = nullptr; // made when first shown
    QWidget* m_content;
    QWidget* m_overdueHeader;
    QLabel* m_overdueCount;
    QPushButton* m_dismissAll;
    TaskListView* m_view;
    ReminderListModel* m_model;
    TileExtrasFeeder* m_extras = nullptr;
    QTimer* m_minuteTimer;
    QPointer<QTimer> m_highlightTimer;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    QMetaObject::Connection m_changes;
};

} // namespace vd
