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

class QLabel;
class QListView;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class AfterFirstPaint;
class CropPressureList;
class CropReportRowsModel;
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
    SegmentedButton* plotChips();
    // A tab's content, built first if it was not yet.
    QWidget* tabBody(int index);

    // What is shown (tests).
    QString state() const;
    // Every text of a tab (0 Season … 3 Crops), in order; the lists' rows are painted, not labels.
    QStringList tabTexts(int index);
    // The Crops tab's plantings read so far, in order: their ids, and each name " / " its caption.
    QStringList cropRows() const;
    QStringList cropRowTexts() const;
    // Whether the Crops tab's list has read its first window since its filter or sort last changed.
    bool cropRowsLoaded() const;
    // Whether the Soil & Inputs and Weather tabs' figures, read after the Season tab's, are in.
    bool detailsLoaded() const { return m_details.has_value(); }
    QListView* cropList() const { return m_cropList; }
    void openCropRow(int row);
    // The Season tab's pressure portrait, when the year has deaths.
    CropPressureList* pressureList() const;
    ReportYearStepper* yearStepper() const { return m_stepper; }

private:
    void listen();
    void show(const AsyncValue<CropIntelligenceData>& value);
    void fillSeason(const CropIntelligenceData& d);
    void fillSoil(const CropIntelligenceData& d);
    void fillWeather(const CropIntelligenceData& d);
    // Builds a tab (0 to 2) from the report when it is not yet built for it; the shown one.
    void fillTab(int index);
    void fillShown();
    void buildCropsTab(QWidget* page);
    // Reads the Crops tab's first window once the tab is shown, for the report, filter and sort.
    void readCrops();
    // Reads the Soil & Inputs and Weather tabs' figures of the report shown.
    void readDetails();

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
    ReportStateView* m_states = nullptr;
    ReportYearStepper* m_stepper = nullptr;
    SegmentedButton* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    std::array<QVBoxLayout*, 4> m_columns{};
    std::array<QWidget*, 4> m_bodies{};
    std::array<bool, 3> m_stale{true, true, true};
    // The Soil & Inputs and Weather tabs' figures of the report shown: a failure's text when
    // they could not be read, nothing until they are in.
    std::optional<QString> m_details;
    int m_detailsAsked = 0;
    SegmentedButton* m_cropFilterChips = nullptr;
    SegmentedButton* m_cropSortChips = nullptr;
    CropReportRowsModel* m_cropModel = nullptr;
    QListView* m_cropList = nullptr;
    QLabel* m_cropEmpty = nullptr;
    // The Crops tab's list reads again when next shown.
    bool m_cropsStale = true;
    CropPressureList* m_pressure = nullptr;
    // The Season tab's part below its first page, built once that page is painted.
    AfterFirstPaint* m_later = nullptr;
};

} // namespace vd
