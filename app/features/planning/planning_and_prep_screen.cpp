/*
 * Builds the planning hub: a recommendation card, then a tile for each listed page that is
 * mounted. The tables below pair a page with its icon, title and count wording. The constructor
 * first creates the tiles with the text for an unknown count, then listens to the count providers;
 * their callbacks go through setCount(), which finds the tile in m_cards and rewrites its subtitle
 * with countText(). Tiles therefore have to exist before the subscriptions are made.
 */
#include "features/planning/planning_and_prep_screen.h"
#include "l10n/app_localizations.h"

#include "data/services/planning/public/planning_api.h"
#include "features/home/home_tab_pages.h"
#include "features/planning/recommendation_card.h"
#include "shared/list_tile.h"
#include "shared/navigator.h"
#include "shared/page_host.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/scrolling_column.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

namespace {

// The planning service supplies this number directly; the three providers below stream whole
// lists, which sizeOf() reduces to a count. Being auto-disposed, they are meant to last only while
// something listens.
const StreamProvider<int> hubPlannedCountProvider(
    QStringLiteral("hubPlannedCountProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<PlanningApi>())->watchPlannedCount(); },
    Lifetime::autoDispose);

const StreamProvider<std::vector<WishlistEntry>> hubWishlistProvider(
    QStringLiteral("hubWishlistProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<PlanningApi>())->watchWishlist(); }, Lifetime::autoDispose);

const StreamProvider<std::vector<PerennialPlanEntry>> hubPerennialPlansProvider(
    QStringLiteral("hubPerennialPlansProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<PlanningApi>())->watchPerennialPlans(); },
    Lifetime::autoDispose);

const StreamProvider<std::vector<SeedInventoryEntry>> hubSeedInventoryProvider(
    QStringLiteral("hubSeedInventoryProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<PlanningApi>())->watchSeedInventory(); },
    Lifetime::autoDispose);

// The title is a pointer to a member function rather than a text, because the table is a constant
// and the words depend on the localizations in use when the screen is built.
struct NavCard {
    ShellPage page;
    const char* icon;
    QString (AppLocalizations::*title)() const;
};

// The order here is the order of the tiles on the screen.
const NavCard kCards[] = {
    {ShellPage::catalogBrowser, "menu_book", &AppLocalizations::planningBrowseCatalog},
    {ShellPage::planYear, "event_note", &AppLocalizations::planningNextSeason},
    {ShellPage::nursery, "eco", &AppLocalizations::planningNursery},
    {ShellPage::seedCatalog, "grass", &AppLocalizations::planningSeedCatalog},
    {ShellPage::perennialPlans, "park", &AppLocalizations::planningPerennialPlans},
    {ShellPage::catalogWishlist, "favorite_border", &AppLocalizations::planningMyWishlist},
};

struct CountWords {
    ShellPage page;
    QString (AppLocalizations::*text)(int count) const;
};

// Catalog browsing has no entry, as countText() answers for it before looking here. Another page
// without an entry gets an empty line.
const CountWords kCountWords[] = {
    {ShellPage::planYear, &AppLocalizations::planningHubPlannedCount},
    {ShellPage::nursery, &AppLocalizations::planningHubNurseryCount},
    {ShellPage::seedCatalog, &AppLocalizations::planningHubSeedCount},
    {ShellPage::perennialPlans, &AppLocalizations::planningHubPerennialCount},
    {ShellPage::catalogWishlist, &AppLocalizations::planningHubWishlistCount},
};

// No value, as opposed to an empty list, gives no count: a list of three gives 3, an empty one 0,
// and a stream that has not delivered gives nullopt.
template <class T> std::optional<int> sizeOf(const AsyncValue<std::vector<T>>& v) {
    return v.hasValue() ? std::optional<int>(int(v.valueOrNull()->size())) : std::nullopt;
}

} // namespace

QString PlanningAndPrepScreen::countText(ShellPage page, std::optional<int> count) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (page == ShellPage::catalogBrowser)
        return t.planningAnnualPerennialLearnWhat();
    // While its count is not known the planned line is blank; the others read as none.
    if (!count && page == ShellPage::planYear)
        return QStringLiteral(" ");
    // With no count, the wishlist line is worded for 0, while the planned line has already
    // returned a blank. A count of 4 is passed on unchanged, and the localized function picks the
    // wording.
    const int n = count.value_or(0);
    for (const auto& words : kCountWords)
        if (words.page == page)
            return (t.*words.text)(n);
    return {};
}

PlanningAndPrepScreen::PlanningAndPrepScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().planningPlanningPrep(), parent)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("planningAndPrepScreen"));
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* body = new QWidget(this);
    auto* outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    // The call sets `column` to the layout inside the scroll area, which is why the tiles take
    // that layout's parent widget as their own parent.
    outer->addWidget(makeScrollingColumn(
        body, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::l), spacing::m, 720));
    column->addWidget(new RecommendationCard(m_container, column->parentWidget()));
    for (const auto& card : kCards) {
        // Asked when the screen is built, by which time the pages have been mounted during static
        // initialization.
        if (!HomeTabPages::hasPage(card.page))
            continue;
        auto* tile =
            makeListTile(ListTile{.icon = QString::fromLatin1(card.icon),
                                  .title = (t.*card.title)(),
                                  .subtitle = countText(card.page, std::nullopt),
                                  .objectName = QStringLiteral("hubCard_") + shellPageName(card.page)},
                         column->parentWidget());
        const ShellPage page = card.page;
        connect(tile, &QPushButton::clicked, this, [this, page] {
            // A null page means there is nothing to open, and the click is then ignored.
            if (Page* p = HomeTabPages::createPage(page))
                PageHost::open(this, p);
        });
        column->addWidget(tile);
        m_cards.emplace(card.page, tile);
    }
    column->addStretch(1);
    setBody(body);

