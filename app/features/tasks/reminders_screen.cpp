#include "features/tasks/reminders_screen.h"

#include "data/services/tasks/public/tasks_api.h"
#include "features/tasks/new_task_screen.h"
#include "features/tasks/reminder_actions.h"
#include "features/tasks/reminders_list_page.h"
#include "features/tasks/task_calendar_view.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/awaiting.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/providers/face_provider.h"
#include "shared/segmented_button.h"
#include "shared/snack_bar.h"
#include "shared/style_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {
constexpr int kFabMargin = spacing::l;
} // namespace

RemindersScreen::RemindersScreen(std::optional<QString> payload, bool autoOpen, ProviderContainer* container,
                                 QWidget* parent)
    : QWidget(parent)
    , m_container(container ? container : ProviderContainer::current())
    , m_payload(std::move(payload)) {
    setObjectName(QStringLiteral("remindersScreen"));
    const auto& texts = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();

    m_modeSwitch = new SegmentedButton(
        {{texts.tasksList(), QStringLiteral("list"), QStringLiteral("tasksModeList")},
         {texts.tasksCalendar(), QStringLiteral("calendar_month"), QStringLiteral("tasksModeCalendar")}},
        this);
    m_sort = new QToolButton(this);
    m_sort->setObjectName(QStringLiteral("tasksSort"));
    m_sort->setAutoRaise(true);
    m_sort->setIconSize(QSize(22, 22));
    m_sort->setFixedSize(40, 40);
    auto* top = new QHBoxLayout;
    // Qt does not mirror a layout's margins: the switch keeps its wider margin at the reading edge.
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    top->setContentsMargins(rtl ? spacing::s : spacing::l, spacing::m, rtl ? spacing::l : spacing::s, 0);
    top->addWidget(m_modeSwitch);
    top->addStretch(1);
    top->addWidget(m_sort);

    m_listMode = new QWidget(this);
    auto* listColumn = new QVBoxLayout(m_listMode);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    m_tabs = new QTabBar(m_listMode);
    m_tabs->setObjectName(QStringLiteral("tasksTabs"));
    m_tabs->addTab(texts.tasksActive());
    m_tabs->addTab(texts.tasksDone());
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    setStyleRole(m_tabs, StyleRole::tabs); // underlined tabs, from the theme
    m_tabs->setFont(typeFont(TypeRole::titleSmall));
    m_lists = new QStackedWidget(m_listMode);
    m_activePage = new RemindersListPage(true, m_payload, m_container, m_lists);
    m_donePage = new RemindersListPage(false, std::nullopt, m_container, m_lists);
    m_lists->addWidget(m_activePage);
    m_lists->addWidget(m_donePage);
    auto* tabsRow = new QHBoxLayout;
    tabsRow->setContentsMargins(spacing::l, spacing::s, spacing::l, 0);
    tabsRow->addWidget(m_tabs);
    listColumn->addLayout(tabsRow);
    listColumn->addWidget(m_lists, 1);

    m_calendarHolder = new QWidget(this);
    (new QVBoxLayout(m_calendarHolder))->setContentsMargins(0, 0, 0, 0);
    m_modes = new QStackedWidget(this);
    m_modes->addWidget(m_listMode);
    m_modes->addWidget(m_calendarHolder);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(m_modes, 1);

    m_newTask = new QPushButton(Icons::icon(QStringLiteral("add"), 22, s.onPrimaryContainer),
                                texts.tasksNewTask(), this);
    m_newTask->setObjectName(QStringLiteral("newTaskButton"));
    m_newTask->setCursor(Qt::PointingHandCursor);
    m_newTask->setIconSize(QSize(22, 22));
    m_newTask->setFont(typeFont(TypeRole::labelLarge));
    setStyleRole(m_newTask, StyleRole::fabTonal);
    m_newTask->adjustSize();
    m_newTask->raise();

    connect(m_modeSwitch, &SegmentedButton::chosen, this, [this](int index) {
        setViewMode(index == 0 ? ViewMode::list : ViewMode::calendar);
        Q_EMIT viewChoiceChanged();
    });
    connect(m_sort, &QToolButton::clicked, this, [this] {
        setOldestFirst(!m_oldestFirst);
        Q_EMIT viewChoiceChanged();
    });
    connect(m_tabs, &QTabBar::currentChanged, m_lists, &QStackedWidget::setCurrentIndex);
    connect(m_tabs, &QTabBar::currentChanged, this, &RemindersScreen::viewChoiceChanged);
    connect(m_newTask, &QPushButton::clicked, this, &RemindersScreen::openNewTask);
    showSortButton();

    if (autoOpen && m_payload) {
        const QString id = *m_payload;
        QTimer::singleShot(0, this, [this, id] { deepLink(id); });
    }
}

