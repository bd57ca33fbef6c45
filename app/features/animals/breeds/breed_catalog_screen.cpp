/*
 * Lists the breeds of one poultry kind, with a menu to change the kind and a field to narrow the
 * list. The constructor builds all three and then calls watchKind(), which listens to the chosen
 * kind and hands each state to the list. A pick in the menu goes through setKind() to the same
 * watchKind(), while typing goes straight to the list's showRows() and leaves the subscription
 * alone.
 */
#include "features/animals/breeds/breed_catalog_screen.h"

#include "data/services/animals/public/poultry_breed_kinds.h"
#include "features/animals/breed_list_states.h"
#include "features/animals/breed_providers.h"
#include "features/animals/breed_texts.h"
#include "features/animals/breeds/breed_list_tile.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/navigator.h"
#include "shared/outlined_field.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QActionGroup>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

// A missing origin or colour group counts as empty text and cannot match, since the needle is not
// empty by then. The search " Bro " becomes "bro" and finds the stored group "brown"; the group is
// compared as stored, so it has to be kept in lower case.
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
        // triggered comes from a pick by the user, not from setChecked(), so the ticks set in
        // setKind() do not call it again.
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

    // The filter reads the search field each time it runs, so m_search has to exist before the
    // list first uses it.
    m_list = new BreedListStates(
        TypeRole::bodyLarge, QStringLiteral("breedCatalogMessage"), t.breedCatalogNoMatch(),
        [this](const std::vector<Breed>& breeds) { return filtered(breeds, m_search->edit()->text()); },
        [this](const Breed& b, QWidget* holder) {
            return makeBreedListTile(b, m_ref.containerOrNull(), holder);
        },
        content);
    column->addWidget(m_list);
    column->addStretch(1);
    bodyColumn->addWidget(scroll);
    setBody(body);

    connect(m_search->edit(), &QLineEdit::textChanged, m_list, &BreedListStates::showRows);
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

// The kind has a ConsumerRef of its own, so it can be replaced for a new kind while m_ref stays.
// Loading is shown first, because it would otherwise cover a state delivered during listen().
void BreedCatalogScreen::watchKind() {
    m_list->showLoading();
    m_kindRef = std::make_unique<ConsumerRef>(m_ref.containerOrNull());
    if (!m_ref.hasContainer())
        return;
    m_kindRef->listen(breedsForKindProvider(m_kind),
                      [this](const AsyncValue<std::vector<Breed>>& v) { m_list->showState(v); });
}

} // namespace vd
