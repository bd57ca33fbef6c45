#include "shared/providers/consumer_widget.h"

#include "data/helpers/crash_log.h"

#include <QTimer>

namespace vd {

ConsumerWidget::ConsumerWidget(QWidget* parent, ProviderContainer* container)
    : QWidget(parent)
    , m_ref(container) {
    scheduleRebuild();
}

ConsumerWidget::~ConsumerWidget() = default;

void ConsumerWidget::scheduleRebuild() {
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        if (m_scheduled)
            rebuildNow();
    });
}

void ConsumerWidget::rebuildNow() {
    m_scheduled = false;
    if (!m_ref.hasContainer())
        return;
    // Watch afresh each time, so a provider no longer shown can be disposed.
    auto old = std::move(m_watchSubscriptions);
    m_watchSubscriptions.clear();
    m_watched.clear();
    ++m_rebuilds;
    try {
        rebuild();
    } catch (...) {
        // A screen's fault must not end the program from the event loop.
        CrashLog::instance().log(QStringLiteral("Widget rebuild · ") +
                                     QString::fromUtf8(metaObject()->className()),
                                 std::current_exception());
    }
    old.clear();
}

} // namespace vd
