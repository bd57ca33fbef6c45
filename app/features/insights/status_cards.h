#pragma once

#include "data/services/dashboard/public/dashboard_snapshot.h"
#include "data/services/reports/public/livestock_production_tallies.h"
#include "shared/dashboard_card.h"
#include "shared/providers/consumer_ref.h"

#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace vd {

class AppLocalizations;
class SegmentedButton;

// One labelled bar: the label and the count on a line, a thin bar under them filled to
// count ÷ total (clamped to 0..1, empty with no total).
class InsightsBar : public QWidget {
    Q_OBJECT
public:
    InsightsBar(const QString& label, double count, double total, const QString& countText, int barHeight,
                const QColor& fill, QWidget* parent = nullptr);
    double fraction() const { return m_fraction; }
    QString label() const;
    QString countText() const;

private:
    QLabel* m_label;
    QLabel* m_count;
    double m_fraction = 0;
};

// The label of a plant category ("Vegetables", "Herbs & tea", …).
QString plantUseLabel(const AppLocalizations& t, PlantUse use);

// Plant counts by status, use and rating of a snapshot.
class PlantsCard : public SectionCard {
    Q_OBJECT
public:
    PlantsCard(const DashboardSnapshot& snapshot, QWidget* parent = nullptr);
    std::vector<InsightsBar*> categoryBars() const;
    std::vector<InsightsBar*> performanceBars() const;
};

// Hive figures of a snapshot over the apiary weather (when the apiary offers it).
class HivesCard : public SectionCard {
    Q_OBJECT
public:
    HivesCard(const DashboardSnapshot& snapshot, QWidget* parent = nullptr);
};

// The seven days' egg columns: count ÷ largest × 60 + 4 px high (4 when all are 0).
class EggWeekChart : public QWidget {
    Q_OBJECT
public:
    explicit EggWeekChart(const std::array<int, 7>& eggs, QWidget* parent = nullptr);
    std::array<int, 7> barHeights() const;
    // The count labels drawn over the columns ("" for a day without eggs).
    std::array<QString, 7> countLabels() const;
    QSize sizeHint() const override { return {280, 84}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<int, 7> m_eggs;
};

// "4.6 / week" below 10 with one decimal, "10 / week" from 10 up.
QString eggsPerHenRate(double rate);

// Birds and eggs of a snapshot, the week's chart, the rate per hen and the folding
// year-over-year comparison of the active place's primary flock.
class FlockCard : public SectionCard {
    Q_OBJECT
public:
    FlockCard(const DashboardSnapshot& snapshot, ProviderContainer* container, QWidget* parent = nullptr);
    EggWeekChart* chart() const { return m_chart; }
    QLabel* rateLabel() const { return m_rate; }

private:
    void showRate();
    void showYoy();
    ConsumerRef m_ref;
    EggWeekChart* m_chart = nullptr;
    QWidget* m_rateRow = nullptr;
    QLabel* m_rate = nullptr;
    QVBoxLayout* m_rateLayout = nullptr;
    QWidget* m_yoy = nullptr;
    bool m_expanded = false;
    std::optional<QString> m_flockId;
};

enum class LivestockTab { milk, wool, meat };

// The tabs the tallies offer, in order: milk, wool, meat.
std::vector<LivestockTab> offeredLivestockTabs(const LivestockProductionTallies& tallies);
// 12 stays "12", 12.34 reads "12.3".
QString livestockAmountText(double value);

// Milk, wool and meat by species behind three tabs.
class LivestockCard : public SectionCard {
    Q_OBJECT
public:
    explicit LivestockCard(ProviderContainer* container, QWidget* parent = nullptr);
    std::vector<LivestockTab> tabs() const { return m_tabs; }
    std::optional<LivestockTab> shownTab() const { return m_shown; }
    void chooseTab(LivestockTab tab);
    QString bodyText() const;

private:
    void showTallies();
    ConsumerRef m_ref;
    std::optional<LivestockProductionTallies> m_tallies;
    std::optional<LivestockTab> m_remembered;
    std::optional<LivestockTab> m_shown;
    std::vector<LivestockTab> m_tabs;
    QWidget* m_body = nullptr;
};

} // namespace vd
