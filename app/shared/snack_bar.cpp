#include "shared/snack_bar.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace vd {

namespace {
QPointer<SnackBarMessenger>& rootMessenger() {
    static QPointer<SnackBarMessenger> m;
    return m;
}

std::vector<QPointer<QWidget>>& keptClear() {
    static std::vector<QPointer<QWidget>> widgets;
    return widgets;
}
} // namespace

SnackBarView::SnackBarView(const SnackBar& bar, QWidget* parent)
    : QFrame(parent)
    , m_text(bar.text)
    , m_durationMs(std::max(bar.durationMs, 0)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("SnackBar"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 8, 8, 8);
    auto* label = new QLabel(bar.text, this);
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    if (!bar.actionLabel.isEmpty()) {
        auto* action = new QPushButton(bar.actionLabel, this);
        action->setFlat(true);
        auto onAction = bar.onAction;
        connect(action, &QPushButton::clicked, this, [this, onAction] {
            if (onAction)
                onAction();
            close();
        });
        layout->addWidget(action);
    }
    if (bar.showCloseButton) {
        auto* closeButton = new QToolButton(this);
        closeButton->setText(QStringLiteral("✕"));
        closeButton->setToolTip(t.snackBarDismiss());
        connect(closeButton, &QToolButton::clicked, this, &SnackBarView::close);
        layout->addWidget(closeButton);
    }
    if (bar.durationMs > 0)
        QTimer::singleShot(bar.durationMs, this, &SnackBarView::close);
}

void SnackBarView::close() {
    if (m_closed)
        return;
    m_closed = true;
    hide();
    Q_EMIT closed();
    deleteLater();
}

SnackBarMessenger::SnackBarMessenger(QWidget* host)
    : QObject(host)
    , m_host(host) {
    if (host)
        host->installEventFilter(this);
}

SnackBarMessenger* SnackBarMessenger::root() {
    return rootMessenger();
}
void SnackBarMessenger::setRoot(SnackBarMessenger* messenger) {
    rootMessenger() = messenger;
}

void SnackBarMessenger::keepClearOf(QWidget* widget) {
    auto& widgets = keptClear();
    std::erase_if(widgets, [](const QPointer<QWidget>& w) { return w.isNull(); });
    if (widget && std::find(widgets.begin(), widgets.end(), widget) == widgets.end())
        widgets.emplace_back(widget);
}

SnackBarView* SnackBarMessenger::showSnackBar(const SnackBar& bar) {
    m_queue.push_back(bar);
    if (!m_current)
        showNext();
    return m_current && m_queue.empty() ? m_current.data() : nullptr;
}

SnackBarView* SnackBarMessenger::showSnackBarNow(const SnackBar& bar) {
    m_queue.clear();
    removeCurrent();
    m_queue.push_back(bar);
    showNext();
    return m_current;
}

void SnackBarMessenger::removeCurrent() {
    if (auto* current = m_current.data()) {
        m_current = nullptr;
        disconnect(current, nullptr, this, nullptr);
        current->close();
    }
}

void SnackBarMessenger::showNext() {
    if (m_queue.empty() || !m_host)
        return;
    const SnackBar bar = m_queue.front();
    m_queue.pop_front();
    auto* view = new SnackBarView(bar, m_host);
    m_current = view;
    connect(view, &SnackBarView::closed, this, [this, view] {
        if (m_current == view) {
            m_current = nullptr;
            showNext();
        }
    });
    place();
    view->show();
    view->raise();
    // The widgets it keeps clear of can move under it while it shows (a page sliding in).
    if (!keptClear().empty()) {
        auto* follow = new QTimer(view);
        follow->setInterval(100);
        connect(follow, &QTimer::timeout, this, [this, view] {
            if (m_current == view)
                place();
        });
        follow->start();
    }
}

void SnackBarMessenger::place() {
    if (!m_current || !m_host)
        return;
    const int margin = 12;
    const int width = std::min(m_host->width() - 2 * margin, 640);
    m_current->setFixedWidth(std::max(width, 120));
    m_current->adjustSize();
    QRect bar((m_host->width() - m_current->width()) / 2, m_host->height() - m_current->height() - margin,
              m_current->width(), m_current->height());
    bar.moveBottom(clearTop(bar) - margin);
    m_current->move(bar.topLeft());
}

// The lowest bottom edge the bar can have without covering a widget kept clear of.
int SnackBarMessenger::clearTop(const QRect& bar) const {
    QRect placed = bar;
    int bottom = bar.bottom() + 12;
    // Rising above one widget can bring the bar into another's way; a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        bool moved = false;
        for (const QPointer<QWidget>& w : keptClear()) {
            if (!w || !w->isVisible() || !m_host->isAncestorOf(w))
                continue;
            const QRect area(w->mapTo(m_host.data(), QPoint(0, 0)), w->size());
            if (area.intersects(placed) && area.top() < bottom) {
                bottom = area.top();
                placed.moveBottom(bottom - 12);
                moved = true;
            }
        }
        if (!moved)
            break;
    }
    return std::max(bottom, placed.height() + 12);
}

bool SnackBarMessenger::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_host && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

SnackBarView* showSnackBarNow(SnackBarMessenger* messenger, const SnackBar& bar) {
    return messenger ? messenger->showSnackBarNow(bar) : nullptr;
}

} // namespace vd
