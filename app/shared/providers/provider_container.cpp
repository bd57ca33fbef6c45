/*
 * Runs the graph behind the providers: elements build when first read, remember what they watched
 * and turn dirty when that changes. Dirty elements in use are queued and rebuilt together in one
 * flush on the next event-loop turn; the others wait for their next read. The same flush then
 * drops auto-dispose elements that nothing uses. Each build has a context of its own, torn down
 * before the next build starts. Elements are keyed by the provider's address, so a provider must
 * outlive its use in a container.
 */
#include "shared/providers/provider_container.h"

#include "shared/providers/providers.h"

#include <QTimer>
#include <algorithm>
#include <cxxabi.h>
#include <typeinfo>

namespace vd {

QString ProviderBase::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return QString::fromUtf8(status == 0 && demangled ? demangled.get() : mangled);
}

void throwReadWhileBuilding(const ProviderBase& provider) {
    throw std::logic_error(
        (provider.displayName() + QStringLiteral(" was read while building its first value")).toStdString());
}

ProviderSubscription& ProviderSubscription::operator=(ProviderSubscription&& o) noexcept {
    if (this != &o) {
        cancel();
        m_container = std::move(o.m_container);
        m_provider = o.m_provider;
        m_id = o.m_id;
        // Id 0 means no subscription, so the destructor of the emptied source does not end the
        // listening that moved here.
        o.m_id = 0;
    }
    return *this;
}

void ProviderSubscription::cancel() {
    if (m_id == 0)
        return;
    // If the container or the element is gone, the listener went with it and there is nothing to
    // remove.
    if (m_container) {
        if (auto* element = m_container->existingElement(*m_provider))
            element->removeListener(m_id);
    }
    m_id = 0;
}

// ---- element

void ProviderElementBase::ensureBuilt() {
    // A read that comes back to an element in the middle of its build returns here instead of
    // building without end.
    if (!m_dirty || m_building)
        return;
    const bool isRefresh = m_nextIsRefresh;
    m_nextIsRefresh = false;
    // The previous build's resources go first, so its late results are ignored.
    tearDown();
    m_context = std::make_shared<BuildContext>();
    m_context->element = this;
    m_context->qtContext = std::make_unique<QObject>();
    // Cleared before the build runs, so an invalidation that arrives during it marks the element
    // stale again and is not lost.
    m_dirty = false;
    m_building = true;
    ++m_buildCount;
    // The flag goes down however the build ends, so a failed provider builds again when invalidated.
    struct BuildingFlag {
        bool& flag;
        ~BuildingFlag() { flag = false; }
    } building{m_building};
    Ref ref(m_context);
    try {
        // A first build does not count as a refresh, even if the element was invalidated before
        // it.
        performBuild(ref, isRefresh && m_everBuilt);
    } catch (...) {
        // The kinds keep their own failures as state; this is the last guard.
        reportFailure(std::current_exception());
    }
    m_everBuilt = true;
}

void ProviderElementBase::invalidate(bool isRefresh) {
    // Already stale, so only the kind of the coming build is merged: a refresh wins over a
    // dependency change, whichever came first.
    if (m_dirty) {
        m_nextIsRefresh = m_nextIsRefresh || isRefresh;
        return;
    }
    m_dirty = true;
    m_nextIsRefresh = isRefresh;
    if (isUsed())
        m_container.scheduleRebuild(m_identity);
}

void ProviderElementBase::tearDown() {
    if (!m_context)
        return;
    // Moved out first, so a disposer that leads back here finds no context and returns.
    auto context = std::move(m_context);
    context->disposed = true;
    context->subscriptions.clear();
    context->qtContext.reset();
    // Newest first, so a resource is released before those set up ahead of it.
    for (auto it = context->disposers.rbegin(); it != context->disposers.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
        }
    }
    context->disposers.clear();
    detachFromDependencies();
}

