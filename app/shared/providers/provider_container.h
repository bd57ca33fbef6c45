#pragma once

#include "data/stream/table_watch.h"
#include "shared/providers/async_value.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <vector>

namespace vd {

class ProviderContainer;
class ProviderElementBase;
class Ref;

enum class Lifetime { keepAlive, autoDispose };

// What every provider kind has: a name (may be empty), a lifetime and a way to make its element.
class ProviderBase {
public:
    ProviderBase(QString name, Lifetime lifetime)
        : m_name(std::move(name))
        , m_lifetime(lifetime) {}
    virtual ~ProviderBase() = default;
    ProviderBase(const ProviderBase&) = delete;
    ProviderBase& operator=(const ProviderBase&) = delete;

    const QString& name() const { return m_name; }
    bool isAutoDispose() const { return m_lifetime == Lifetime::autoDispose; }
    // The runtime's name of this provider's type, e.g. "vd::FutureProvider<int>".
    QString typeName() const;
    // The name when there is one, else the type's name.
    QString displayName() const { return m_name.isEmpty() ? typeName() : m_name; }

    virtual std::unique_ptr<ProviderElementBase> createElement(ProviderContainer& container,
                                                               const ProviderBase& identity) const = 0;

private:
    QString m_name;
    Lifetime m_lifetime;
};

// Replaces the body of one provider inside one container (tests).
struct ProviderOverride {
    const ProviderBase* target = nullptr;
    std::shared_ptr<const ProviderBase> replacement;
};

// Hears what happens to the providers of a container.
class ProviderObserver {
public:
    virtual ~ProviderObserver() = default;
    virtual void didAddProvider(const ProviderBase&, ProviderContainer&) {}
    virtual void didUpdateProvider(const ProviderBase&, ProviderContainer&) {}
    virtual void didDisposeProvider(const ProviderBase&, ProviderContainer&) {}
    virtual void providerDidFail(const ProviderBase& provider, std::exception_ptr error,
                                 const QString& stackTrace, ProviderContainer& container) {
        Q_UNUSED(provider);
        Q_UNUSED(error);
        Q_UNUSED(stackTrace);
        Q_UNUSED(container);
    }
};

// Ends a listening when destroyed (or when cancel() is called).
class ProviderSubscription {
public:
    ProviderSubscription() = default;
    ProviderSubscription(QPointer<ProviderContainer> container, const ProviderBase* provider,
                         std::uint64_t id)
        : m_container(std::move(container))
        , m_provider(provider)
        , m_id(id) {}
    ~ProviderSubscription() { cancel(); }
    ProviderSubscription(ProviderSubscription&& o) noexcept { *this = std::move(o); }
    ProviderSubscription& operator=(ProviderSubscription&& o) noexcept;
    ProviderSubscription(const ProviderSubscription&) = delete;
    ProviderSubscription& operator=(const ProviderSubscription&) = delete;
    void cancel();
    bool isActive() const { return m_id != 0; }

private:
    QPointer<ProviderContainer> m_container;
    const ProviderBase* m_provider = nullptr;
    std::uint64_t m_id = 0;
};

// What one build of an element shares with the Ref handed to it; `disposed` turns true when the
// build is torn down, which is how async work learns it is no longer mounted.
struct BuildContext {
    ProviderElementBase* element = nullptr;
    bool disposed = false;
    std::vector<std::function<void()>> disposers;
    std::vector<std::unique_ptr<ProviderSubscription>> subscriptions;
    std::unique_ptr<QObject> qtContext; // parent of watchers and connections of this build
};

// The live state of one provider inside one container.
class ProviderElementBase {
public:
    ProviderElementBase(ProviderContainer& container, const ProviderBase& identity)
        : m_container(container)
        , m_identity(identity) {}
    virtual ~ProviderElementBase() = default;

    ProviderContainer& container() const { return m_container; }
    const ProviderBase& provider() const { return m_identity; }

