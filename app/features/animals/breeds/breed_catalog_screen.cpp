#include "features/animals/breeds/breed_catalog_screen.h"

#include "data/services/animals/poultry_breed_kinds.h"
#include "features/animals/breed_providers.h"
#include "features/animals/breed_texts.h"
#include "features/animals/breeds/breed_list_tile.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/navigator.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

void clearCatalogRows(QVBoxLayout* rows) {
    while (QLayoutItem* item = rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

} // namespace

std::vector<Breed> BreedCatalogScreen::filtered(const std::vector<Breed>& breeds, const QString& search) {
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty())
        return breeds;
    std::vector<Breed> out;
    for (const auto& b : breeds)
        if (b.name.toLower().contains(needle) ||
            b.countryOfOrigin.value_or(QString()).toLower().contains(needle) ||
            b.eggColorGroup.value_or(QString()).contains(needle))
            out.push_back(b);
    return out;
}

BreedCatalogScreen::BreedCatalogScreen(QString kind, ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().breedCatalogTitle(), parent)
    , m_ref(container)
    , m_kind(std::move(kind)) {
    setObjectName(QStringLiteral("breedCatalogScreen"));
    const auto& t = AppLocalizations::ofOrTemplate();

    auto* kindButton = iconButton(QStringLiteral("category"), t.breedCatalogKindMenu(),
                                  QStringLiteral("breedCatalogKind"), this);
    m_menu = new QMenu(kindButton);
    m_menu->setObjectName(QStringLiteral("breedCatalogKindMenu"));
    auto* group = new QActionGroup(m_menu);
    for (const auto& k : poultryBreedKinds()) {
        QAction* action = m_menu->addAction(BreedTexts::kindLabel(k.key));
        action->setObjectName(QStringLiteral("breedKind_") + k.key);
        action->setCheckable(true);
        action->setChecked(k.key == m_kind);
        action->setData(k.key);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, key = k.key] { setKind(key); });
    }
    kindButton->setMenu(m_menu);
    kindButton->setPopupMode(QToolButton::InstantPopup);
    addAction(kindButton);

    auto* body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        body, column, QMargins(spacing::l, spacing::m, spacing::l, spacing::xl), spacing::xs, 760);
    QWidget* content = column->parentWidget();
    m_search = new OutlinedField(t.breedSearchHint(), content);
    m_search->edit()->setObjectName(QStringLiteral("breedCatalogSearch"));
    column->addWidget(m_search);
    column->addSpacing(spacing::s);

    auto* stateHolder = new QWidget(content);
    m_states = new QStackedLayout(stateHolder);
    auto* loading = new QWidget(stateHolder);
    (new QVBoxLayout(loading))->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_states->addWidget(loading);
    m_message = plainTextLabel(QString(), TypeRole::bodyLarge, activeColorScheme().onSurfaceVariant,
                               stateHolder, QStringLiteral("breedCatalogMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_states->addWidget(m_message);
    auto* list = new QWidget(stateHolder);
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(spacing::xs);
    m_states->addWidget(list);
    column->addWidget(stateHolder);
    column->addStretch(1);
    bodyColumn->addWidget(scroll);
    setBody(body);

    connect(m_search->edit(), &QLineEdit::textChanged, this, [this] { showRows(); });
    watchKind();
}

void BreedCatalogScreen::setKind(const QString& kind) {
    if (kind == m_kind)
        return;
    m_kind = kind;
    for (QAction* a : m_menu->actions())
        a->setChecked(a->data().toString() == kind);
    watchKind();
}

void BreedCatalogScreen::watchKind() {
    m_loaded = false;
    m_states->setCurrentIndex(0);
    m_kindRef = std::make_unique<ConsumerRef>(m_ref.containerOrNull());
    if (!m_ref.hasContainer())
        return;
    m_kindRef->listen(breedsForKindProvider(m_kind),
                      [this](const AsyncValue<std::vector<Breed>>& v) { showState(v); });
}

void BreedCatalogScreen::showState(const AsyncValue<std::vector<Breed>>& state) {
    if (state.hasError() && !state.hasValue()) {
        m_loaded = false;
        clearCatalogRows(m_rows);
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

void BreedCatalogScreen::showRows() {
    if (!m_loaded)
        return;
    clearCatalogRows(m_rows);
    const auto shown = filtered(m_breeds, m_search->edit()->text());
    if (shown.empty()) {
        m_message->setText(AppLocalizations::ofOrTemplate().breedCatalogNoMatch());
        m_states->setCurrentIndex(1);
        return;
    }
    QWidget* holder = m_rows->parentWidget();
    for (const auto& b : shown)
        m_rows->addWidget(makeBreedListTile(b, m_ref.containerOrNull(), holder));
    m_states->setCurrentIndex(2);
}

} // namespace vd
