#pragma once

#include "shared/providers/providers.h"

#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>

namespace vd {

// What a screen, an item model or any other object on the UI thread holds to use providers for
// as long as it lives: its listeners end with it, so a late change never reaches a closed screen.
//
// Build the widgets once, then let each listener update the part of the page it owns:
//
//     ProfileCard::ProfileCard(QWidget* parent) : QWidget(parent) {
//         buildUi();                                   // m_name, m_units, m_error: made once
//         m_ref.listen(userProfileProvider, [this](const AsyncValue<std::optional<UserProfileData>>& v) {
//             showProfile(v);                          // sets texts, shows or hides the error line
//         });
//     }
//     ConsumerRef m_ref;                               // a member: listens while the card lives
//
// A list is a QAbstractItemModel that holds a ConsumerRef and turns each new value of its provider
// into row inserts, removals and dataChanged (or a reset when everything changed).
//
// A listener that takes `const AsyncValue<T>&` hears loading, data and error of any provider kind;
// one that takes `const T&` hears values only. Changes coalesce per event-loop turn. What a listener
// throws is reported to the container's observers (the crash log), never into the event loop.
class ConsumerRef {
public:
    // Uses the running application's container when none is given. Without any (a widget built
    // on its own, outside the application) it listens to nothing: check hasContainer() before
    // reading.
    explicit ConsumerRef(ProviderContainer* container = nullptr)
        : m_container(container ? container : ProviderContainer::current()) {}
    ConsumerRef(const ConsumerRef&) = delete;
    ConsumerRef& operator=(const ConsumerRef&) = delete;

    ProviderContainer& container() const {
        Q_ASSERT(m_container);
        return *m_container;
    }
    ProviderContainer* containerOrNull() const { return m_container.data(); }
    bool hasContainer() const { return !m_container.isNull(); }

    // Calls `listener` now with the current state, then after every change.
    template <class P, class F> void listen(const P& provider, F listener) {
        if (!m_container)
            return;
        const std::uint64_t cancels = m_cancels;
        auto subscription = m_container->listen(provider, std::move(listener), true);
        // A cancelAll() from that first call ends this listening too: kept, it would go on
        // hearing a provider the listener meant to leave.
        if (m_cancels == cancels)
            m_subscriptions.push_back(std::move(subscription));
    }
    // Calls `listener` after every change from now on, not with the current state.
    template <class P, class F> void listenToChanges(const P& provider, F listener) {
        if (m_container)
            m_subscriptions.push_back(m_container->listen(provider, std::move(listener), false));
    }
    // The state as loading / data / error; never throws for a failed provider.
    template <class P> auto readAsync(const P& provider) { return container().readAsync(provider); }
    // The raw state (see ProviderContainer::read: a failed plain provider rethrows).
    template <class P> auto read(const P& provider) -> decltype(container().read(provider)) {
        return container().read(provider);
    }
    template <class P> typename P::NotifierType& notifier(const P& provider) {
        return container().notifier(provider);
    }
    void invalidate(const ProviderBase& provider) { container().invalidate(provider); }
    template <class P> auto refresh(const P& provider) -> decltype(container().read(provider)) {
        return container().refresh(provider);
    }
    // Ends every listening now (the destructor does it too).
    void cancelAll() {
        ++m_cancels;
        m_subscriptions.clear();
    }

private:
    QPointer<ProviderContainer> m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    std::uint64_t m_cancels = 0;
};

} // namespace vd