    // Builds when never built or invalidated.
    void ensureBuilt();
    // Marks the element stale; a watched element rebuilds on the next event-loop turn, others on
    // their next read. `isRefresh` tells a refresh or invalidate from a dependency change.
    void invalidate(bool isRefresh);
    bool isDirty() const { return m_dirty; }
    bool isUsed() const { return !m_listeners.empty() || !m_dependents.empty() || m_keepAliveLinks > 0; }

    void addDependency(ProviderElementBase& dependency);
    // A listener of this provider threw: reported like a failure of the provider, never rethrown.
    void reportListenerFailure(std::exception_ptr error) { reportFailure(error); }
    std::uint64_t addListener(std::function<void()> listener);
    void removeListener(std::uint64_t id);
    // Ends every listener while the container still stands (its end).
    void dropListeners();
    void keepAlive() { ++m_keepAliveLinks; }
    void tearDown();
    int buildCount() const { return m_buildCount; }

protected:
    // Computes the state for one build; the typed elements set their state through changed().
    virtual void performBuild(Ref& ref, bool isRefresh) = 0;
    // Tells listeners and dependents that the state changed.
    void changed();
    void reportFailure(std::exception_ptr error, const QString& stack = {});
    std::shared_ptr<BuildContext> context() const { return m_context; }

private:
    void detachFromDependencies();

    ProviderContainer& m_container;
    const ProviderBase& m_identity;
    std::shared_ptr<BuildContext> m_context;
    std::set<ProviderElementBase*> m_dependencies;
    std::set<ProviderElementBase*> m_dependents;
    std::map<std::uint64_t, std::function<void()>> m_listeners;
    std::uint64_t m_nextListenerId = 1;
    int m_keepAliveLinks = 0;
    int m_buildCount = 0;
    bool m_dirty = true;
    bool m_building = false;
    bool m_everBuilt = false;
    bool m_nextIsRefresh = false;
};

// Holds the elements of every provider read through it. Lives on the UI thread.
class ProviderContainer : public QObject {
    Q_OBJECT
public:
    explicit ProviderContainer(std::vector<ProviderOverride> overrides = {},
                               std::vector<std::shared_ptr<ProviderObserver>> observers = {});
    ~ProviderContainer() override;

    // The container of the running application (set by the root view; tests set their own).
    static ProviderContainer* current();
    static void setCurrent(ProviderContainer* container);

    // The state: an AsyncValue for future and stream providers, the value itself for plain,
    // state and notifier providers, which rethrow their error when they failed (inside a provider
    // body that makes the reader fail too). Screens use listen() or readAsync().
    template <class P>
    auto read(const P& provider) -> decltype(std::declval<typename P::Element&>().state()) {
        return elementOf(provider).state();
    }
    // The notifier object of a notifier or state provider.
    template <class P> typename P::NotifierType& notifier(const P& provider) {
        return elementOf(provider).notifier();
    }
    // Calls `listener(next)` after each change of the provider's state; with fireImmediately, also now.
    // A listener that takes `const AsyncValue<T>&` hears every state, errors included, of every
    // kind of provider; one that takes `const T&` hears only the values (failures then reach the
    // observers alone). What a listener throws is reported to the observers, never rethrown.
    template <class P, class F>
    [[nodiscard]] std::unique_ptr<ProviderSubscription> listen(const P& provider, F listener,
                                                               bool fireImmediately = false) {
        auto& element = elementOf(provider);
        auto* e = &element;
        const auto id = element.addListener([e, listener]() mutable { deliver(*e, listener); });
        auto subscription =
            std::make_unique<ProviderSubscription>(QPointer<ProviderContainer>(this), &provider, id);
        if (fireImmediately) {
            try {
                deliver(element, listener);
            } catch (...) {
                element.reportListenerFailure(std::current_exception());
            }
        }
        return subscription;
    }
    // The state of any provider as loading / data / error; never throws for a failed provider.
    template <class P> auto readAsync(const P& provider) -> AsyncValue<typename P::Element::ValueType> {
        return elementOf(provider).asyncValue();
    }
    void invalidate(const ProviderBase& provider);
    template <class P> auto refresh(const P& provider) -> decltype(read(provider)) {
        invalidate(provider);
        return read(provider);
    }
    bool exists(const ProviderBase& provider) const { return m_elements.count(&provider) > 0; }
    // Runs pending rebuilds and disposals now (normally the event loop does it).
    void flush();

