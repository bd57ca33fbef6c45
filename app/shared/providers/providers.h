#pragma once

// The provider kinds: value, future, stream, state and notifier, and families of each.

#include "data/stream/query_stream.h"
#include "shared/providers/provider_container.h"

#include <QFuture>
#include <QFutureInterface>
#include <QFutureWatcher>
#include <QPromise>
#include <QUnhandledException>
#include <map>
#include <stdexcept>

namespace vd {

// ---- value

template <class T> class Provider;

// Thrown when a provider is read while it is still building its first value (a cycle).
[[noreturn]] void throwReadWhileBuilding(const ProviderBase& provider);

template <class T> class ValueElement : public ProviderElementBase {
public:
    using ValueType = T;
    using Body = std::function<T(Ref&)>;
    ValueElement(ProviderContainer& c, const ProviderBase& identity, Body body)
        : ProviderElementBase(c, identity)
        , m_body(std::move(body)) {}
    // The value; throws on the failure of what the body threw.
    const T& state() {
        if (m_error)
            throw ThrownFailure(failureOf(m_error));
        if (!m_value)
            throwReadWhileBuilding(provider());
        return *m_value;
    }
    AsyncValue<T> asyncValue() const {
        if (m_error)
            return AsyncValue<T>::error(m_error);
        if (!m_value)
            return AsyncValue<T>::loading();
        return AsyncValue<T>::data(*m_value);
    }

protected:
    void performBuild(Ref& ref, bool) override {
        try {
            m_value = m_body(ref);
            m_error = nullptr;
        } catch (...) {
            m_value.reset();
            m_error = std::current_exception();
            reportFailure(m_error);
        }
        changed();
    }

private:
    Body m_body;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

// A value computed from other providers.
template <class T> class Provider : public ProviderBase {
public:
    using Element = ValueElement<T>;
    using Result = T;
    using Body = std::function<T(Ref&)>;
    Provider(QString name, Body body, Lifetime lifetime = Lifetime::keepAlive)
        : ProviderBase(std::move(name), lifetime)
        , m_body(std::move(body)) {}
    std::unique_ptr<ProviderElementBase> createElement(ProviderContainer& c,
                                                       const ProviderBase& identity) const override {
        return std::make_unique<Element>(c, identity, m_body);
    }
    ProviderOverride overrideWith(Body body) const {
        return {this, std::make_shared<Provider>(name(), std::move(body))};
    }
    ProviderOverride overrideWithValue(T value) const {
        return overrideWith([value](Ref&) { return value; });
    }

private:
    Body m_body;
};

// ---- future

template <class T> class FutureElement : public ProviderElementBase {
public:
    using ValueType = T;
    using Body = std::function<QFuture<T>(Ref&)>;
    FutureElement(ProviderContainer& c, const ProviderBase& identity, Body body)
        : ProviderElementBase(c, identity)
        , m_body(std::move(body))
        , m_state(AsyncValue<T>::loading()) {}
    const AsyncValue<T>& state() const { return m_state; }
    const AsyncValue<T>& asyncValue() const { return m_state; }

protected:
    void performBuild(Ref& ref, bool isRefresh) override {
        QFuture<T> future;
        try {
            future = m_body(ref);
        } catch (...) {
            fail(std::current_exception());
            return;
        }
        if (future.isFinished()) {
            complete(future);
            return;
        }
        m_state = AsyncValue<T>::loading().withPrevious(std::move(m_state), isRefresh);
        changed();
        // The watcher belongs to this build: a late result of an earlier build never lands.
        auto* watcher = new QFutureWatcher<T>(ref.qtContext());
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                         [this, watcher] { complete(watcher->future()); });
        watcher->setFuture(future);
    }

private:
    void complete(QFuture<T> future) {
        try {
            if (future.isCanceled() && future.resultCount() == 0) {
                future.waitForFinished(); // rethrows a stored exception
                throw std::runtime_error("The computation was cancelled");
            }
            // Each build asks for its own future, so the state takes its value rather than a copy.
            m_state = AsyncValue<T>::data(future.takeResult());
        } catch (const QUnhandledException& wrapped) {
            // QtConcurrent wraps what the worker threw; keep the original.
            fail(wrapped.exception() ? wrapped.exception() : std::current_exception());
            return;
        } catch (...) {
            fail(std::current_exception());
            return;
        }
        changed();
    }
    void fail(std::exception_ptr error) {
        m_state = AsyncValue<T>::error(error).withPrevious(std::move(m_state), false);
        reportFailure(error);
        changed();
    }

    Body m_body;
    AsyncValue<T> m_state;
};

// A value computed asynchronously; readers see an AsyncValue.
template <class T> class FutureProvider : public ProviderBase {
public:
    using Element = FutureElement<T>;
    using Result = QFuture<T>;
    using Body = std::function<QFuture<T>(Ref&)>;
    FutureProvider(QString name, Body body, Lifetime lifetime = Lifetime::keepAlive)
        : ProviderBase(std::move(name), lifetime)
        , m_body(std::move(body)) {}
    std::unique_ptr<ProviderElementBase> createElement(ProviderContainer& c,
                                                       const ProviderBase& identity) const override {
        return std::make_unique<Element>(c, identity, m_body);
    }
    ProviderOverride overrideWith(Body body) const {
        return {this, std::make_shared<FutureProvider>(name(), std::move(body))};
    }
    ProviderOverride overrideWithValue(T value) const {
        return overrideWith([value](Ref&) { return QtFuture::makeReadyFuture(value); });
    }

private:
    Body m_body;
};

// A finished future holding what `fn` returns (or what it throws), computed here and now: for
// work that needs no database (reads of the file go through the façades).
template <class F> auto readyFuture(F&& fn) -> QFuture<decltype(fn())> {
    using T = decltype(fn());
    QFutureInterface<T> promise;
    promise.reportStarted();
    try {
        promise.reportResult(fn());
    } catch (...) {
        promise.reportException(std::current_exception());
    }
    promise.reportFinished();
    return promise.future();
}

// `future`'s value put through `step` on the UI thread while this build lives: a build torn down
// meanwhile never runs it. What `future` or `step` throws becomes the result's error.
template <class T, class F>
auto thenOnUiThread(Ref& ref, QFuture<T> future, F step) -> QFuture<std::invoke_result_t<F&, T>> {
    using R = std::invoke_result_t<F&, T>;
    auto promise = std::make_shared<QPromise<R>>();
    promise->start();
    QFuture<R> result = promise->future();
    // A watcher, unlike a continuation with a context, is never called once it is destroyed.
    auto* watcher = new QFutureWatcher<T>(ref.qtContext());
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, promise, step = std::move(step)]() mutable {
                         QFuture<T> done = watcher->future();
                         try {
                             if (done.isCanceled() && done.resultCount() == 0) {
                                 done.waitForFinished(); // rethrows a stored exception
                                 throw std::runtime_error("The computation was cancelled");
                             }
                             promise->addResult(step(done.result()));
                         } catch (const QUnhandledException& wrapped) {
                             promise->setException(wrapped.exception() ? wrapped.exception()
                                                                       : std::current_exception());
                         } catch (...) {
                             promise->setException(std::current_exception());
                         }
                         promise->finish();
                         watcher->deleteLater();
                     });
    watcher->setFuture(future);
    return result;
}

