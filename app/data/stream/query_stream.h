#pragma once

#include "data/stream/table_changes.h"
#include "data/stream/table_watch.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class Connection;

// A query that runs again whenever a change it follows is reported (a table it reads, or the rows
// of the one key it reads of some tables; see TableWatch). The query runs on the
// data thread and its result reaches the listeners on the thread the stream lives on, so the
// window never waits on the file. Changes heard while a run is under way make one more run once
// it lands, however many they were; a result never replaces a newer one. This is the face a screen
// holds: the file's connection, its change hub and the data thread stay behind the calls below.
class QueryStreamBase : public QObject {
    Q_OBJECT
public:
    QueryStreamBase(std::shared_ptr<Connection> connection, TableWatch tables);
    ~QueryStreamBase() override;

    const TableWatch& tables() const { return m_tables; }
    // Runs started so far, here or on the data thread.
    int runCount() const { return m_runs; }
    // Whether a run on the data thread is under way.
    bool isRunning() const { return m_running; }
    // Runs the query again on the data thread; the listeners hear when it lands.
    void refresh();
    // Runs the query on the calling thread and tells the listeners before returning: for code
    // off the window that needs the answer at once. A run still on the data thread then lands
    // unheard.
    void refreshNow();

Q_SIGNALS:
    // After the listeners heard a result or an error.
    void updated();

protected:
    // Where the data thread hands its answers: the stream clears it as it goes, so the answer of a
    // query still running when the stream is destroyed is dropped instead of reaching it.
    struct Mailbox {
        QMutex mutex;
        QueryStreamBase* stream = nullptr;
    };

    // Starts the query on the data thread; its answer comes back through `mailbox` to landed().
    virtual void startQuery(quint64 ticket, std::shared_ptr<Mailbox> mailbox) = 0;
    // Hands `job` to the data thread (at once when called there).
    static void startOnDataThread(std::function<void()> job);
    // Runs the query here and tells the listeners.
    virtual void runQueryHere() = 0;
    // Ends run `ticket` and starts the run that changes asked for meanwhile; whether its answer
    // is the newest, to be told to the listeners.
    bool landed(quint64 ticket);
    void closeMailbox();

private:
    void startRun();
    void onChanged(const TableChanges& changes);

    std::shared_ptr<Connection> m_connection; // keeps the file's hub alive as long as the stream
    TableWatch m_tables;
    std::shared_ptr<Mailbox> m_mailbox;
    int m_runs = 0;
    bool m_running = false;
    bool m_dirty = false;
    quint64 m_issued = 0;  // the ticket of the last run started
    quint64 m_applied = 0; // the ticket of the last run told to the listeners
};

template <class T> class QueryStream : public QueryStreamBase {
public:
    using Listener = std::function<void(const T&)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    QueryStream(std::shared_ptr<Connection> connection, TableWatch tables, std::function<T()> query)
        : QueryStreamBase(std::move(connection), std::move(tables))
        , m_query(std::make_shared<const std::function<T()>>(std::move(query))) {}
    ~QueryStream() override { closeMailbox(); }

    // Adds a listener and gives it the current result at once if there is one; else the first use
    // starts the query and the listener hears the result when it lands.
    void listen(Listener onData, ErrorListener onError = {}) {
        m_listeners.push_back(std::move(onData));
        if (onError)
            m_errorListeners.push_back(std::move(onError));
        if (m_value) {
            auto listener = m_listeners.back();
            listener(*m_value);
        } else if (!m_error && !isRunning()) {
            refresh();
        }
    }

    // Adds the one listener that takes each result instead of a copy: afterwards the stream keeps
    // no value of its own, and a later listen() runs the query again.
    void listenOwning(std::function<void(T&&)> onData, ErrorListener onError = {}) {
        m_owner = std::move(onData);
        if (onError)
            m_errorListeners.push_back(std::move(onError));
        if (m_value)
            handOver();
        else if (!m_error && !isRunning())
            refresh();
    }

    const std::optional<T>& value() const { return m_value; }
    std::exception_ptr error() const { return m_error; }

protected:
    void startQuery(quint64 ticket, std::shared_ptr<Mailbox> mailbox) override {
        startOnDataThread([query = m_query, mailbox = std::move(mailbox), ticket] {
            auto outcome = std::make_shared<Outcome>(compute(*query));
            // Under the lock the stream cannot go: it clears the mailbox first. A posted answer
            // that it has not taken when it goes is dropped with it.
            QMutexLocker lock(&mailbox->mutex);
            if (auto* stream = static_cast<QueryStream*>(mailbox->stream))
                QMetaObject::invokeMethod(
                    stream, [stream, ticket, outcome] { stream->land(ticket, std::move(*outcome)); },
                    Qt::QueuedConnection);
        });
    }

    void runQueryHere() override { tell(compute(*m_query)); }

private:
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr error;
    };

    static Outcome compute(const std::function<T()>& query) {
        try {
            return {query(), nullptr};
        } catch (...) {
            return {std::nullopt, std::current_exception()};
        }
    }

    void land(quint64 ticket, Outcome&& outcome) {
        if (landed(ticket))
            tell(std::move(outcome));
    }

    // A listener may add listeners or destroy the stream: each is called from a copy, and the
    // telling stops once the stream is gone.
    void tell(Outcome&& outcome) {
        const QPointer<QueryStreamBase> alive(this);
        if (outcome.error) {
            m_error = outcome.error;
            for (std::size_t i = 0; i < m_errorListeners.size(); ++i) {
                auto listener = m_errorListeners[i];
                listener(outcome.error);
                if (!alive)
                    return;
            }
        } else {
            m_value = std::move(outcome.value);
            m_error = nullptr;
            for (std::size_t i = 0; i < m_listeners.size() && m_value; ++i) {
                auto listener = m_listeners[i];
                listener(*m_value);
                if (!alive)
                    return;
            }
            if (m_owner && m_value)
                handOver();
            if (!alive)
                return;
        }
        Q_EMIT updated();
    }

    void handOver() {
        T value = std::move(*m_value);
        m_value.reset();
        auto owner = m_owner;
        owner(std::move(value));
    }

    std::shared_ptr<const std::function<T()>> m_query; // shared with the run on the data thread
    std::optional<T> m_value;
    std::exception_ptr m_error;
    std::vector<Listener> m_listeners;
    std::function<void(T&&)> m_owner;
    std::vector<ErrorListener> m_errorListeners;
};

} // namespace vd
