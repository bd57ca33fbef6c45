#pragma once

#include "data/services/recommendation/public/livestock_recommender.h"
#include "shared/providers/consumer_ref.h"

#include <QFrame>
#include <vector>

class QToolButton;
class QVBoxLayout;

namespace vd {

class ProviderContainer;

// "Suggested for you": the kinds of livestock that suit the place best, each with its best breeds
// and the reasons behind them, and a sheet to tune the preferences. Starts collapsed; takes no
// space while it loads, when ranking fails or finds nothing. A kind opens its breeds, a breed its
// page.
class LivestockRecommendationCard : public QFrame {
    Q_OBJECT
public:
    explicit LivestockRecommendationCard(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    const std::vector<LivestockKindRec>& recommendations() const { return m_recs; }
    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    // Ranks again (after the preferences changed).
    void reload();
    // Opens the tuning sheet over the stored preferences; a save ranks again.
    void tune();

private:
    void rebuild();

    ConsumerRef m_ref;
    std::vector<LivestockKindRec> m_recs;
    bool m_collapsed = true;
    int m_asked = 0;
    QToolButton* m_expand = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_sections = nullptr;
};

// The label a breed shows when none of its reasons is a chip: its purpose, else its size class.
std::optional<QString> livestockRecFallbackLabel(const RecResult& result);

} // namespace vd
