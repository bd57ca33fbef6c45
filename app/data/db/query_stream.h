#pragma once

#include "data/db/change_hub.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace vd {

class Connection;

// A query that runs again whenever a table it reads is reported changed.
class QueryStreamBase : public QObject {
    Q_OBJECT
public:
    QueryStreamBase(std::shared_ptr<Connection> connection, QSet<QString> tables);
    ~QueryStreamBase() override;

    const QSet<QString>& tables() const { return m_tables; }
    int runCount() const { return m_runs; }
    // Runs the query now and tells the listeners.
    void refresh();

Q_SIGNALS:
    void updated();

protected:
    virtual void runQuery() = 0;

private:
    void onTablesChanged(const QSet<QString>& tables);
    std::shared_ptr<Connection> m_connection; // keeps the file's hub alive as long as the stream
    QSet<QString> m_tables;
    int m_runs = 0;
};

template <class T> class QueryStream : public QueryStreamBase {
public:
    using Listener = std::function<void(const T&)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    QueryStream(std::shared_ptr<Connection> connection, QSet<QString> tables, std::function<T()> query)
        : QueryStreamBase(std::move(connection), std::move(tables))
        , m_query(std::move(query)) {}

    // Adds a listener and gives it the current result at once (running the query on first use).
    void listen(Listener onData, ErrorListener onError = {}) {
        m_listeners.push_back(std::move(onData));
        if (onError)
            m_errorListeners.push_back(std::move(onError));
        if (!m_value && !m_error)
            refresh();
        else if (m_value)
            m_listeners.back()(*m_value);
    }

    // Adds the one listener that takes each result instead of a copy: afterwards the stream keeps
    // no value of its own, and a later listen() runs the query again.
    void listenOwning(std::function<void(T&&)> onData, ErrorListener onError = {}) {
        m_owner = std::move(onData);
        if (onError)
            m_errorListeners.push_back(std::move(onError));
        if (!m_value && !m_error)
            refresh();
        else if (m_value)
            handOver();
    }

    const std::optional<T>& value() const { return m_value; }
    std::exception_ptr error() const { return m_error; }

protected:
    void runQuery() override {
        try {
            m_value = m_query();
            m_error = nullptr;
        } catch (...) {
            m_error = std::current_exception();
            for (const auto& l : m_errorListeners)
                l(m_error);
            return;
        }
        for (const auto& l : m_listeners)
            l(*m_value);
        if (m_owner)
            handOver();
    }

private:
    void handOver() {
        T value = std::move(*m_value);
        m_value.reset();
        m_owner(std::move(value));
    }

    std::function<T()> m_query;
    std::optional<T> m_value;
    std::exception_ptr m_error;
    std::vector<Listener> m_listeners;
    std::function<void(T&&)> m_owner;
    std::vector<ErrorListener> m_errorListeners;
};

} // namespace vd
