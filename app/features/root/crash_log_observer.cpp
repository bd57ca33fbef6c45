#include "features/root/crash_log_observer.h"

#include "data/helpers/crash_log.h"

namespace vd {

QString CrashLogObserver::labelFor(const ProviderBase& provider) {
    return QStringLiteral("Provider error · ") + provider.displayName();
}

void CrashLogObserver::providerDidFail(const ProviderBase& provider, std::exception_ptr error,
                                       const QString& stackTrace, ProviderContainer&) {
    // Never throws back into the container.
    try {
        CrashLog::instance().log(labelFor(provider), error, stackTrace);
    } catch (...) {
    }
}

} // namespace vd
