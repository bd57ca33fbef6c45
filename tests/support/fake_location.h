/*
 * Keeps the newest request's callback and answers it through answerNow(), either from within
 * requestPosition() or later from the test.
 */
#pragma once

#include "platform/location_plugin.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace vd::test {

// Answers position requests with `answer`, at once or (with `deferred`) when answerNow() is called.
class FakeLocation : public LocationPlugin {
public:
    void requestPosition(int timeoutMs, QObject* context, std::function<void(const Answer&)> done) override {
        ++requests;
        lastTimeoutMs = timeoutMs;
        m_context = context;
        m_done = std::move(done);
        if (!deferred)
            answerNow();
    }
    void answerNow() {
        if (!m_done || !m_context)
            return;
        // Emptied before the call, so a callback that asks again can store its successor, and a
        // second answerNow() does nothing. A destroyed context also drops the answer.
        auto done = std::move(m_done);
        m_done = nullptr;
        done(answer);
    }
    Answer answer{Outcome::position, 51.5, -0.12, {}};
    bool deferred = false;
    int requests = 0;
    int lastTimeoutMs = 0;

private:
    QPointer<QObject> m_context;
    std::function<void(const Answer&)> m_done;
};

} // namespace vd::test
