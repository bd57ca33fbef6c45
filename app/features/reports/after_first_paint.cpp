#include "features/reports/after_first_paint.h"

#include "shared/report_frame.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <iterator>
#include <utility>

namespace vd {

AfterFirstPaint::AfterFirstPaint(QObject* parent)
    : QObject(parent) {}

void AfterFirstPaint::watch(QWidget* painted) {
    if (m_painted == painted)
        return;
    if (m_painted)
        m_painted->removeEventFilter(this);
    m_painted = painted;
    if (painted)
        painted->installEventFilter(this);
}

void AfterFirstPaint::add(std::function<void()> work) {
    m_work.push_back(std::move(work));
}

void AfterFirstPaint::finish() {
    // Work may add more, or build the page again: what it adds waits for the next round.
    for (const auto& work : std::exchange(m_work, {}))
        work();
}

void AfterFirstPaint::runSlice() {
    // A slice at a time, the window's input and paints in between: a herd's rows are tens of
    // milliseconds of work. What a work adds, or a page built again, comes after what waits.
    QElapsedTimer clock;
    clock.start();
    std::vector<std::function<void()>> waiting = std::exchange(m_work, {});
    const int generation = m_generation;
    std::size_t next = 0;
    while (next < waiting.size() && (next == 0 || clock.elapsed() < kSliceMs)) {
        waiting[next++]();
        if (m_generation != generation)
            return;
    }
    if (next == waiting.size())
        return;
    m_work.insert(m_work.begin(), std::make_move_iterator(waiting.begin() + qsizetype(next)),
                  std::make_move_iterator(waiting.end()));
    queueSlice();
}

void AfterFirstPaint::queueSlice() {
    if (std::exchange(m_queued, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_queued = false;
        runSlice();
    });
}

void AfterFirstPaint::addAfterPaint(QWidget* painted, std::function<void()> work) {
    add(std::move(work));
    watch(painted);
}

bool AfterFirstPaint::showFirstPage(bool filled, ReportStateView* states, QWidget* painted,
                                    std::function<void()> rest) {
    if (!filled)
        return false;
    states->showContent();
    addAfterPaint(painted, std::move(rest));
    return true;
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    // The page is shown before its lower part is built: the work follows the paint, not inside it.
    if (watched == m_painted && event->type() == QEvent::Paint && !m_work.empty())
        queueSlice();
    return QObject::eventFilter(watched, event);
}

} // namespace vd
