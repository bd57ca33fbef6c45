/*
 * Loads plant suggestions through an auto-disposed provider and shows them in a card view, with a
 * loading row until a first value arrives. Two subscriptions feed the card: one replaces the
 * results, the other refills the set of wishlisted variety ids that decides which hearts are
 * filled. The view calls back into the card to tune, open or toggle; opening and toggling take the
 * variety id from the facts in the result's payload. Tuning ends by invalidating the suggestions
 * provider, so new results come back through the same subscription.
 */
#include "features/planning/recommendation_card.h"
#include "l10n/app_localizations.h"

#include "data/services/catalogue/public/catalogue_api.h"
#include "data/services/planning/public/planning_api.h"
#include "data/services/recommendation/public/plant_recommender.h"
#include "data/services/recommendation/public/recommendation_api.h"
#include "features/home/home_tab_pages.h"
#include "shared/answered.h"
#include "shared/failure_reason.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/page_host.h"
#include "shared/progress_ring.h"
#include "shared/providers/face_provider.h"
#include "shared/recommendations/recommendation_card_view.h"
#include "shared/recommendations/recommendation_prefs_sheet.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vd {

namespace {

// The pointer form of any_cast gives null instead of throwing when the payload holds another type,
// so callers test the answer. The pointer leads into the result itself and must not outlive it.
const PlantCandidateFacts* factsOf(const RecResult& result) {
    return std::any_cast<PlantCandidateFacts>(&result.candidate.payload);
}

} // namespace

// Visible outside this file through the header's extern declaration, unlike the wishlist provider
// below. tune() invalidates it to have the suggestions computed again.
const FutureProvider<std::vector<RecResult>> plantRecommendationsProvider(
    QStringLiteral("plantRecommendationsProvider"),
    [](Ref& ref) -> QFuture<std::vector<RecResult>> {
        return valueOrError(ref.watch(faceProvider<RecommendationApi>())->plantSuggestions(10));
    },
    Lifetime::autoDispose);

