#pragma once

// whenSettled calls `settled` once, on the UI thread, with the first state of a provider that is
// past its first load: a value, or an error. With SettleWait::freshValue a refresh that still shows
// the previous value is waited out too. Nothing is called once `context` (when given) is gone.
// Usage:
//   whenSettled(container, activePropertiesProvider, this, [this](const auto& state) {
//       if (state.hasValue()) offer(state.value());
//   });

#include "shared/providers/provider_container.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace vd {

enum class SettleWait { firstValue, freshValue };

template <class P, class F>
void whenSettled(ProviderContainer& container, const P& provider, QObject* context, F settled,
                 SettleWait wait = SettleWait::firstValue) {
    using T = typename P::Element::ValueType;
    auto subscription = std::make_shared<std::unique_ptr<ProviderSubscription>>();
    auto done = std::make_shared<bool>(false);
    const bool needsContext = context != nullptr;
    QPointer<QObject> guard(context);
    auto check = [subscription, done, needsContext, guard, wait, settled](const AsyncValue<T>& state) {
        if (*done || (state.isLoading() && (wait == SettleWait::freshValue || !state.hasValue())))
            return;
        *done = true;
        // Ending the listening from inside its own call is safe: the container calls a copy.
        subscription->reset();
        if (!needsContext || guard)
            settled(state);
    };
    check(container.readAsync(provider));
    if (!*done)
        *subscription = container.listen(provider, check);
}

} // namespace vd
