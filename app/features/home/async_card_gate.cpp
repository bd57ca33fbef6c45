/*
 * Puts a dashboard card into a wrapper and switches between that card, a load-error card and
 * nothing at all. In the last case the wrapper hides itself too, so it takes no room in a parent
 * layout.
 */
#include "features/home/async_card_gate.h"

#include "features/home/card_load_error.h"

#include <QVBoxLayout>

namespace vd {

AsyncCardGate::AsyncCardGate(const QString& title, std::function<void()> retry, QWidget* card,
                             QWidget* parent)
    : QWidget(parent)
    , m_title(title)
    , m_retry(std::move(retry))
    , m_card(card) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_card->setParent(this);
    column->addWidget(m_card);
    m_card->hide();
    hide();
}

void AsyncCardGate::setShowing(Showing showing) {
    m_showing = showing;
    // The error card is built at the first failure and afterwards just shown or hidden.
    if (showing == Showing::error && !m_error) {
        m_error = new CardLoadError(m_title, m_retry, this);
        layout()->addWidget(m_error);
    }
    m_card->setVisible(showing == Showing::card);
    if (m_error)
        m_error->setVisible(showing == Showing::error);
    setVisible(showing != Showing::nothing);
}

} // namespace vd
