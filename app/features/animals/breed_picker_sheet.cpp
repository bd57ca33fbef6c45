#include "features/animals/breed_picker_sheet.h"

#include "features/animals/breed_providers.h"
#include "features/animals/breed_texts.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/list_tile.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace vd {

namespace {

void clearPickerRows(QVBoxLayout* rows) {
    while (QLayoutItem* item = rows->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
}

} // namespace

std::vector<Breed> BreedPickerSheet::filtered(const std::vector<Breed>& breeds, const QString& search) {
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty())
        return breeds;
    std::vector<Breed> out;
    for (const auto& b : breeds)
        if (b.name.toLower().contains(needle))
            out.push_back(b);
    return out;
}

BreedPickerSheet::BreedPickerSheet(QString catalogueKey, ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("breedPickerSheet"));
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, 0, spacing::l, spacing::l);
    column->setSpacing(spacing::s);
    m_search = new OutlinedField(t.breedSearchHint(), this);
    m_search->edit()->setObjectName(QStringLiteral("breedPickerSearch"));
    column->addWidget(m_search);

    auto* stateHolder = new QWidget(this);
    m_states = new QStackedLayout(stateHolder);
    auto* loading = new QWidget(stateHolder);
    (new QVBoxLayout(loading))->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_states->addWidget(loading);
    m_message = plainTextLabel(QString(), TypeRole::bodyMedium, activeColorScheme().onSurfaceVariant,
                               stateHolder, QStringLiteral("breedPickerMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_states->addWidget(m_message);
    auto* list = new QWidget(stateHolder);
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(spacing::xs);
    m_states->addWidget(list);
    column->addWidget(stateHolder, 1);
    column->addStretch(0);
    auto* guide = textButton(t.breedPickerGuide(), this, QStringLiteral("menu_book"));
    guide->setObjectName(QStringLiteral("breedPickerGuide"));
    connect(guide, &QPushButton::clicked, this, &BreedPickerSheet::guideRequested);
    column->addWidget(guide, 0, Qt::AlignLeading);

    connect(m_search->edit(), &QLineEdit::textChanged, this, [this] { showRows(); });
    m_ref.listen(breedsForKindProvider(catalogueKey),
                 [this](const AsyncValue<std::vector<Breed>>& v) { showState(v); });
}

void BreedPickerSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(0, m_search->edit(), [edit = m_search->edit()] { edit->setFocus(); });
}

void BreedPickerSheet::showState(const AsyncValue<std::vector<Breed>>& state) {
    if (state.hasError() && !state.hasValue()) {
        m_loaded = false;
        clearPickerRows(m_rows);
        m_message->setText(readFailedText(state.errorPtr()));
        m_states->setCurrentIndex(1);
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

void BreedPickerSheet::showRows() {
    if (!m_loaded)
        return;
    clearPickerRows(m_rows);
    const auto shown = filtered(m_breeds, m_search->edit()->text());
    if (shown.empty()) {
        m_message->setText(AppLocalizations::ofOrTemplate().breedPickerNoMatch());
        m_states->setCurrentIndex(1);
        return;
    }
    QWidget* holder = m_rows->parentWidget();
    for (const auto& b : shown) {
        auto* tile =
            makeListTile({{}, b.name, BreedTexts::subtitle(b), QStringLiteral("breed_") + b.id}, holder);
        connect(tile, &QPushButton::clicked, this, [this, b] { Q_EMIT picked(b); });
        m_rows->addWidget(tile);
    }
    m_states->setCurrentIndex(2);
}

} // namespace vd
