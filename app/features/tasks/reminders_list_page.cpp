#include "features/tasks/reminders_list_page.h"

#include "data/services/tasks/public/tasks_api.h"
#include "features/tasks/load_state_pages.h"
#include "features/tasks/reminder_list_model.h"
#include "features/tasks/reminder_tile_delegate.h"
#include "features/tasks/task_list_view.h"
#include "features/tasks/task_tile_actions.h"
#include "features/tasks/tasks_providers.h"
#include "features/tasks/tile_extras_feeder.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/open_link.h"
#include "shared/progress_ring.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace vd {

namespace {
enum RemindersPage { kRemindersLoading, kRemindersError, kRemindersEmpty, kRemindersContent };
constexpr int kFabRoom = 88;

QWidget* emptyState(bool active, QWidget* parent) {
    const auto& texts = AppLocalizations::ofOrTemplate();
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("tasksEmpty"));
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(
        Icons::label(active ? QStringLiteral("notifications_none") : QStringLiteral("check_circle_outline"),
                     80, activeColorScheme().outline, box),
        0, Qt::AlignHCenter);
    auto* text = new QLabel(active ? texts.tasksEmptyActive() : texts.tasksEmptyDone(), box);
    text->setObjectName(QStringLiteral("tasksEmptyText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setFont(typeFont(TypeRole::bodyLarge));
    setLabelColor(text, activeColorScheme().onSurfaceVariant);
    column->addSpacing(spacing::m);
    column->addWidget(text);
    column->addStretch(2);
    return box;
}
} // namespace

RemindersListPage::RemindersListPage(bool active, std::optional<QString> highlightId,
                                     ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_active(active)
    , m_highlightId(active ? std::move(highlightId) : std::nullopt)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(active ? QStringLiteral("activeTasksPage") : QStringLiteral("doneTasksPage"));
    const ColorScheme& s = activeColorScheme();
    const auto& texts = AppLocalizations::ofOrTemplate();
    m_stack = new QStackedWidget(this);
    auto* loading = new QWidget(m_stack);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_error = new QLabel(m_stack);
    m_error->setObjectName(QStringLiteral("tasksError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);

    m_content = new QWidget(m_stack);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, spacing::s, 0, 0);
    column->setSpacing(spacing::xs);
    m_overdueHeader = new QWidget(m_content);
    auto* header = new QHBoxLayout(m_overdueHeader);
    m_overdueCount = new QLabel(m_overdueHeader);
    m_overdueCount->setObjectName(QStringLiteral("overdueCount"));
    m_overdueCount->setFont(typeFont(TypeRole::titleSmall));
    setLabelColor(m_overdueCount, s.error);
    m_dismissAll = kitButton(ButtonRole::text, texts.tasksDismissAllOverdue(), m_overdueHeader, {},
                             QStringLiteral("dismissAllOverdue"));
    header->addWidget(m_overdueCount, 1);
    header->addWidget(m_dismissAll);
    placeOverdueHeader();
    m_overdueHeader->hide();
    m_view = new TaskListView(m_content);
    m_model = new ReminderListModel(this);
    m_view->setTileModel(m_model);
    m_view->setBottomRoom(kFabRoom);
    column->addWidget(m_overdueHeader);
    column->addWidget(m_view, 1);

    m_stack->addWidget(loading);
    m_stack->addWidget(m_error);
    m_stack->addWidget(new QWidget(m_stack)); // the empty state's place
    m_stack->addWidget(m_content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    connect(m_dismissAll, &QPushButton::clicked, this, &RemindersListPage::askToDismissOverdue);
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { readFurtherIfNeeded(); });
    connect(m_view->tileDelegate(), &ReminderTileDelegate::menuRequested, this, &RemindersListPage::openMenu);
    connect(m_view, &TaskListView::menuKeyPressed, this, &RemindersListPage::openMenu);
    connect(m_view->tileDelegate(), &ReminderTileDelegate::linkActivated, this,
            [this](const QString& link) { openLinkAfterAsking(QPointer<QWidget>(this), link); });
    // Tiles turn overdue as time passes.
    m_minuteTimer = new QTimer(this);
    m_minuteTimer->setInterval(60'000);
    connect(m_minuteTimer, &QTimer::timeout, this, [this] {
        updateOverdue();
        m_view->viewport()->update();
    });
    m_minuteTimer->start();

    if (!m_container)
        return;
    m_extras = new TileExtrasFeeder(m_model, m_container, this);
    readFirstTiles();
}

void RemindersListPage::listenToList() {
    if (!m_active) {
        m_subscriptions.push_back(m_container->listen(
            completedRemindersProvider,
            [this](const AsyncValue<std::vector<Reminder>>& v) { showReminders(v); }, true));
        return;
    }
    if (!m_changes)
        m_changes =
            m_container->read(faceProvider<TasksApi>())->onReminderChanges(this, [this](const auto& ids) {
                heardChange(ids);
            });
    readFromStart();
}

// The first paint of a long open list does the work of the tiles on screen: whole rows for the
// first tiles and two counts (the list's length, the overdue header); the first window follows
// once painted. A short list or one not readable this way takes the window's path at once.
void RemindersListPage::readFirstTiles() {
    if (!m_active) {
        listenToList();
        return;
    }
    // Writes from here on are heard: the counts the first tiles bring serve the first window too.
    m_changes = m_container->read(faceProvider<TasksApi>())->onReminderChanges(this, [this](const auto& ids) {
        heardChange(ids);
    });
    const QDateTime asOf = Clock::now();
    whenAnswered(
        this, m_container->read(faceProvider<TasksApi>())->firstOpenReminders(kFirstTiles, asOf),
        [this, asOf](std::optional<FirstOpenReminders> tiles) {
            if (!tiles || m_model->rowCount() > 0) {
                listenToList();
                return;
            }
            m_overdueAsOf = asOf;
            m_overdueTotal = tiles->overdue;
            m_total = tiles->total;
            m_counted = true;
            m_outlined = true;
            m_model->setFirstReminders(std::move(tiles->first), tiles->total);
            m_model->setHighlightId(m_highlightId);
            showOverdueCount();
            m_stack->setCurrentIndex(kRemindersContent);
            // The tiles shown join the window's next paint rather than asking for one of their own
            // after it (a widget shown asks for its paint by a posted event).
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
            readFirstWindowOncePainted();
        },
        [this](const Failure&) { listenToList(); });
}

// The first window's rows would be laid out before the first tiles are painted: it is asked for
// once they are, at once for a list not on screen, and after a moment for one that never paints.
void RemindersListPage::readFirstWindowOncePainted() {
    auto asked = std::make_shared<bool>(false);
    const auto read = [this, asked] {
        if (!std::exchange(*asked, true))
            listenToList();
    };
    if (!m_view->isVisible()) {
        QTimer::singleShot(0, this, read);
        return;
    }
    connect(
        m_view, &TaskListView::tilesPainted, this, [this, read] { QTimer::singleShot(0, this, read); },
        Qt::SingleShotConnection);
    QTimer::singleShot(kFirstWindowLatestMs, this, read);
}

int RemindersListPage::rowsRead() const {
    int rows = 0;
    for (const auto& w : m_windows)
        rows += int(w.reminders.size());
    return rows;
}

bool RemindersListPage::readToEnd() const {
    return !m_windows.empty() && !m_windows.back().upTo;
}

std::vector<ReminderWindowSpan> RemindersListPage::spans() const {
    std::vector<ReminderWindowSpan> out;
    out.reserve(m_windows.size());
    std::optional<ReminderListKey> after;
    for (const auto& w : m_windows) {
        out.push_back({after, w.upTo});
        after = w.upTo;
    }
    return out;
}

void RemindersListPage::readFromStart() {
    ++m_generation;
    m_restart = true;
    m_reading = false; // an answer still coming lands unheard
    readNext();
}

void RemindersListPage::askFor(int rows) {
    m_limit = std::max(m_limit, rows);
    readNext();
}

void RemindersListPage::heardChange(const std::optional<QStringList>& ids) {
    if (!m_active)
        return;
    if (!ids)
        m_rereadAll = true;
    else
        for (const QString& id : *ids)
            m_changedIds.insert(id);
    m_recount = true;
    readNext();
}

void RemindersListPage::readNext() {
    if (m_reading || !m_container)
        return;
    if (m_restart || m_windows.empty()) {
        // Counts from before a write heard are read again with the first window.
        if (m_recount || m_rereadAll || !m_changedIds.isEmpty())
            m_counted = false;
        m_restart = false;
        m_windows.clear();
        m_rereadAll = false;
        m_recount = false;
        m_changedIds.clear();
        readNextWindow(std::max(m_limit, kPageRows));
        return;
    }
    if (m_rereadAll || m_recount || !m_changedIds.isEmpty()) {
        rereadTouched();
        return;
    }
    if (!readToEnd() && rowsRead() < m_limit)
        readNextWindow(std::max(m_limit - rowsRead(), kPageRows / 2));
}

void RemindersListPage::readNextWindow(int limit) {
    m_reading = true;
    const quint64 generation = m_generation;
    const std::optional<ReminderListKey> after = m_windows.empty() ? std::nullopt : m_windows.back().upTo;
    // A further window leaves the counts as they are: a write since they were read recounts.
    std::optional<QDateTime> countAsOf;
    if (!m_counted && m_windows.empty())
        countAsOf = Clock::now();
    m_counted = false;
    whenAnswered(
        this,
        m_container->read(faceProvider<TasksApi>())
            ->openReminderWindow(after, limit, !m_oldestFirst, countAsOf),
        [this, generation](OpenReminderWindowsRead read) { landWindows(generation, std::move(read), true); },
        [this, generation](const Failure& failure) { windowsFailed(generation, failure); });
}

// The windows that hold a reminder written, or where it stands now, are read again; the others
// keep their rows.
void RemindersListPage::rereadTouched() {
    std::optional<QStringList> changed;
    std::vector<int> held;
    if (!m_rereadAll) {
        changed = QStringList(m_changedIds.cbegin(), m_changedIds.cend());
        for (int i = 0; i < int(m_windows.size()); ++i)
            for (const auto& r : m_windows[std::size_t(i)].reminders)
                if (m_changedIds.contains(r.id)) {
                    held.push_back(i);
                    break;
                }
    }
    m_rereadAll = false;
    m_recount = false;
    m_changedIds.clear();
    m_reading = true;
    const quint64 generation = m_generation;
    whenAnswered(
        this,
        m_container->read(faceProvider<TasksApi>())
            ->rereadOpenWindows(spans(), std::move(changed), std::move(held), !m_oldestFirst, Clock::now()),
        [this, generation](OpenReminderWindowsRead read) { landWindows(generation, std::move(read), false); },
        [this, generation](const Failure& failure) { windowsFailed(generation, failure); });
}

void RemindersListPage::landWindows(quint64 generation, OpenReminderWindowsRead read, bool appended) {
    if (generation != m_generation)
        return;
    m_reading = false;
    for (std::size_t i = 0; i < read.reads.size(); ++i) {
        OpenReminderWindow& got = read.reads[i];
        if (appended) {
            // A window that came short reaches the end: rows added past it later are its own.
            std::optional<ReminderListKey> upTo;
            if (!got.toEnd && !got.keys.empty())
                upTo = got.keys.back();
            m_windows.push_back({std::move(got.reminders), std::move(got.keys), upTo});
            continue;
        }
        const auto at = std::size_t(read.windows[i]);
        if (at < m_windows.size()) {
            m_windows[at].reminders = std::move(got.reminders);
            m_windows[at].keys = std::move(got.keys);
        }
    }
    if (read.counted) {
        m_total = read.total;
        m_overdueTotal = read.overdue;
        m_overdueAsOf = read.asOf;
    }
    showWindows();
    readNext();
}

void RemindersListPage::windowsFailed(quint64 generation, const Failure& failure) {
    if (generation != m_generation)
        return;
    m_reading = false;
    // Rows on screen stay (read again whole at the next write); a list with none says why.
    if (!m_windows.empty())
        m_rereadAll = true;
    else if (!m_outlined) {
        m_error->setText(readFailedText(failure));
        m_stack->setCurrentIndex(kRemindersError);
    }
}

void RemindersListPage::showWindows() {
    m_outlined = false;
    std::vector<Reminder> rows;
    rows.reserve(std::size_t(rowsRead()));
    for (const auto& w : m_windows)
        rows.insert(rows.end(), w.reminders.begin(), w.reminders.end());
    if (rows.empty() && (readToEnd() || m_total == 0)) {
        m_model->setReminders({});
        showOverdueCount();
        showEmpty();
        return;
    }
    m_model->setReminders(std::move(rows), std::max(m_total, rowsRead()));
    if (m_extras)
        m_extras->refresh();
    m_model->setHighlightId(m_highlightId);
    showOverdueCount();
    m_stack->setCurrentIndex(kRemindersContent);
    if (readUpToHighlight())
        return;
    scrollToHighlight();
    readFurtherIfNeeded();
}

void RemindersListPage::recutWindows(std::vector<Reminder> rows, std::vector<ReminderListKey> keys,
                                     bool toEnd) {
    m_windows.clear();
    for (std::size_t from = 0; from < rows.size(); from += std::size_t(kPageRows)) {
        const std::size_t to = std::min(rows.size(), from + std::size_t(kPageRows));
        Window w;
        w.reminders.assign(std::make_move_iterator(rows.begin() + std::ptrdiff_t(from)),
                           std::make_move_iterator(rows.begin() + std::ptrdiff_t(to)));
        w.keys.assign(keys.begin() + std::ptrdiff_t(from), keys.begin() + std::ptrdiff_t(to));
        w.upTo = to == rows.size() && toEnd ? std::nullopt : std::optional<ReminderListKey>(keys[to - 1]);
        m_windows.push_back(std::move(w));
    }
}

// A layout's margins stay on their physical side when the direction flips, so the count's inset
// follows it by hand: it lines up with the tiles' text on either side.
void RemindersListPage::placeOverdueHeader() {
    const int countSide = spacing::l + spacing::xs;
    const int buttonSide = spacing::s;
    if (layoutDirection() == Qt::RightToLeft)
        m_overdueHeader->layout()->setContentsMargins(buttonSide, 0, countSide, 0);
    else
        m_overdueHeader->layout()->setContentsMargins(countSide, 0, buttonSide, 0);
}

void RemindersListPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange)
        placeOverdueHeader();
    QWidget::changeEvent(event);
}

RemindersListPage::~RemindersListPage() = default;

void RemindersListPage::showReminders(const AsyncValue<std::vector<Reminder>>& value) {
    const auto* reminders = showLoadState(value, m_stack, kRemindersLoading, m_error, kRemindersError);
    if (!reminders)
        return;
    m_outlined = false;
    if (reminders->empty()) {
        m_model->setReminders({});
        updateOverdue();
        showEmpty();
        return;
    }
    std::vector<Reminder> shown = *reminders;
    if (!m_oldestFirst)
        std::reverse(shown.begin(), shown.end());
    showList(std::move(shown));
}

bool RemindersListPage::isReadWhole() const {
    return !m_model->isPartial();
}

// A highlighted reminder further down than the rows read: the list is read up to it first.
bool RemindersListPage::readUpToHighlight() {
    if (m_highlightSought || m_scrolled || !m_highlightId || isReadWhole() ||
        m_model->rowOf(*m_highlightId) >= 0)
        return false;
    m_highlightSought = true;
    const QString id = *m_highlightId;
    const bool latestFirst = !m_oldestFirst;
    auto showAsRead = [this] {
        scrollToHighlight();
        readFurtherIfNeeded();
    };
    whenAnswered(
        this, m_container->read(faceProvider<TasksApi>())->openReminderPosition(id, latestFirst),
        [this, showAsRead](int position) {
            if (position < m_limit) {
                showAsRead();
                return;
            }
            askFor((position / kPageRows + 1) * kPageRows);
        },
        // The list stays as read; the highlight is not found.
        [showAsRead](const Failure&) { showAsRead(); });
    return true;
}

// Near the end of the rows read, the next page is asked for; a jump further down asks for every
// row up to where the view now stands.
void RemindersListPage::readFurtherIfNeeded() {
    const int read = rowsRead();
    if (!m_active || m_outlined || readToEnd() || m_reading || read < m_limit)
        return; // all read, or the window asked is still coming
    if (!m_view->isVisible())
        return;
    const QModelIndex last =
        m_view->indexAt(QPoint(m_view->viewport()->width() / 2, m_view->viewport()->height() - 1));
    if (!last.isValid())
        return; // not laid out yet: rows not read yet fill any list longer than its view
    const int lastShown = last.row();
    if (lastShown + kPageRows / 2 < read)
        return;
    const int wanted = (lastShown / kPageRows + 2) * kPageRows;
    QTimer::singleShot(0, this, [this, wanted] { askFor(wanted); });
}

void RemindersListPage::setOldestFirst(bool oldestFirst) {
    if (oldestFirst == m_oldestFirst)
        return;
    m_oldestFirst = oldestFirst;
    if (m_active && !m_windows.empty() && (!readToEnd() || m_reading)) {
        // The open list is read in the order shown: a list read in part is read again that way.
        m_limit = kPageRows;
        readFromStart();
        return;
    }
    if (m_model->rowCount() == 0 || m_model->isPartial())
        return; // the whole list comes in the order now set
    std::vector<Reminder> shown = m_model->reminders();
    std::reverse(shown.begin(), shown.end());
    if (m_active && !m_windows.empty()) {
        // Read to its end: the same rows, cut into windows the other way round.
        std::vector<ReminderListKey> keys;
        keys.reserve(shown.size());
        for (auto w = m_windows.rbegin(); w != m_windows.rend(); ++w)
            keys.insert(keys.end(), w->keys.rbegin(), w->keys.rend());
        recutWindows(shown, std::move(keys), true);
    }
    showList(std::move(shown));
}

void RemindersListPage::showList(std::vector<Reminder> shown) {
    m_model->setReminders(std::move(shown));
    if (m_extras)
        m_extras->refresh();
    m_model->setHighlightId(m_highlightId);
    updateOverdue();
    m_stack->setCurrentIndex(kRemindersContent);
    scrollToHighlight();
}

void RemindersListPage::showEmpty() {
    if (!m_empty) {
        m_empty = emptyState(m_active, m_stack);
        QWidget* place = m_stack->widget(kRemindersEmpty);
        m_stack->insertWidget(kRemindersEmpty, m_empty);
        m_stack->removeWidget(place);
        place->deleteLater();
    }
    m_stack->setCurrentIndex(kRemindersEmpty);
}

void RemindersListPage::updateOverdue() {
    if (m_model->isPartial()) {
        // Counted by the read; a list read in part counts anew.
        if (!m_windows.empty() && !m_outlined) {
            m_recount = true;
            readNext();
        }
        return;
    }
    m_overdueTotal = 0;
    m_overdueAsOf = Clock::now();
    if (m_active)
        for (const auto& r : m_model->reminders())
            if (r.scheduledFor < m_overdueAsOf)
                ++m_overdueTotal;
    showOverdueCount();
}

void RemindersListPage::showOverdueCount() {
    m_overdueHeader->setVisible(m_overdueTotal > 0);
    if (m_overdueTotal > 0)
        m_overdueCount->setText(AppLocalizations::ofOrTemplate().tasksOverdueCount(m_overdueTotal));
}

std::vector<Reminder> RemindersListPage::overdueShown() const {
    std::vector<Reminder> out;
    if (!m_active || m_overdueTotal == 0)
        return out;
    out.reserve(std::size_t(m_overdueTotal));
    for (const auto& r : m_model->reminders())
        if (r.scheduledFor < m_overdueAsOf)
            out.push_back(r);
    // In provider order, whichever way the list is shown.
    if (!m_oldestFirst)
        std::reverse(out.begin(), out.end());
    return out;
}

void RemindersListPage::askToDismissOverdue() {
    if (!m_active || m_overdueTotal == 0)
        return;
    if (!m_model->isPartial()) {
        dismissAllOverdue(QPointer<QWidget>(this), m_container, overdueShown());
        return;
    }
    // A list read in part lists its overdue reminders by a read of their own.
    const QDateTime asOf = m_overdueAsOf;
    m_dismissAll->setEnabled(false);
    whenAnswered(
        this, m_container->read(faceProvider<TasksApi>())->overdueReminders(asOf),
        [this](std::vector<Reminder> due) {
            m_dismissAll->setEnabled(true);
            dismissAllOverdue(QPointer<QWidget>(this), m_container, std::move(due));
        },
        [this](const Failure& failure) {
            m_dismissAll->setEnabled(true);
            showSnackBarNow(SnackBarMessenger::root(),
                            AppLocalizations::ofOrTemplate().tasksDismissAllFailed(failureReason(failure)));
        });
}

void RemindersListPage::scrollToHighlight() {
    // Tiles past the first change height when the whole list comes; scroll once it has.
    if (m_scrolled || m_outlined || !m_highlightId || m_model->rowOf(*m_highlightId) < 0)
        return;
    m_scrolled = true;
    QTimer::singleShot(0, this, [this] {
        const int row = m_highlightId ? m_model->rowOf(*m_highlightId) : -1;
        if (row >= 0) {
            m_view->doItemsLayout();
            const QModelIndex index = m_model->index(row);
            m_view->setCurrentIndex(index);
            const QRect rect = m_view->visualRect(index);
            QScrollBar* bar = m_view->verticalScrollBar();
            const int target = std::clamp(bar->value() + rect.top() - int(m_view->viewport()->height() * 0.3),
                                          bar->minimum(), bar->maximum());
            auto* animation = new QPropertyAnimation(bar, "value", this);
            animation->setDuration(400);
            animation->setEndValue(target);
            animation->start(QAbstractAnimation::DeleteWhenStopped);
        }
        m_highlightTimer = new QTimer(this);
        m_highlightTimer->setSingleShot(true);
        connect(m_highlightTimer, &QTimer::timeout, this, [this] {
            m_highlightId.reset();
            m_model->setHighlightId(std::nullopt);
        });
        m_highlightTimer->start(kHighlightMs);
    });
}

void RemindersListPage::openMenu(const QModelIndex& index, const QPoint& globalPosition) {
    if (!index.isValid())
        return;
    const Reminder reminder = m_model->reminderAt(index.row());
    QMenu* menu = buildTileMenu(this, m_container, reminder);
    if (menu->actions().isEmpty()) {
        menu->deleteLater();
        return;
    }
    popupTileMenu(menu, globalPosition, layoutDirection());
}

} // namespace vd
