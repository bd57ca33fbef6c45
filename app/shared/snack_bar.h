#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>

namespace vd {

// What a snack bar says and offers.
struct SnackBar {
    QString text;
    QString actionLabel;
    std::function<void()> onAction;
    int durationMs = 4000;
    bool showCloseButton = true;
};

class SnackBarView;

// Shows snack bars at the bottom of its host widget, one at a time.
class SnackBarMessenger : public QObject {
    Q_OBJECT
public:
    explicit SnackBarMessenger(QWidget* host);

    // The application's root messenger, for code that outlives its own view.
    static SnackBarMessenger* root();
    static void setRoot(SnackBarMessenger* messenger);
    // A snack bar rises above `widget` while it is shown in the bar's way (a page's row of Back /
    // Next buttons), so it never covers it. The widget is forgotten when it is deleted.
    static void keepClearOf(QWidget* widget);

    // Queues the snack bar behind the one on screen.
    SnackBarView* showSnackBar(const SnackBar& bar);
    // Removes the one on screen and empties the queue, then shows this one.
    SnackBarView* showSnackBarNow(const SnackBar& bar);
    void removeCurrent();
    void clearQueue() { m_queue.clear(); }

    SnackBarView* current() const { return m_current; }
    int queued() const { return static_cast<int>(m_queue.size()); }
    QWidget* host() const { return m_host; }

private:
    void showNext();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void place();
    int clearTop(const QRect& bar) const;

    QPointer<QWidget> m_host;
    QPointer<SnackBarView> m_current;
    std::deque<SnackBar> m_queue;
};

// Shows `bar` now, replacing whatever is on screen; the snack bar the application uses for
// every outcome of an action.
SnackBarView* showSnackBarNow(SnackBarMessenger* messenger, const SnackBar& bar);
inline SnackBarView* showSnackBarNow(SnackBarMessenger* messenger, const QString& text) {
    SnackBar bar;
    bar.text = text;
    return showSnackBarNow(messenger, bar);
}

// One shown snack bar; its controller.
class SnackBarView : public QFrame {
    Q_OBJECT
public:
    SnackBarView(const SnackBar& bar, QWidget* parent);
    QString text() const { return m_text; }
    // How long it stays before it closes by itself (0: until closed).
    int durationMs() const { return m_durationMs; }
    void close();

Q_SIGNALS:
    void closed();

private:
    QString m_text;
    int m_durationMs = 0;
    bool m_closed = false;
};

} // namespace vd