// ---- stream

template <class T> class StreamElement : public ProviderElementBase {
public:
    using ValueType = T;
    using Body = std::function<std::shared_ptr<QueryStream<T>>(Ref&)>;
    StreamElement(ProviderContainer& c, const ProviderBase& identity, Body body)
        : ProviderElementBase(c, identity)
        , m_body(std::move(body))
        , m_state(AsyncValue<T>::loading()) {}
    const AsyncValue<T>& state() const { return m_state; }
    const AsyncValue<T>& asyncValue() const { return m_state; }

protected:
    void performBuild(Ref& ref, bool isRefresh) override {
        m_state = AsyncValue<T>::loading().withPrevious(std::move(m_state), isRefresh);
        std::shared_ptr<QueryStream<T>> stream;
        try {
            stream = m_body(ref);
        } catch (...) {
            onError(std::current_exception());
            return;
        }
        if (!stream)
            return;
        ref.onDispose([stream] {}); // keeps the stream for as long as this build
        std::weak_ptr<BuildContext> weak = context();
        // Each build makes its own stream, so the state can take the result instead of a copy.
        stream->listenOwning(
            [this, weak](T&& value) {
                if (auto c = weak.lock(); c && !c->disposed) {
                    m_state = AsyncValue<T>::data(std::move(value));
                    changed();
                }
            },
            [this, weak](std::exception_ptr error) {
                if (auto c = weak.lock(); c && !c->disposed)
                    onError(error);
            });
        // The query runs on the data thread: until it lands, readers see loading (with the
        // previous value on a refresh).
        if (stream->isRunning())
            changed();
    }

private:
    void onError(std::exception_ptr error) {
        m_state = AsyncValue<T>::error(error).withPrevious(std::move(m_state), false);
        reportFailure(error);
        changed();
    }
    Body m_body;
    AsyncValue<T> m_state;
};

