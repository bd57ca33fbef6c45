#pragma once

#include "data/services/advisories/public/hydro_targets.h"
#include "data/services/hydroponics/public/hydro_reading_status.h"
#include "data/services/hydroponics/public/hydroponics_api.h"
#include "data/services/plants/public/planting_list_item.h"
#include "shared/providers/consumer_ref.h"

#include <QFrame>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vd {

// The card of a planting grown without soil: the system's facts, the EC and pH targets (the
// user's own, else the sourced ones for the crop), the latest reading against them, care
// guidance for the system, and the solution log with "Log a reading" and delete (asked first).
// It follows the planting row and the log.
class HydroGrowingCard : public QFrame {
    Q_OBJECT
public:
    // `cropName`: the crop's name as stored in the catalogue.
    HydroGrowingCard(QString plantingId, QString cropName, ProviderContainer* container = nullptr,
                     QWidget* parent = nullptr);

    // Each target is the planting's own value when set, else the sourced one; they count as the
    // user's own when all four are set on the planting.
    struct Targets {
        std::optional<double> ecMin, ecMax, phMin, phMax;
        bool custom = false;
    };
    static Targets effectiveTargets(const Planting& planting, const std::optional<HydroCropTargets>& sourced);
    // The newest entry with an EC, a pH or a temperature; none without one.
    static std::optional<HydroSolutionLog> latestReading(const std::vector<HydroSolutionLog>& newestFirst);
    // "Mar 7, 2026 · Full change"; the subtitle joins "EC 1.4", "pH 6", "21°C", "+5 gal" and the
    // notes with " · " (empty when there are none).
    static QString entryTitle(const HydroSolutionLog& entry);
    static QString entrySubtitle(const HydroSolutionLog& entry);

private:
    void buildUi();
    void showPlanting(const std::optional<Planting>& planting);
    void showFacts();
    void showTargets();
    void showLatest();
    void showLog();
    void useSourcedTargets();
    void showSource();
    void remove(const QString& entryId);

    QString m_plantingId;
    QString m_cropName;
    std::optional<HydroCropTargets> m_sourced;
    ConsumerRef m_ref;
    std::optional<Planting> m_planting;
    std::vector<HydroSolutionLog> m_logs;

    QLabel* m_heading = nullptr;
    QWidget* m_facts = nullptr;
    QGridLayout* m_factsGrid = nullptr;
    QVBoxLayout* m_targets = nullptr;
    QVBoxLayout* m_latest = nullptr;
    QLabel* m_guidance = nullptr;
    QVBoxLayout* m_rows = nullptr;
};

} // namespace vd