namespace {

// The varieties on the wishlist, for the hearts.
const StreamProvider<std::vector<WishlistEntry>> recommendationWishlistProvider(
    QStringLiteral("recommendationWishlistProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<PlanningApi>())->watchWishlist(); }, Lifetime::autoDispose);

} // namespace

RecommendationCard::RecommendationCard(ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_container(container ? container : ProviderContainer::current()) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("plantRecommendationCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    m_loading = new QWidget(this);
    m_loading->setObjectName(QStringLiteral("recommendationLoading"));
    auto* loadingRow = new QHBoxLayout(m_loading);
    loadingRow->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    loadingRow->setSpacing(spacing::m);
    loadingRow->addWidget(new ProgressRing(m_loading, 20, 2.5));
    auto* text = new QLabel(t.planningFindingSuggestions(), m_loading);
    text->setFont(typeFont(TypeRole::bodyMedium));
    setLabelColor(text, activeColorScheme().onSurfaceVariant);
    loadingRow->addWidget(text, 1);
    column->addWidget(m_loading);

    // Stays empty when no variety page is registered, so the view is then handed no open action at
    // all.
    RecommendationCardView::ResultAction openAction;
    if (HomeTabPages::varietyPage())
        openAction = [this](const RecResult& r) { open(r); };
    m_view = new RecommendationCardView([this] { tune(); }, std::move(openAction),
                                        [this](const RecResult& r) { toggleWishlist(r); }, this);
    // The view asks the card for a heart's state instead of keeping its own copy, so each change
    // to m_wishlistedVarieties has to be followed by refreshHearts().
    m_view->setWishlisted([this](const RecResult& r) { return isWishlisted(r); });
    column->addWidget(m_view);

    // The listeners come last because they use m_loading and m_view, which must exist before a
    // value is delivered. Without a container nothing is listened to, and show() never runs to
    // hide the loading row.
    if (m_container)
        m_subscription = m_container->listen(
            plantRecommendationsProvider,
            [this](const AsyncValue<std::vector<RecResult>>& value) { show(value); }, true);
    if (m_container)
        m_wishlistSubscription = m_container->listen(
            recommendationWishlistProvider,
            [this](const AsyncValue<std::vector<WishlistEntry>>& value) {
                // A value without data leaves the set as it was, so hearts do not empty while the
                // wishlist is being read.
                if (!value.hasValue())
                    return;
                // Refilled from scratch, so varieties taken off the wishlist elsewhere lose their
                // heart too.
                m_wishlistedVarieties.clear();
                for (const WishlistEntry& entry : *value.valueOrNull())
                    m_wishlistedVarieties.insert(entry.variety.id);
                m_view->refreshHearts();
            },
            true);
}

RecommendationCard::~RecommendationCard() = default;

// The loading row shows only while there is no value at all: a re-run that still carries the
// previous list keeps that list on screen. An error empties the view even when an older list comes
// with it.
void RecommendationCard::show(const AsyncValue<std::vector<RecResult>>& value) {
    m_loading->setVisible(value.isLoading() && !value.hasValue());
    // A failed run shows nothing; the rest of the screen goes on.
    m_view->setResults(value.hasValue() && !value.hasError() ? *value.valueOrNull()
                                                             : std::vector<RecResult>{});
}

void RecommendationCard::tune() {
    // The pointer is passed as a parameter, not captured: parameters are kept in the coroutine's
    // frame, while the captures of this temporary lambda would be gone after the first suspension.
    [](QPointer<RecommendationCard> self) -> QCoro::Task<> {
        const bool saved = co_await showRecommendationPrefsSheet(self, self->m_container);
        // The card or its container may be destroyed while the sheet is open, so both are tested
        // again after the wait.
        if (saved && self && self->m_container)
            self->m_container->invalidate(plantRecommendationsProvider);
    }(this);
}

void RecommendationCard::open(const RecResult& result) {
    const auto* facts = factsOf(result);
    // Gives up quietly when the payload holds other facts, names no variety, or there is no page
    // to open.
    if (!facts || !facts->varietyId || !m_container || !HomeTabPages::varietyPage())
        return;
    whenAnswered(
        this, m_container->read(faceProvider<RecommendationApi>())->catalogueRows(*facts),
        [this](const std::optional<std::pair<Crop, Variety>>& rows) {
            // The crop or variety may have gone since the list was made.
            if (!rows || !HomeTabPages::varietyPage())
                return;
            // The page builder may return null, in which case nothing is opened.
            if (Page* page = HomeTabPages::varietyPage()(rows->first, rows->second))
                PageHost::open(this, page);
        },
        [](const Failure& failure) { showSnackBarNow(SnackBarMessenger::root(), readFailedText(failure)); });
}

// A result without plant facts or without a variety id counts as not wishlisted.
bool RecommendationCard::isWishlisted(const RecResult& result) const {
    const auto* facts = factsOf(result);
    return facts && facts->varietyId && m_wishlistedVarieties.contains(*facts->varietyId);
}

void RecommendationCard::toggleWishlist(const RecResult& result) {
    const auto* facts = factsOf(result);
    if (!facts || !facts->varietyId || !m_container)
        return;
    // Copied because the answer arrives later, when the result passed in may no longer exist.
    const QString varietyId = *facts->varietyId;
    // The new state is the opposite of what the local set says: an id in the set gives false and
    // is removed. The set is not touched before the write is answered, so after a failure the
    // heart still shows the old state.
    const bool on = !isWishlisted(result);
    whenAnswered(
        this, m_container->read(faceProvider<CatalogueApi>())->setWishlisted(varietyId, on),
        [this, on, varietyId, name = result.candidate.name]() {
            // The heart follows at once; the wishlist's stream confirms it.
            if (on)
                m_wishlistedVarieties.insert(varietyId);
            else
                m_wishlistedVarieties.remove(varietyId);
            m_view->refreshHearts();
            showSnackBarNow(SnackBarMessenger::root(),
                            on ? AppLocalizations::ofOrTemplate().planningAddedNameWishlist(name)
                               : AppLocalizations::ofOrTemplate().planningRemovedNameFromWishlist(name));
        },
        [](const Failure& failure) { showSnackBarNow(SnackBarMessenger::root(), writeFailedText(failure)); });
}

} // namespace vd
