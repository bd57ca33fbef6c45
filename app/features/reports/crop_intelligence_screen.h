#pragma once

#include "data/services/reports/public/crop_intelligence_data.h"
#include "features/reports/crop_report_lists.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace vd {

class ReportSectionCard;
class ReportStateView;
class ReportYearStepper;
class SegmentedButton;

// One calendar year of the garden in the insights scope, read again when the year or the scope
// changes.
extern const Family<FutureProvider<CropIntelligenceData>, int> cropIntelligenceProvider;

// How the year's plantings did (Season), their soil tests and fertiliser (Soil & Inputs), the
// weather they grew in (Weather) and the list of them (Crops), which opens a planting.
class CropIntelligenceScreen : public Page {
    Q_OBJECT
public:
    explicit CropIntelligenceScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~CropIntelligenceScreen() override;

    int shownYear() const { return m_year; }
    void setShownYear(int year);
    void showTab(int index);
    int tab() const;
    void setCropFilter(std::optional<PlantingStatus> status);
    void setCropSort(CropSort sort);
    // The Soil & Inputs tab's plot (every plot without one).
    void setSoilPlot(std::optional<QString> plotId);
    std::optional<QString> soilPlot() const { return m_plot; }
    // None with a single plot.
    SegmentedButton* plotChips() const { return m_plotChips; }
    QWidget* tabBody(int index) const { return m_bodies[std::size_t(std::clamp(index, 0, 3))]; }

    // What is shown (tests).
    QString state() const;
    // Every text of a tab (0 Season … 3 Crops), in order.
    QStringList tabTexts(int index) const;
    QStringList cropRows() const;
    void openCropRow(int row);
    ReportYearStepper* yearStepper() const { return m_stepper; }

private:
    void listen();
    void show(const AsyncValue<CropIntelligenceData>& value);
    void fillSeason(const CropIntelligenceData& d);
    void fillSoil(const CropIntelligenceData& d);
    void fillWeather(const CropIntelligenceData& d);
    void fillCrops();

    QPointer<ProviderContainer> m_container;
    std::unique_ptr<ProviderSubscription> m_sub;
    std::unique_ptr<ProviderSubscription> m_scopeSub;
    std::unique_ptr<ProviderSubscription> m_profileSub;
    int m_year;
    std::optional<CropIntelligenceData> m_data;
    std::optional<PlantingStatus> m_filter;
    CropSort m_sort = CropSort::name;
    std::optional<QString> m_plot;
    SegmentedButton* m_plotChips = nullptr;
    std::vector<PlantingWithContext> m_rows;
    ReportStateView* m_states = nullptr;
    ReportYearStepper* m_stepper = nullptr;
    SegmentedButton* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    std::array<QVBoxLayout*, 4> m_columns{};
    std::array<QWidget*, 4> m_bodies{};
};

} // namespace vd