void ProviderElementBase::detachFromDependencies() {
    auto dependencies = std::move(m_dependencies);
    m_dependencies.clear();
    for (auto* dependency : dependencies) {
        dependency->m_dependents.erase(this);
        // This may have been the last user. The check is deferred, so a rebuild that watches the
        // dependency again in the meantime keeps its state.
        if (!dependency->isUsed())
            m_container.scheduleDisposeCheck(dependency->m_identity);
    }
}

void ProviderElementBase::addDependency(ProviderElementBase& dependency) {
    // An element that depended on itself would turn stale with each of its own changes.
    if (&dependency == this)
        return;
    m_dependencies.insert(&dependency);
    dependency.m_dependents.insert(this);
}

std::uint64_t ProviderElementBase::addListener(std::function<void()> listener) {
    const auto id = m_nextListenerId++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void ProviderElementBase::removeListener(std::uint64_t id) {
    const auto it = m_listeners.find(id);
    if (it == m_listeners.end())
        return;
    // The listener goes only once it is out of the map: it may own the subscription that
    // registered it (a settle wait), whose end asks for this same removal again.
    const std::function<void()> listener = std::move(it->second);
    m_listeners.erase(it);
    if (!isUsed())
        m_container.scheduleDisposeCheck(m_identity);
}

void ProviderElementBase::dropListeners() {
    // Out of the map first: a listener may own a subscription whose end asks to remove it.
    auto listeners = std::move(m_listeners);
    m_listeners.clear();
    listeners.clear();
}

void ProviderElementBase::changed() {
    for (const auto& observer : m_container.observers()) {
        try {
            observer->didUpdateProvider(m_identity, m_container);
        } catch (...) {
        }
    }
    // Copies: a listener may cancel itself or others while being told.
    const auto dependents = m_dependents;
    // Dependents turn stale before the listeners are told, so a listener that reads one of them
    // gets a value built from the new state.
    for (auto* dependent : dependents)
        dependent->invalidate(false);
    // Each id is looked up again before its call, which skips listeners removed by an earlier one.
    // A listener added meanwhile waits for the next change.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, fn] : m_listeners)
        ids.push_back(id);
    for (const auto id : ids) {
        const auto it = m_listeners.find(id);
        if (it != m_listeners.end()) {
            // A copy, so the function survives its own removal while it runs.
            auto fn = it->second;
            try {
                fn();
            } catch (...) {
                reportFailure(std::current_exception());
            }
        }
    }
}

void ProviderElementBase::reportFailure(std::exception_ptr error, const QString& stack) {
    for (const auto& observer : m_container.observers()) {
        try {
            observer->providerDidFail(m_identity, error, stack, m_container);
        } catch (...) {
        }
    }
}

// ---- container

namespace {
ProviderContainer*& currentContainer() {
    // A plain pointer without ownership; the destructor of the container it names resets it.
    static ProviderContainer* c = nullptr;
    return c;
}
} // namespace

ProviderContainer::ProviderContainer(std::vector<ProviderOverride> overrides,
                                     std::vector<std::shared_ptr<ProviderObserver>> observers)
    : m_overrides(std::move(overrides))
    , m_observers(std::move(observers)) {}

ProviderContainer::~ProviderContainer() {
    // Keeps the teardown below from queueing rebuilds and dispose checks.
    m_destroying = true;
    // Newest first, so an element goes before the ones it read.
    for (auto it = m_creationOrder.rbegin(); it != m_creationOrder.rend(); ++it) {
        const auto found = m_elements.find(*it);
        if (found != m_elements.end())
            found->second->tearDown();
    }
    // Listeners end before any element goes: ending one may look up its element.
    for (auto& [identity, element] : m_elements)
        element->dropListeners();
    m_elements.clear();
    if (currentContainer() == this)
        currentContainer() = nullptr;
}

ProviderContainer* ProviderContainer::current() {
    return currentContainer();
}
void ProviderContainer::setCurrent(ProviderContainer* container) {
    currentContainer() = container;
}

ProviderElementBase* ProviderContainer::existingElement(const ProviderBase& provider) const {
    const auto it = m_elements.find(&provider);
    return it == m_elements.end() ? nullptr : it->second.get();
}

ProviderElementBase& ProviderContainer::element_(const ProviderBase& provider) {
    if (auto* existing = existingElement(provider))
        return *existing;
    const ProviderBase* body = &provider;
    // No break, so the last of several overrides for one target wins. The element is still keyed
    // by the provider asked for, which keeps its identity the same for readers and observers.
    for (const auto& o : m_overrides)
        if (o.target == &provider && o.replacement)
            body = o.replacement.get();
    auto element = body->createElement(*this, provider);
    auto* raw = element.get();
    m_elements.emplace(&provider, std::move(element));
    m_creationOrder.push_back(&provider);
    for (const auto& observer : m_observers) {
        try {
            observer->didAddProvider(provider, *this);
        } catch (...) {
        }
    }
    // An element that is merely read goes on the next turn; one that has gained a listener or a
    // dependent by then stays.
    if (provider.isAutoDispose())
        scheduleDisposeCheck(provider);
    return *raw;
}

void ProviderContainer::invalidate(const ProviderBase& provider) {
    if (auto* element = existingElement(provider))
        element->invalidate(true);
}

void ProviderContainer::scheduleRebuild(const ProviderBase& provider) {
    if (m_destroying)
        return;
    m_pendingRebuilds.push_back(&provider);
    scheduleFlush();
}

void ProviderContainer::scheduleDisposeCheck(const ProviderBase& provider) {
    if (m_destroying || !provider.isAutoDispose())
        return;
    m_pendingDisposeChecks.push_back(&provider);
    scheduleFlush();
}

void ProviderContainer::scheduleFlush() {
    // One timer serves a whole batch: ten changes in one turn lead to a single flush.
    if (m_flushScheduled)
        return;
    m_flushScheduled = true;
    QTimer::singleShot(0, this, [this] { flush(); });
}

void ProviderContainer::flush() {
    // Lowered before the work, so requests made during the flush can book another turn.
    m_flushScheduled = false;
    // Rebuilds may schedule more rebuilds (dependents); run until settled.
    for (int round = 0; round < 1000 && !m_pendingRebuilds.empty(); ++round) {
        auto pending = std::move(m_pendingRebuilds);
        m_pendingRebuilds.clear();
        // The state is checked again here, because a read may have rebuilt the element since it
        // was queued, or its last user may have left. An element queued twice is thus built once.
        for (const auto* provider : pending)
            if (auto* element = existingElement(*provider);
                element && element->isDirty() && element->isUsed())
                element->ensureBuilt(); // never throws: failures are states
    }
    // Comes after the rebuilds, so a dependency that was dropped and watched again counts as used.
    // Disposing an element can queue its dependencies, hence the outer loop.
    while (!m_pendingDisposeChecks.empty()) {
        auto pending = std::move(m_pendingDisposeChecks);
        m_pendingDisposeChecks.clear();
        for (const auto* provider : pending)
            if (auto* element = existingElement(*provider); element && !element->isUsed())
                dispose(*provider);
    }
}

void ProviderContainer::dispose(const ProviderBase& provider) {
    const auto it = m_elements.find(&provider);
    if (it == m_elements.end())
        return;
    // Out of the map before the teardown, so a lookup from a disposer does not find the dying
    // element. The local pointer keeps it alive until the observers have been told.
    auto element = std::move(it->second);
    m_elements.erase(it);
    m_creationOrder.erase(std::remove(m_creationOrder.begin(), m_creationOrder.end(), &provider),
                          m_creationOrder.end());
    element->tearDown();
    for (const auto& observer : m_observers) {
        try {
            observer->didDisposeProvider(provider, *this);
        } catch (...) {
        }
    }
}

} // namespace vd
