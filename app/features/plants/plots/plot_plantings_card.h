#pragma once

#include "data/api/result.h"
#include "data/services/plants/public/planting_list_item.h"
#include "data/services/plants/public/plants_api.h"
#include "shared/providers/providers.h"

#include <QFrame>
#include <QFuture>
#include <functional>
#include <map>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace vd {

// "PLANTS" of the plot page: what is placed in the plot, flat or by row, with count steps, rows,
// loss, unlink, and the plot-wide "Add plant", "Confirm what you planted" and "Reset plot to
// empty". Questions go through PlotPresenter; a refused or failed write shows why.
class PlotPlantingsCard : public QFrame {
    Q_OBJECT
public:
    PlotPlantingsCard(const Zone& plot, ProviderContainer& container, QWidget* parent = nullptr);
    ~PlotPlantingsCard() override;

    void setPlot(const Zone& plot);
    void setGrouped(bool grouped);
    bool isGrouped() const { return m_grouped; }

    // The actions of one planting line and of the card, by planting id.
    void stepBy(const QString& plantingId, int delta);
    void editQuantity(const QString& plantingId);
    void setRowFor(const QString& plantingId);
    void unlinkFromPlot(const QString& plantingId);
    void logLoss(const QString& plantingId);
    void renameRow(const QString& rowName);
    void addPlant();
    void confirmPlanted();
    void resetPlot();

    // Row label to its plantings: saved rows first (also empty), then other labels in order of
    // first use; plantings without a row are left to `unrowed`. Archived plantings are skipped.
    static std::vector<std::pair<QString, std::vector<PlantingListItem>>>
    groupByRow(const QStringList& savedRows, const std::vector<PlantingListItem>& items,
               std::vector<PlantingListItem>& unrowed);

private:
    void showItems();
    void showList(const std::vector<PlantingListItem>& current);
    std::optional<PlantingListItem> item(const QString& plantingId) const;
    QStringList savedRows() const;
    void say(const QString& text);
    void sayFailure(const Failure& failure);
    // Runs a change on the data thread; a failure is said on the card. `after` runs once it
    // answered, either way.
    void write(QFuture<Result<void>> saving, std::function<void()> after = {});
    void confirmUnlink(const QString& plantingId, const QStringList& links);
    QWidget* plantRow(const PlantingListItem& item);

    Zone m_plot;
    ProviderContainer& m_container;
    std::unique_ptr<ProviderSubscription> m_subscription;
    AsyncValue<std::vector<PlantingListItem>> m_state = AsyncValue<std::vector<PlantingListItem>>::loading();
    std::vector<PlantingListItem> m_items;
    std::map<QString, std::int64_t> m_pendingQuantity;
    bool m_grouped = false;
    QToolButton* m_toggle;
    QPushButton* m_confirm;
    QPushButton* m_reset;
    QProgressBar* m_loading;
    QLabel* m_error;
    QWidget* m_listArea;
    QVBoxLayout* m_list;
};

} // namespace vd
