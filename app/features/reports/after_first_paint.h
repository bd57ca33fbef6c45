#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

namespace vd {

class ReportStateView;

// What a report builds below its first page, held back until that page is painted: the work
// runs in its order just after the watched widget's next paint, a few milliseconds a turn of the
// event loop, or at once when a caller needs what it builds.
class AfterFirstPaint : public QObject {
    Q_OBJECT
public:
    explicit AfterFirstPaint(QObject* parent = nullptr);

    // The widget whose paint lets the work go; watching it again is harmless.
    void watch(QWidget* painted);
    void add(std::function<void()> work);
    bool empty() const { return m_work.empty(); }
    // Drops what waits, for a page built again from the start.
    void clear() {
        m_work.clear();
        ++m_generation;
    }
    // Runs what waits now.
    void finish();
    // Lets `work` go after the next paint of `painted`.
    void addAfterPaint(QWidget* painted, std::function<void()> work);
    // A report's first page is shown only when its top fills the view, and `rest` follows its
    // paint; false, with nothing shown and nothing waiting, when the top is too short.
    bool showFirstPage(bool filled, ReportStateView* states, QWidget* painted, std::function<void()> rest);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The longest a turn of the event loop runs what waits, once its first work is done.
    static constexpr int kSliceMs = 4;
    void runSlice();
    void queueSlice();

    QPointer<QWidget> m_painted;
    std::vector<std::function<void()>> m_work;
    bool m_queued = false;
    // Bumped by clear(): the rest of a slice under way is of a page built again.
    int m_generation = 0;
};

} // namespace vd
