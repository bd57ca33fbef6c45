#pragma once

#include "data/services/recommendation/public/recommendation_prefs_data.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>

namespace vd {

class Page;
class ProviderContainer;
class RecommendationCardView;

// Ten suggestions for the active place (climate back-fill on), computed off the UI thread.
extern const FutureProvider<std::vector<RecResult>> plantRecommendationsProvider;

// The plant recommendations card: "Finding suggestions for you…" while it loads, nothing when the
// run fails or finds nothing, else the card view with Tune, Open and the wishlist heart, filled for a crop on
// the wishlist.
class RecommendationCard : public QWidget {
    Q_OBJECT
public:
    explicit RecommendationCard(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~RecommendationCard() override;

    RecommendationCardView* view() const { return m_view; }

private:
    void show(const AsyncValue<std::vector<RecResult>>& value);
    void tune();
    void open(const RecResult& result);
    void toggleWishlist(const RecResult& result);
    bool isWishlisted(const RecResult& result) const;

    QPointer<ProviderContainer> m_container;
    std::unique_ptr<ProviderSubscription> m_subscription;
    std::unique_ptr<ProviderSubscription> m_wishlistSubscription;
    QSet<QString> m_wishlistedVarieties;
    QWidget* m_loading;
    RecommendationCardView* m_view;
};

} // namespace vd
