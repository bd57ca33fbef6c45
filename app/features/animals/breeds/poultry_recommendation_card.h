#pragma once

#include "data/services/recommendation/public/recommendation_engine.h"
#include "shared/providers/consumer_ref.h"

#include <QWidget>
#include <vector>

namespace vd {

class ProviderContainer;
class RecommendationCardView;

// "Suggested for you" on the planning guide: the breeds of one poultry kind that suit this
// household, in the recommender's order, with a sheet to tune the preferences. Takes no space
// while it ranks, when ranking fails or finds nothing. A breed opens its page.
class PoultryRecommendationCard : public QWidget {
    Q_OBJECT
public:
    PoultryRecommendationCard(QString kind, int margin, ProviderContainer* container = nullptr,
                              QWidget* parent = nullptr);

    RecommendationCardView* view() const { return m_view; }
    const std::vector<RecResult>& results() const;
    // Ranks again (after the preferences changed).
    void reload();
    // Opens the tuning sheet over the stored preferences; a save ranks again.
    void tune();

private:
    ConsumerRef m_ref;
    QString m_kind;
    int m_asked = 0;
    RecommendationCardView* m_view = nullptr;
};

} // namespace vd
