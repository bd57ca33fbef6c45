#include "platform/clock.h"

#include <QMutex>

namespace vd {

namespace {
QMutex& clockMutex() {
    static QMutex m;
    return m;
}
Clock::Source& clockSource() {
    static Clock::Source s;
    return s;
}
} // namespace

QDateTime Clock::now() {
    Source source;
    {
        QMutexLocker lock(&clockMutex());
        source = clockSource();
    }
    return source ? source() : QDateTime::currentDateTime();
}

void Clock::setSource(Source source) {
    QMutexLocker lock(&clockMutex());
    clockSource() = std::move(source);
}

void Clock::setFixed(const QDateTime& instant) {
    setSource([instant] { return instant; });
}

} // namespace vd
