#pragma once

#include "data/services/planning/public/perennial_plan_entry.h"
#include "shared/page.h"

#include <QPointer>
#include <map>
#include <memory>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace vd {

class ErrorBox;
class PlanningApi;
class ProviderContainer;

// "Perennial plans": the trees, shrubs and perennials the user means to plant, each with when it
// is best planted here, to drop a plan or record the planting. The list follows the plans; the
// planting windows are worked out in the background (they may need the place's frost dates).
class PerennialPlansScreen : public Page {
    Q_OBJECT
public:
    explicit PerennialPlansScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~PerennialPlansScreen() override;

    // Tests.
    int cardCount() const { return m_cards; }
    bool windowsLoaded() const { return m_windowsLoaded; }

Q_SIGNALS:
    void windowsReady();

private:
    void showPlans();
    void showError(const QString& text);
    void loadWindows();
    void remove(const QString& planId);
    QWidget* card(const PerennialPlanEntry& entry, QWidget* parent);

    QPointer<ProviderContainer> m_container;
    std::shared_ptr<PlanningApi> m_planning;
    std::shared_ptr<QueryStream<std::vector<PerennialPlanEntry>>> m_stream;
    std::optional<std::vector<PerennialPlanEntry>> m_plans;
    // Variety id to the label of its planting window ("Sep 15 – Oct 31").
    std::map<QString, QString> m_windows;
    bool m_windowsLoaded = false;
    int m_windowRun = 0;
    QString m_region;
    QStackedWidget* m_states = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_errorPage = nullptr;
    ErrorBox* m_writeError = nullptr;
    int m_cards = 0;
};

} // namespace vd
