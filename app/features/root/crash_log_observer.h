#pragma once

#include "shared/providers/provider_container.h"

namespace vd {

// Writes every provider failure to the crash log, labelled with the provider's name.
class CrashLogObserver : public ProviderObserver {
public:
    static QString labelFor(const ProviderBase& provider);
    void providerDidFail(const ProviderBase& provider, std::exception_ptr error, const QString& stackTrace,
                         ProviderContainer& container) override;
};

} // namespace vd
