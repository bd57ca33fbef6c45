#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractScrollArea;
class QWidget;

namespace vd {

// The rows of a long list on a scrolling page, built a window at a time: the next window is
// added once the list's end comes within a screen of the view's bottom, so a report with
// thousands of rows paints its first page with a few dozen.
class ScrollGrownRows : public QObject {
    Q_OBJECT
public:
    // `grow` adds the next rows to `list` and says whether any are left.
    ScrollGrownRows(QWidget* list, std::function<bool()> grow);

    bool done() const { return m_done; }
    // Adds the next window now, as a scroll to the list's end would (false once all are built).
    bool growNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach();
    void check();

    QWidget* m_list;
    std::function<bool()> m_grow;
    QPointer<QAbstractScrollArea> m_area;
    bool m_done = false;
};

} // namespace vd
