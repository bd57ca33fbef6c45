#pragma once

#include "data/services/insights/public/insights_api.h"
#include "shared/dashboard_card.h"
#include "shared/providers/consumer_ref.h"

#include <QWidget>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vd {

class AppLocalizations;
class SegmentedButton;
struct DashboardSnapshot;
struct EquipmentData;

// Whether a status card shows: never with the profile's switch off; with one place the switch
// alone decides, with several the scope must also hold that kind of animal.
bool insightsShowFor(bool profileSwitch, bool snapshotFlag, bool multiProperty);
// Active records, and those of them whose warranty ends after `now`.
std::pair<int, int> equipmentCounts(const std::vector<EquipmentData>& equipment, const QDateTime& now);
QString causeOfDeathLabel(const AppLocalizations& t, ArchivedReason cause);

// "Reports & Analytics": opens the reports hub.
class InsightsReportsEntry : public QWidget {
    Q_OBJECT
public:
    explicit InsightsReportsEntry(QWidget* parent = nullptr);
    QPushButton* row() const { return m_row; }

private:
    QPushButton* m_row;
};

// The plants, hives, flock and livestock cards of the insights scope.
class InsightsStatusSection : public QWidget {
    Q_OBJECT
public:
    explicit InsightsStatusSection(ProviderContainer* container, QWidget* parent = nullptr);
    // The object names of the cards shown, in order; "loading" or "error" meanwhile.
    QStringList shown() const;

private:
    void rebuild();
    ConsumerRef m_ref;
    QWidget* m_body;
};

// "Equipment": items tracked and under warranty; absent without any record.
class InsightsAssetsCard : public DashboardCard {
    Q_OBJECT
public:
    explicit InsightsAssetsCard(ProviderContainer* container, QWidget* parent = nullptr);
    StatTile* tracked() const { return m_tracked; }
    StatTile* underWarranty() const { return m_warranty; }

private:
    ConsumerRef m_ref;
    StatTile* m_tracked;
    StatTile* m_warranty;
};

// "SOIL & FERTILITY".
class InsightsSoilSection : public SectionCard {
    Q_OBJECT
public:
    explicit InsightsSoilSection(ProviderContainer* container, QWidget* parent = nullptr);
    QString text() const;
    QStringList chips() const;

private:
    void rebuild();
    ConsumerRef m_ref;
    QWidget* m_body;
};

// "WEATHER & CLIMATE": the active place's summary, the zones of every place, or the hint to
// switch to the scope's place.
class InsightsClimateSection : public SectionCard {
    Q_OBJECT
public:
    explicit InsightsClimateSection(ProviderContainer* container, QWidget* parent = nullptr);
    QString text() const;

private:
    void rebuild();
    void showSummary(QVBoxLayout* layout, const ClimateSummary& summary);
    ConsumerRef m_ref;
    // Listens to the summary only while the scope is the active place.
    ConsumerRef m_summaryRef;
    QWidget* m_body;
    bool m_watchingSummary = false;
};

// The first line of the drought band and, with an uplift, the second ("·  +15% to irrigation").
QString insightsDroughtLine(const AppLocalizations& t, const ClimateSummary& s);
QString insightsIrrigationLine(const AppLocalizations& t, DroughtLevel level);

// "CAUSES OF DEATH" with the window toggle; a bar opens its losses.
class InsightsCausesSection : public SectionCard {
    Q_OBJECT
public:
    explicit InsightsCausesSection(ProviderContainer* container, QWidget* parent = nullptr);
    QString text() const;
    SegmentedButton* toggle() const { return m_toggle; }

private:
    void rebuild();
    void listenWindow();
    ConsumerRef m_ref;
    ConsumerRef m_windowRef;
    SegmentedButton* m_toggle;
    QWidget* m_body;
};

// The losses behind one bar, newest first; a row opens the planting.
class CauseDrillDownContent : public QWidget {
    Q_OBJECT
public:
    CauseDrillDownContent(DeathsForCauseKey key, ProviderContainer* container, QWidget* parent = nullptr);
    QStringList rows() const;

Q_SIGNALS:
    void plantingChosen(const QString& plantingId);

private:
    void rebuild();
    ConsumerRef m_ref;
    DeathsForCauseKey m_key;
    QWidget* m_body;
};

// Opens the drill-down sheet over `context`'s window.
void showCauseDrillDown(QWidget* context, ProviderContainer* container, DeathsForCauseKey key);

// The recent apiary activity of the insights scope; nothing until the snapshot is there.
class InsightsRecentActivity : public QWidget {
    Q_OBJECT
public:
    explicit InsightsRecentActivity(ProviderContainer* container, QWidget* parent = nullptr);

private:
    ConsumerRef m_ref;
    QWidget* m_body;
};

} // namespace vd