TaskCalendarView* RemindersScreen::calendarView() const {
    return m_calendar;
}

RemindersScreen::ViewChoice RemindersScreen::viewChoice() const {
    return {m_mode, m_oldestFirst, m_tabs->currentIndex()};
}

void RemindersScreen::setViewChoice(const ViewChoice& choice) {
    const QSignalBlocker quiet(this);
    setViewMode(choice.mode);
    if (choice.oldestFirst != m_oldestFirst)
        setOldestFirst(choice.oldestFirst);
    m_tabs->setCurrentIndex(choice.listTab);
}

void RemindersScreen::setViewMode(ViewMode mode) {
    if (mode == m_mode)
        return;
    m_mode = mode;
    m_modeSwitch->setCurrent(mode == ViewMode::list ? 0 : 1);
    if (mode == ViewMode::calendar) {
        // A fresh calendar each time: it opens on today in the month grid.
        m_calendar = new TaskCalendarView(m_container, m_calendarHolder);
        m_calendarHolder->layout()->addWidget(m_calendar);
        m_modes->setCurrentWidget(m_calendarHolder);
    } else {
        m_modes->setCurrentWidget(m_listMode);
        if (m_calendar)
            m_calendar->deleteLater();
    }
    m_sort->setVisible(mode == ViewMode::list);
    m_newTask->raise();
}

void RemindersScreen::setOldestFirst(bool oldestFirst) {
    m_oldestFirst = oldestFirst;
    m_activePage->setOldestFirst(oldestFirst);
    m_donePage->setOldestFirst(oldestFirst);
    showSortButton();
}

void RemindersScreen::showSortButton() {
    const auto& texts = AppLocalizations::ofOrTemplate();
    const QString tip = m_oldestFirst ? texts.tasksOldestFirst() : texts.tasksNewestFirst();
    m_sort->setIcon(
        Icons::icon(m_oldestFirst ? QStringLiteral("arrow_downward") : QStringLiteral("arrow_upward"), 22));
    m_sort->setToolTip(tip);
    m_sort->setAccessibleName(tip);
}

void RemindersScreen::openNewTask() {
    pushFullScreen(this, new NewTaskScreen(std::nullopt, m_container));
}

void RemindersScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeNewTaskButton();
}

void RemindersScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange)
        placeNewTaskButton();
    QWidget::changeEvent(event);
}

void RemindersScreen::placeNewTaskButton() {
    m_newTask->adjustSize();
    const int y = height() - m_newTask->height() - kFabMargin;
    const int x =
        layoutDirection() == Qt::RightToLeft ? kFabMargin : width() - m_newTask->width() - kFabMargin;
    m_newTask->move(x, y);
    m_newTask->raise();
}

void RemindersScreen::deepLink(const QString& reminderId) {
    if (!m_container)
        return;
    // The reminder behind a tapped notification, when it is still open and leads to an action.
    whenAnswered(
        this, m_container->read(faceProvider<TasksApi>())->openRoutedReminder(reminderId),
        [this](std::optional<Reminder> reminder) {
            if (reminder)
                handleReminderNotificationTap(QPointer<QWidget>(this), m_container, *reminder);
        },
        [](const Failure& failure) { showSnackBarNow(SnackBarMessenger::root(), readFailedText(failure)); });
}

} // namespace vd
