#include "shared/providers/consumer_widget.h"

#include <QTimer>

namespace vd {

ConsumerWidget::ConsumerWidget(QWidget* parent, ProviderContainer* container)
    : QWidget(parent), m_container(container ? container : ProviderContainer::current()) {
    Q_ASSERT(m_container);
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
    if (!m_container)
        return;
    // Watch afresh each time, so a provider no longer shown can be disposed.
    auto old = std::move(m_subscriptions);
    m_subscriptions.clear();
    m_watched.clear();
    ++m_rebuilds;
    rebuild();
    old.clear();
}

} // namespace vd
