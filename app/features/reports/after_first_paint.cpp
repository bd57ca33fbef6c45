#include "features/reports/after_first_paint.h"

#include "shared/report_frame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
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
    if (watched == m_painted && event->type() == QEvent::Paint && !m_work.empty() && !m_queued) {
        m_queued = true;
        QTimer::singleShot(0, this, [this] {
            m_queued = false;
            finish();
        });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vd