    // Without a container there is nothing to listen to, so the tiles keep the subtitles they were
    // created with.
    if (!m_container)
        return;
    // A missing tile gets no subscription, which spares a stream nobody would see. The
    // subscriptions are stored in the screen because their callbacks capture it.
    if (m_cards.contains(ShellPage::planYear))
        m_subscriptions.push_back(m_container->listen(
            hubPlannedCountProvider,
            [this](const AsyncValue<int>& v) {
                setCount(ShellPage::planYear,
                         v.hasValue() ? std::optional<int>(*v.valueOrNull()) : std::nullopt);
            },
            true));
    if (m_cards.contains(ShellPage::catalogWishlist))
        m_subscriptions.push_back(m_container->listen(
            hubWishlistProvider,
            [this](const AsyncValue<std::vector<WishlistEntry>>& v) {
                setCount(ShellPage::catalogWishlist, sizeOf(v));
            },
            true));
    if (m_cards.contains(ShellPage::perennialPlans))
        m_subscriptions.push_back(m_container->listen(
            hubPerennialPlansProvider,
            [this](const AsyncValue<std::vector<PerennialPlanEntry>>& v) {
                setCount(ShellPage::perennialPlans, sizeOf(v));
            },
            true));
    if (m_cards.contains(ShellPage::seedCatalog))
        m_subscriptions.push_back(m_container->listen(
            hubSeedInventoryProvider,
            [this](const AsyncValue<std::vector<SeedInventoryEntry>>& v) {
                setCount(ShellPage::seedCatalog, sizeOf(v));
            },
            true));
}

// Members are destroyed before the Page base deletes the child widgets, so the subscriptions go
// while the tiles their callbacks write to still exist.
PlanningAndPrepScreen::~PlanningAndPrepScreen() = default;

// Does nothing for a page without a tile. The subtitle is found by its object name, so renaming
// that label in the tile would silently stop the counts from updating.
void PlanningAndPrepScreen::setCount(ShellPage page, std::optional<int> count) {
    const auto it = m_cards.find(page);
    if (it == m_cards.end())
        return;
    if (auto* subtitle = it->second->findChild<QLabel*>(QStringLiteral("tileSubtitle")))
        subtitle->setText(countText(page, count));
}

namespace {
// The constant exists for its initializer, which registers the page at start-up. The screen itself
// is made later by the lambda, and with no container given it takes the one current at that
// moment.
const bool kPlanningScreenMounted =
    HomeTabPages::mountPage(ShellPage::planningAndPrep, [] { return new PlanningAndPrepScreen(); });
} // namespace

} // namespace vd
