#pragma once

#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <map>
#include <memory>
#include <vector>

class QPushButton;

namespace vd {

class ProviderContainer;

// The hub of what the user prepares before planting: the plant suggestions first, then a card per
// planning page with a live count. A page that is not built has no card.
class PlanningAndPrepScreen : public Page {
    Q_OBJECT
public:
    explicit PlanningAndPrepScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~PlanningAndPrepScreen() override;

    // The count line of a card ("3 seeds you own"); `planned` none while its count is not known.
    static QString countText(ShellPage page, std::optional<int> count);

private:
    void setCount(ShellPage page, std::optional<int> count);

    QPointer<ProviderContainer> m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    std::map<ShellPage, QPushButton*> m_cards;
};

} // namespace vd