// The latest value of a query stream.
template <class T> class StreamProvider : public ProviderBase {
public:
    using Element = StreamElement<T>;
    using Result = std::shared_ptr<QueryStream<T>>;
    using Body = std::function<Result(Ref&)>;
    StreamProvider(QString name, Body body, Lifetime lifetime = Lifetime::keepAlive)
        : ProviderBase(std::move(name), lifetime)
        , m_body(std::move(body)) {}
    std::unique_ptr<ProviderElementBase> createElement(ProviderContainer& c,
                                                       const ProviderBase& identity) const override {
        return std::make_unique<Element>(c, identity, m_body);
    }
    ProviderOverride overrideWith(Body body) const {
        return {this, std::make_shared<StreamProvider>(name(), std::move(body))};
    }

private:
    Body m_body;
};

// ---- notifier and state

template <class T> class NotifierElementBase;

// State with methods. Subclasses compute the first state in build() and change it with setState().
template <class T> class Notifier {
public:
    using StateType = T;
    virtual ~Notifier() = default;
    virtual T build(Ref& ref) = 0;
    // Throws when build() failed and no state was set since.
    const T& state() const {
        if (!m_state)
            throw std::logic_error("The notifier has no state: its build failed");
        return *m_state;
    }
    bool hasState() const { return m_state.has_value(); }
    void setState(T value);

protected:
    Ref& ref() { return *m_ref; }

private:
    friend class NotifierElementBase<T>;
    NotifierElementBase<T>* m_element = nullptr;
    std::optional<T> m_state;
    std::optional<Ref> m_ref;
};

template <class T> class NotifierElementBase : public ProviderElementBase {
public:
    using ProviderElementBase::ProviderElementBase;
    // A state set by the notifier ends an earlier failure of its build.
    void stateChanged() {
        m_error = nullptr;
        changed();
    }

protected:
    // A failed build leaves the provider in the error state (and the previous state, if any, dropped).
    void buildNotifier(Notifier<T>& notifier, Ref& ref) {
        notifier.m_element = this;
        notifier.m_ref.emplace(ref);
        try {
            notifier.m_state = notifier.build(ref);
            m_error = nullptr;
        } catch (...) {
            notifier.m_state.reset();
            m_error = std::current_exception();
            reportFailure(m_error);
        }
        changed();
    }
    std::exception_ptr m_error;
};

template <class T> void Notifier<T>::setState(T value) {
    m_state = std::move(value);
    if (m_element)
        m_element->stateChanged();
}

