#include "features/animals/breed_list_states.h"

#include "shared/failure_reason.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vd {

BreedListStates::BreedListStates(TypeRole messageRole, const QString& messageName, QString noMatch,
                                 Filter filter, RowMaker makeRow, QWidget* parent)
    : QWidget(parent)
    , m_noMatch(std::move(noMatch))
    , m_filter(std::move(filter))
    , m_makeRow(std::move(makeRow)) {
    m_states = new QStackedLayout(this);
    auto* loading = new QWidget(this);
    (new QVBoxLayout(loading))->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_states->addWidget(loading);
    m_message =
        plainTextLabel(QString(), messageRole, activeColorScheme().onSurfaceVariant, this, messageName);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_states->addWidget(m_message);
    auto* list = new QWidget(this);
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(spacing::xs);
    m_states->addWidget(list);
}

void BreedListStates::showLoading() {
    m_loaded = false;
    m_states->setCurrentIndex(0);
}

void BreedListStates::showState(const AsyncValue<std::vector<Breed>>& state) {
    if (state.hasError() && !state.hasValue()) {
        m_loaded = false;
        clearRows();
        showMessage(readFailedText(state.errorPtr()));
        return;
    }
    if (!state.hasValue()) {
        m_states->setCurrentIndex(0);
        return;
    }
    m_breeds = state.value();
    m_loaded = true;
    showRows();
}

void BreedListStates::showRows() {
    if (!m_loaded)
        return;
    clearRows();
    const auto shown = m_filter(m_breeds);
    if (shown.empty()) {
        showMessage(m_noMatch);
        return;
    }
    QWidget* holder = m_rows->parentWidget();
    for (const auto& b : shown)
        m_rows->addWidget(m_makeRow(b, holder));
    m_states->setCurrentIndex(2);
}

void BreedListStates::clearRows() {
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

void BreedListStates::showMessage(const QString& text) {
    m_message->setText(text);
    m_states->setCurrentIndex(1);
}

} // namespace vd
