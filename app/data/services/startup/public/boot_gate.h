#pragma once

#include <QObject>
#include <functional>

namespace vd {

// Tells when this start's boot tasks have finished and the file's check found it sound, so that
// the background cycle never runs over the boot-time seeding and catalogue reconciliation, nor
// writes to a file not yet checked.
class BootGate : public QObject {
    Q_OBJECT
public:
    static BootGate& instance();
    bool isOpen() const { return m_open; }
    void open();
    // Back to closed (tests).
    void reset() { m_open = false; }
    // Runs fn now when the gate is open, else as soon as it is (on the UI thread).
    void whenOpen(QObject* context, std::function<void()> fn);

Q_SIGNALS:
    void opened();

private:
    bool m_open = false;
};

} // namespace vd
