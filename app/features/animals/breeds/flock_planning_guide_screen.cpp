/*
 * Builds one scrolling page of ways into poultry breed planning: a tile that pushes the breed
 * finder, a recommendation card for chickens, a tile that pushes the chicken catalogue, and a
 * footnote. The constructor lays everything out once. After that the page itself changes just the
 * catalogue tile's subtitle, which the listener on allBreedsProvider rewrites through countLine.
 * The card and both pushed screens get the container this page reads from.
 */
#include "features/animals/breeds/flock_planning_guide_screen.h"

#include "features/animals/breed_providers.h"
#include "features/animals/breed_texts.h"
#include "features/animals/breeds/breed_catalog_screen.h"
#include "features/animals/breeds/breed_finder_screen.h"
#include "features/animals/breeds/poultry_recommendation_card.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "shared/list_tile.h"
#include "shared/navigator.h"
#include "shared/plain_text_label.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

// Asks for a value rather than for success, so a state that still carries a list keeps its count
// even while it reloads. An empty list is a value too and gives a count of 0.
QString FlockPlanningGuideScreen::countLine(const AsyncValue<std::vector<Breed>>& breeds) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!breeds.hasValue())
        return t.breedPlanningBook();
    return t.breedPlanningCount(int(breeds.value().size()), BreedTexts::kindsSentence(breeds.value()));
}

FlockPlanningGuideScreen::FlockPlanningGuideScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().breedPlanningTitle(), parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("flockPlanningGuide"));
    const auto& t = AppLocalizations::ofOrTemplate();
    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        this, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl), spacing::m, 760);
    // The widgets below are parented to the widget that holds the column, so they scroll with it.
    QWidget* content = column->parentWidget();

    auto* find = makeListTile({QStringLiteral("tune"), t.breedPlanningFind(), t.breedPlanningFindHint(),
                               QStringLiteral("breedGuideFind"), SurfaceRole::primaryContainer},
                              content);
    connect(find, &QPushButton::clicked, this,
            [this] { HomeTabPages::pushFrom(this, new BreedFinderScreen(m_ref.containerOrNull())); });
    column->addWidget(find);

    column->addWidget(
        new PoultryRecommendationCard(QStringLiteral("chicken"), 0, m_ref.containerOrNull(), content));

    auto* browse = makeListTile({QStringLiteral("menu_book"), t.breedPlanningBrowse(), t.breedPlanningBook(),
                                 QStringLiteral("breedGuideBrowse"), SurfaceRole::container},
                                content);
    // The subtitle belongs to the tile and is found by its object name. findChild gives null when
    // no label has that name, which is why the listener tests the pointer.
    m_browseSubtitle = browse->findChild<QLabel*>(QStringLiteral("tileSubtitle"));
    connect(browse, &QPushButton::clicked, this, [this] {
        HomeTabPages::pushFrom(this,
                               new BreedCatalogScreen(QStringLiteral("chicken"), m_ref.containerOrNull()));
    });
    column->addWidget(browse);

    auto* footnote =
        plainTextLabel(t.breedPlanningFootnote(), TypeRole::bodySmall, activeColorScheme().onSurfaceVariant,
                       content, QStringLiteral("breedGuideFootnote"));
    footnote->setWordWrap(true);
    column->addWidget(footnote);
    column->addStretch(1);
    setBody(scroll);

    // Registered after m_browseSubtitle is set, so a state delivered straight away already finds
    // its label.
    m_ref.listen(allBreedsProvider, [this](const AsyncValue<std::vector<Breed>>& breeds) {
        if (m_browseSubtitle)
            m_browseSubtitle->setText(countLine(breeds));
    });
}

} // namespace vd
