#include "shared/snack_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace vd {

namespace {
QPointer<SnackBarMessenger>& rootMessenger() {
    static QPointer<SnackBarMessenger> m;
    return m;
}
} // namespace

SnackBarView::SnackBarView(const SnackBar& bar, QWidget* parent)
    : QFrame(parent)
    , m_text(bar.text) {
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
        closeButton->setToolTip(QStringLiteral("Dismiss"));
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
}

void SnackBarMessenger::place() {
    if (!m_current || !m_host)
        return;
    const int margin = 12;
    const int width = std::min(m_host->width() - 2 * margin, 640);
    m_current->setFixedWidth(std::max(width, 120));
    m_current->adjustSize();
    m_current->move((m_host->width() - m_current->width()) / 2,
                    m_host->height() - m_current->height() - margin);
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
