#pragma once

#include "data/services/recommendation/public/recommendation_engine.h"

#include <QFrame>
#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace vd {

// The collapsible "Suggested for you" card of any list of recommendations: a header with tune and
// expand buttons, then (once opened) three rows or all of them, each with its why-chips. It starts
// collapsed; without results it shows nothing.
class RecommendationCardView : public QFrame {
    Q_OBJECT
public:
    using ResultAction = std::function<void(const RecResult&)>;

    // `onToggleWishlist` adds a result to the wishlist, or takes it off when it is on it.
    RecommendationCardView(std::function<void()> onTune, ResultAction onOpen,
                           ResultAction onToggleWishlist = {}, QWidget* parent = nullptr);

    void setResults(std::vector<RecResult> results);
    const std::vector<RecResult>& results() const { return m_results; }
    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    // Which results are on the wishlist: their hearts fill, and a click on one takes it off.
    void setWishlisted(std::function<bool(const RecResult&)> isWishlisted);
    // Fills or empties every heart as `isWishlisted` now answers.
    void refreshHearts();

private:
    void rebuildRows();
    QWidget* makeRow(const RecResult& result, QWidget* parent);

    std::function<void()> m_onTune;
    ResultAction m_onOpen;
    ResultAction m_onAddToWishlist;
    std::function<bool(const RecResult&)> m_isWishlisted;
    std::vector<std::pair<QToolButton*, RecResult>> m_hearts;
    std::vector<RecResult> m_results;
    bool m_collapsed = true;
    bool m_showAll = false;
    QToolButton* m_expand;
    QWidget* m_body;
    QVBoxLayout* m_rows;
    QPushButton* m_more;
};

} // namespace vd
