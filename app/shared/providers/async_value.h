#pragma once

#include "data/api/failure.h"
#include "data/helpers/exception_text.h"

#include <QString>
#include <exception>
#include <optional>
#include <variant>

namespace vd {

// The value of a provider that has none (a future that only completes).
using Unit = std::monostate;

// The state of an asynchronous provider: loading, data or error. A loading or error state may
// still carry the previous value, so views can keep showing it while a new one is computed.
template <class T> class AsyncValue {
public:
    enum class Kind { loading, data, error };

    static AsyncValue loading() { return AsyncValue(Kind::loading); }
    static AsyncValue data(T value) {
        AsyncValue v(Kind::data);
        v.m_value = std::move(value);
        return v;
    }
    static AsyncValue error(std::exception_ptr error, QString stack = {}) {
        AsyncValue v(Kind::error);
        v.m_error = error;
        v.m_stack = std::move(stack);
        return v;
    }

    Kind kind() const { return m_kind; }
    bool isLoading() const { return m_kind == Kind::loading; }
    bool hasValue() const { return m_value.has_value(); }
    bool hasError() const { return m_kind == Kind::error; }
    // Loading again because someone refreshed or invalidated the provider.
    bool isRefreshing() const { return isLoading() && m_refreshing; }
    // Loading again because a provider it watches changed.
    bool isReloading() const { return isLoading() && m_reloading; }

    // The current or previous value; nullopt when there never was one.
    const std::optional<T>& valueOrNull() const { return m_value; }
    const T& value() const { return *m_value; }
    std::exception_ptr errorPtr() const { return m_error; }
    QString errorText() const { return exceptionText(m_error); }
    // The error as a failure thrown on: a provider whose body reads this one fails with it.
    [[noreturn]] void throwFailure() const { throw ThrownFailure(failureOf(m_error)); }
    const QString& stackTrace() const { return m_stack; }

    // This state carrying the value of `previous` (and, while loading, its error).
    AsyncValue withPrevious(const AsyncValue& previous, bool isRefresh) const {
        AsyncValue copy = previous;
        return withPrevious(std::move(copy), isRefresh);
    }
    // The same, taking the previous value instead of copying it (a provider replacing its state).
    AsyncValue withPrevious(AsyncValue&& previous, bool isRefresh) const {
        AsyncValue v = *this;
        if (!v.m_value && previous.m_value && m_kind != Kind::data)
            v.m_value = std::move(previous.m_value);
        if (m_kind == Kind::loading) {
            v.m_refreshing = isRefresh;
            v.m_reloading = !isRefresh;
            if (!v.m_error)
                v.m_error = previous.m_error;
        }
        return v;
    }

    // Calls one of the three. A refresh with a previous value shows that value (or error) unless
    // told otherwise; a reload shows loading unless told otherwise.
    template <class D, class E, class L>
    auto when(D&& onData, E&& onError, L&& onLoading, bool skipLoadingOnRefresh = true,
              bool skipLoadingOnReload = false) const {
        if (isLoading()) {
            const bool skip = (m_refreshing && skipLoadingOnRefresh) || (m_reloading && skipLoadingOnReload);
            if (!skip || (!m_value && !m_error))
                return onLoading();
            if (m_error && !m_value)
                return onError(m_error, m_stack);
        }
        if (m_kind == Kind::error)
            return onError(m_error, m_stack);
        return onData(*m_value);
    }

private:
    explicit AsyncValue(Kind kind)
        : m_kind(kind) {}
    Kind m_kind;
    std::optional<T> m_value;
    std::exception_ptr m_error;
    QString m_stack;
    bool m_refreshing = false;
    bool m_reloading = false;
};

} // namespace vd
