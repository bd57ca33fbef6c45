#pragma once

#include "data/enums.h"
#include "data/services/planning/public/plot_plan.h"
#include "data/services/planning/public/ready_to_grow_entry.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class ErrorBox;
class FrostDateSource;
class PlanningApi;
class PlotsApi;
class SegmentedButton;

// The body of the sheet that reserves a crop in one plot: "From your list" (planned crops and
// nursery plants that can go in soon) and "Suggest for me" (the planner's picks for the plot).
// A tap asks about crop rotation when the plot still rests from the crop's family, writes the
// reservation and closes the sheet accepted. Each list is read once per opening, in the
// background; a failed read says so with Retry, a failed write says so and changes nothing.
class AddCropSheet : public QWidget {
    Q_OBJECT
public:
    // Without `frostDates` the climate service gives the place's frost dates.
    AddCropSheet(QString zoneId, QString zoneName, std::shared_ptr<PlanningApi> planning,
                 std::shared_ptr<PlotsApi> plots, QWidget* parent = nullptr,
                 std::shared_ptr<const FrostDateSource> frostDates = nullptr);

    // Opens the sheet over `parent`; true when a crop was reserved.
    static bool open(QWidget* parent, const QString& zoneId, const QString& zoneName,
                     std::shared_ptr<PlanningApi> planning, std::shared_ptr<PlotsApi> plots);

    // Tests.
    void setMode(int mode);
    bool isBusy() const { return m_busy; }
    int readyLoads() const { return m_readyLoads; }
    int suggestLoads() const { return m_suggestLoads; }
    bool wasReserved() const { return m_reserved; }

    // "Plant Apr 5 – May 20".
    static QString windowText(const ReadyToGrowWindow& window);

Q_SIGNALS:
    void reserved();

private:
    void loadReady();
    void loadSuggestions();
    void rebuildFromList();
    void rebuildSuggestions();
    bool isResting(const std::optional<RotationFamily>& family) const;
    // The picks in their order, those whose family the plot still rests from last.
    template <class Pick> std::vector<const Pick*> restingLast(const std::vector<Pick>& picks) const;
    // A list whose read failed: the reason ("<name>Error") and Retry ("<name>Retry"), which reloads.
    QWidget* failedPage(const QString& reason, const QString& name, void (AddCropSheet::*reload)());
    QWidget* pickCard(const QString& title, const std::optional<RotationFamily>& family,
                      const QString& timing, const QString& tier, const QString& note, bool timingEstimated,
                      std::function<void()> tap, QWidget* parent);
    QCoro::Task<> assign(QString cropId, std::optional<RotationFamily> family,
                         std::optional<QString> varietyId);
    void finish();

    QString m_zoneId;
    QString m_zoneName;
    std::shared_ptr<PlanningApi> m_planning;
    std::shared_ptr<PlotsApi> m_plots;
    std::shared_ptr<const FrostDateSource> m_frost;
    SegmentedButton* m_modes = nullptr;
    QStackedWidget* m_pages = nullptr;
    QVBoxLayout* m_listColumn = nullptr;
    QVBoxLayout* m_suggestColumn = nullptr;
    ErrorBox* m_error = nullptr;
    std::set<RotationFamily> m_resting;
    std::optional<std::vector<ReadyToGrowEntry>> m_ready;
    std::optional<std::vector<PlotPlanSuggestion>> m_suggestions;
    std::optional<QString> m_readyError;
    std::optional<QString> m_suggestError;
    bool m_expanded = false;
    bool m_busy = false;
    bool m_reserved = false;
    int m_readyLoads = 0;
    int m_suggestLoads = 0;
};

} // namespace vd