    template <class P> typename P::Element& elementOf(const P& provider) {
        auto& element = static_cast<typename P::Element&>(element_(provider));
        element.ensureBuilt();
        return element;
    }
    ProviderElementBase& element_(const ProviderBase& provider);
    ProviderElementBase* existingElement(const ProviderBase& provider) const;

    const std::vector<std::shared_ptr<ProviderObserver>>& observers() const { return m_observers; }

    // Used by the elements.
    void scheduleRebuild(const ProviderBase& provider);
    void scheduleDisposeCheck(const ProviderBase& provider);

private:
    template <class E, class F> static void deliver(E& element, F& listener) {
        using T = typename E::ValueType;
        if constexpr (std::is_invocable_v<F&, const AsyncValue<T>&>) {
            listener(element.asyncValue());
        } else {
            const AsyncValue<T> state = element.asyncValue();
            if (state.kind() == AsyncValue<T>::Kind::data)
                listener(state.value());
        }
    }
    void scheduleFlush();
    void dispose(const ProviderBase& provider);

    std::vector<ProviderOverride> m_overrides;
    std::vector<std::shared_ptr<ProviderObserver>> m_observers;
    std::map<const ProviderBase*, std::unique_ptr<ProviderElementBase>> m_elements;
    std::vector<const ProviderBase*> m_creationOrder;
    std::vector<const ProviderBase*> m_pendingRebuilds;
    std::vector<const ProviderBase*> m_pendingDisposeChecks;
    bool m_flushScheduled = false;
    bool m_destroying = false;
};

// What a provider's body gets: access to other providers, tied to this build of the provider.
class Ref {
public:
    explicit Ref(std::shared_ptr<BuildContext> context)
        : m_context(std::move(context)) {}

    ProviderContainer& container() const { return m_context->element->container(); }
    // False once this build was torn down (the provider was disposed, invalidated or rebuilt);
    // async code checks it after every await.
    bool mounted() const { return !m_context->disposed; }

    // Reads the provider and rebuilds this one whenever it changes.
    template <class P> auto watch(const P& provider) -> decltype(container().read(provider)) {
        auto& element = container().elementOf(provider);
        m_context->element->addDependency(element);
        return element.state();
    }
    template <class P> auto read(const P& provider) -> decltype(container().read(provider)) {
        return container().read(provider);
    }
    template <class P> typename P::NotifierType& notifier(const P& provider) {
        return container().notifier(provider);
    }
    // Listens for as long as this build lives.
    template <class P, class F> void listen(const P& provider, F listener, bool fireImmediately = false) {
        m_context->subscriptions.push_back(
            container().listen(provider, std::move(listener), fireImmediately));
    }
    void invalidate(const ProviderBase& provider) { container().invalidate(provider); }
    template <class P> auto refresh(const P& provider) -> decltype(container().read(provider)) {
        return container().refresh(provider);
    }
    void invalidateSelf() {
        if (mounted())
            m_context->element->invalidate(true);
    }
    void onDispose(std::function<void()> fn) { m_context->disposers.push_back(std::move(fn)); }
    // Keeps an auto-dispose provider alive although nobody listens any more.
    void keepAlive() { m_context->element->keepAlive(); }
    // Invalidates this provider whenever a change `tables` follows (whole tables, or one key's rows
    // of some) is reported on the screens' database. Defined by the composition root
    // (app_providers.cpp), which alone holds it.
    void subscribeTables(const TableWatch& tables);
    // Parent for Qt objects whose life is this build (watchers, connections).
    QObject* qtContext() const { return m_context->qtContext.get(); }

private:
    std::shared_ptr<BuildContext> m_context;
};

} // namespace vd
