/*
 * Latches open for the run and hands each waiting callback its one call, whether it came before or
 * after the opening.
 */
#include "data/services/startup/public/boot_gate.h"

#include <QPointer>

namespace vd {

BootGate& BootGate::instance() {
    static BootGate gate;
    return gate;
}

void BootGate::open() {
    if (m_open)
        return;
    m_open = true;
    Q_EMIT opened();
}

void BootGate::whenOpen(QObject* context, std::function<void()> fn) {
    if (m_open) {
        fn();
        return;
    }
    // Shared because the lambda needs its own connection, which exists only once connect returns;
    // disconnecting keeps fn from running again after a reset() and a second open().
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(this, &BootGate::opened, context, [connection, fn] {
        QObject::disconnect(*connection);
        fn();
    });
}

} // namespace vd
