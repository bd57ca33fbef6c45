#pragma once

#include "data/helpers/units.h"
#include "data/services/apiary/public/hive_trends.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QDateTime>
#include <optional>

class QFrame;
class QLabel;

namespace vd {

class DotTimeline;
class ReportPdfAction;
class ReportSectionCard;
class ReportStateView;
class SegmentedButton;
class SparklineChart;
class TriDotRow;

// Everything a hive's inspections recorded over a range the user picks: the attention verdict,
// the years side by side, the weather at recent inspections, the charts of each metric and the
// queen-right signs; its app bar exports the inspection report. Writes nothing.
class HiveTrendsScreen : public Page {
    Q_OBJECT
public:
    // In the order the range picker shows them.
    enum class Range { last30, last90, year, all };

    explicit HiveTrendsScreen(QString hiveId, ProviderContainer* container = nullptr,
                              QWidget* parent = nullptr);

    Range range() const { return m_range; }
    ReportPdfAction* pdfAction() const { return m_pdf; }

    // The first instant of the range at `now`; none for All time. "This year" starts at 1 January,
    // 00:00 in the property's zone.
    static std::optional<QDateTime> rangeStart(Range range, const QDateTime& now);
    // The top of the mite bars: twice the alert threshold, kept within 6 … 100.
    static int miteScaleTop(int threshold);
    // One inspection's weather: the temperature, humidity, wind and rain parts recorded, or "—".
    static QString snapshotText(const QString& json, UnitSystem units);
    // The year's honey cell: "—" without a harvest, "63.7 lb (mixed)" when several units were added.
    static QString honeyText(const HiveYearlyRow& row);

private:
    void buildUi();
    void chooseRange(Range range);
    void showTrends(const AsyncValue<HiveTrends>& trends);
    void showRange();
    void showAttention(const HiveAttention& attention);
    void showYearly(const AsyncValue<HiveYearlyRollup>& rollup);
    // The sections that stand whatever the range, shown while some inspection is in range.
    void showSteadySections();
    void showWeather(const std::vector<HiveInspection>& inRange);
    void showCharts(const HiveTrendSeries& series);
    void showQueenRight(const HiveTrendSeries& series);
    void setPdfWriter(const QString& hiveName);
    UnitSystem units();

    QString m_hiveId;
    ConsumerRef m_ref;
    Range m_range = Range::all;
    std::optional<HiveTrends> m_trends;

    ReportPdfAction* m_pdf = nullptr;
    ReportStateView* m_states = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_scroll = nullptr;
    SegmentedButton* m_rangePicker = nullptr;
    QLabel* m_emptyRange = nullptr;
    QWidget* m_inRange = nullptr;
    QFrame* m_attention = nullptr;
    QLabel* m_attentionIcon = nullptr;
    QLabel* m_attentionText = nullptr;
    ReportSectionCard* m_yearly = nullptr;
    QWidget* m_yearlyTable = nullptr;
    bool m_hasYears = false;
    bool m_rangeEmpty = false;
    ReportSectionCard* m_weather = nullptr;
    QWidget* m_weatherRows = nullptr;
    ReportSectionCard* m_mites = nullptr;
    QWidget* m_miteChart = nullptr;
    QLabel* m_miteNote = nullptr;
    ReportSectionCard* m_brood = nullptr;
    DotTimeline* m_broodDots = nullptr;
    ReportSectionCard* m_temperament = nullptr;
    DotTimeline* m_temperamentDots = nullptr;
    std::vector<std::pair<ReportSectionCard*, SparklineChart*>> m_lines;
    ReportSectionCard* m_queenRight = nullptr;
    std::vector<TriDotRow*> m_chain;
    QLabel* m_earliest = nullptr;
    QLabel* m_latest = nullptr;
};

} // namespace vd
