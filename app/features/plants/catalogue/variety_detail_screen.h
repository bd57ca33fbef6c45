#pragma once

#include "data/api/result.h"
#include "data/services/catalogue/public/catalogue_api.h"
#include "shared/page.h"

#include <QFuture>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace vd {

class ProviderContainer;
class VarietyFactsView;

// One catalogue variety: its names, native status, category chips and grow facts, with "Plan to
// grow" (wishlist, perennial plans) and "I planted this". Missing hardiness zones are looked up
// while it is open when the user has a FloraAPI or Perenual key.
class VarietyDetailScreen : public Page {
    Q_OBJECT
public:
    VarietyDetailScreen(Crop crop, Variety variety, ProviderContainer* container = nullptr,
                        QWidget* parent = nullptr);

    std::optional<VarietyPlanStatus> planStatus() const { return m_status; }
    bool growing() const { return m_growing; }
    // Opens the plan sheet and returns when it closes.
    void openPlanSheet();
    void plantThis();

Q_SIGNALS:
    // Tests wait on these: the first reads finished, the zone look-up finished.
    void statusLoaded();
    void zonesSettled();

private:
    void buildUi();
    void refresh();
    void fillZones();
    void showPlanButton();
    void toggleWishlist();
    void togglePerennial();
    // Writes a plan change on the data thread; `stored` runs once it is stored, a failure says
    // `failure` and why.
    void writePlan(QFuture<Result<void>> change, const QString& failure, std::function<void()> stored);

    ProviderContainer& m_container;
    Crop m_crop;
    Variety m_variety;
    std::optional<VarietyPlanStatus> m_status;
    bool m_growing = false;
    QLabel* m_growingChip = nullptr;
    QPushButton* m_planButton = nullptr;
    VarietyFactsView* m_facts = nullptr;
};

} // namespace vd