template <class N> class NotifierElement : public NotifierElementBase<typename N::StateType> {
public:
    using T = typename N::StateType;
    using ValueType = T;
    using Factory = std::function<std::unique_ptr<N>()>;
    NotifierElement(ProviderContainer& c, const ProviderBase& identity, Factory factory)
        : NotifierElementBase<T>(c, identity)
        , m_factory(std::move(factory)) {}
    // The state; throws on the failure of a failed build.
    const T& state() {
        if (this->m_error)
            throw ThrownFailure(failureOf(this->m_error));
        if (!m_notifier || !m_notifier->hasState())
            throwReadWhileBuilding(this->provider());
        return m_notifier->state();
    }
    AsyncValue<T> asyncValue() const {
        if (this->m_error)
            return AsyncValue<T>::error(this->m_error);
        if (!m_notifier || !m_notifier->hasState())
            return AsyncValue<T>::loading();
        return AsyncValue<T>::data(m_notifier->state());
    }
    N& notifier() { return *m_notifier; }

protected:
    void performBuild(Ref& ref, bool) override {
        if (!m_notifier)
            m_notifier = m_factory();
        this->buildNotifier(*m_notifier, ref);
    }

private:
    Factory m_factory;
    std::unique_ptr<N> m_notifier;
};

// A notifier object kept by the container; readers see its state, `notifier()` gives the object.
template <class N> class NotifierProvider : public ProviderBase {
public:
    using Element = NotifierElement<N>;
    using NotifierType = N;
    using Factory = typename Element::Factory;
    explicit NotifierProvider(
        QString name, Factory factory = [] { return std::make_unique<N>(); },
        Lifetime lifetime = Lifetime::keepAlive)
        : ProviderBase(std::move(name), lifetime)
        , m_factory(std::move(factory)) {}
    std::unique_ptr<ProviderElementBase> createElement(ProviderContainer& c,
                                                       const ProviderBase& identity) const override {
        return std::make_unique<Element>(c, identity, m_factory);
    }
    ProviderOverride overrideWith(Factory factory) const {
        return {this, std::make_shared<NotifierProvider>(name(), std::move(factory))};
    }

private:
    Factory m_factory;
};

// The notifier of a plain state provider.
template <class T> class StateController : public Notifier<T> {
public:
    explicit StateController(std::function<T(Ref&)> initial)
        : m_initial(std::move(initial)) {}
    T build(Ref& ref) override { return m_initial(ref); }
    void update(const std::function<T(const T&)>& fn) { this->setState(fn(this->state())); }

private:
    std::function<T(Ref&)> m_initial;
};

// A value that screens set; `notifier(p).setState(...)` changes it.
template <class T> class StateProvider : public NotifierProvider<StateController<T>> {
public:
    using Result = T;
    using Body = std::function<T(Ref&)>;
    StateProvider(QString name, Body initial, Lifetime lifetime = Lifetime::keepAlive)
        : NotifierProvider<StateController<T>>(
              std::move(name), [initial] { return std::make_unique<StateController<T>>(initial); },
              lifetime) {}
};

// ---- families

// One provider per key; equal keys give the same provider. Keys need operator<.
template <class P, class Key> class Family {
public:
    using Body = std::function<typename P::Result(Ref&, const Key&)>;
    Family(QString name, Body body, Lifetime lifetime = Lifetime::keepAlive)
        : m_name(std::move(name))
        , m_body(std::move(body))
        , m_lifetime(lifetime) {}

    const P& operator()(const Key& key) const {
        auto it = m_members.find(key);
        if (it == m_members.end()) {
            auto body = m_body;
            auto member = std::make_unique<P>(
                m_name, [body, key](Ref& ref) { return body(ref, key); }, m_lifetime);
            it = m_members.emplace(key, std::move(member)).first;
        }
        return *it->second;
    }
    const QString& name() const { return m_name; }

private:
    QString m_name;
    Body m_body;
    Lifetime m_lifetime;
    mutable std::map<Key, std::unique_ptr<P>> m_members;
};

} // namespace vd
