#pragma once

#include <QDateTime>
#include <functional>

namespace vd {

// The one "now" of the application; tests replace it.
class Clock {
public:
    using Source = std::function<QDateTime()>;

    static QDateTime now();
    static qint64 nowSeconds() { return now().toSecsSinceEpoch(); }

    // Replaces the source of "now" (nullptr restores the system clock).
    static void setSource(Source source);
    // Freezes the clock at one instant.
    static void setFixed(const QDateTime& instant);
    static void reset() { setSource(nullptr); }
};

// Restores the system clock when it goes out of scope.
class ScopedClock {
public:
    explicit ScopedClock(const QDateTime& instant) { Clock::setFixed(instant); }
    explicit ScopedClock(Clock::Source source) { Clock::setSource(std::move(source)); }
    ~ScopedClock() { Clock::reset(); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

} // namespace vd
