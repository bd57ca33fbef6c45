/*
 * Holds the one set of slots that callers share, and writes the notice for an empty slot.
 */
#include "data/services/startup/public/startup_services.h"

#include <QDebug>

namespace vd {

StartupServices& StartupServices::instance() {
    static StartupServices services;
    return services;
}

void StartupServices::notAvailable(const char* step) {
    qInfo().noquote() << QStringLiteral("%1 is not available yet; skipped.").arg(QString::fromLatin1(step));
}

} // namespace vd
