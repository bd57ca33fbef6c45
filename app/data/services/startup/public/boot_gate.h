#pragma once

#include <QObject>
#include <functional>

namespace vd {

// Tells when this start's boot tasks have finished, so that the background cycle never runs
// over the boot-time seeding and catalogue reconciliation.
class BootGate : public QObject {
    Q_OBJECT
public:
    static BootGate& instance();
    bool isOpen() const { return m_open; }
    void open();
    // Back to closed (tests).
    void reset() { m_open = false; }
    // Runs fn now when the boot tasks are done, else as soon as they are (on the UI thread).
    void whenOpen(QObject* context, std::function<void()> fn);

Q_SIGNALS:
    void opened();

private:
    bool m_open = false;
};

} // namespace vd
