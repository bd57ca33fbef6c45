#pragma once

#include "data/services/apiary/public/hive_events_row.h"
#include "data/services/apiary/public/hive_inspections_row.h"
#include "data/services/apiary/public/hives_row.h"
#include "data/services/apiary/public/honey_harvests_row.h"
#include "data/services/apiary/public/mite_threshold.h"
#include "data/services/apiary/public/treatments_row.h"
#include "data/services/apiary/public/winter_stores.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

// `short_`: `short` is a keyword.
enum class WinterReadinessVerdict { ready, short_, atRisk, needsCheck };
enum class WinterSeverity { mild, average, hard };
// Six verdict reasons, three notes on the data and the two reasons of a needs-check verdict.
enum class WinterReadinessFactor {
    lowStores,
    belowGuideline,
    weakCluster,
    lightCluster,
    mites,
    windExposed,
    noClusterCount,
    noFrameSizes,
    equipmentRough,
    noStoresData,
    pulledSinceLastCount,
};

struct HiveWinterReadiness {
    QString hiveId{};
    QString name{};
    WinterReadinessVerdict verdict = WinterReadinessVerdict::needsCheck;
    int targetLb = 0;
    // No latitude was known: the base target of 60 lb was used.
    bool defaultTarget = false;
    WinterSeverity severity = WinterSeverity::average;
    WinterStores stores{};
    // At most two; none when ready.
    std::vector<WinterReadinessFactor> factors{};
    std::vector<WinterReadinessFactor> dataNotes{};
    friend bool operator==(const HiveWinterReadiness&, const HiveWinterReadiness&) = default;
};

struct WinterReadinessYardSummary {
    QString yard{};
    int atRisk = 0;
    int short_ = 0;
    int ready = 0;
    int needsCheck = 0;
    friend bool operator==(const WinterReadinessYardSummary&, const WinterReadinessYardSummary&) = default;
};

// What the readiness and mite rules read of an inspection: its hive, its time and its counts.
struct InspectionCounts {
    QString hiveId{};
    QDateTime inspectedAt{};
    std::optional<std::int64_t> varroaCount{};
    // The bees the mites were counted on; none for a raw count.
    std::optional<std::int64_t> varroaSampleBees{};
    std::optional<std::int64_t> framesOfBees{};
    std::optional<std::int64_t> framesOfHoney{};
    // The frames of honey as typed (5.5); the whole count above rounds them.
    std::optional<double> framesOfHoneyExact{};
    // Its frames of honey were counted box by box.
    bool byBox = false;

    InspectionCounts() = default;
    // Not explicit: a whole row serves wherever its counts do.
    InspectionCounts(const HiveInspection& row);
    static std::vector<InspectionCounts> of(const std::vector<HiveInspection>& rows);
};

// Month (1-12) to the typical flyable days of that month at the place; a month may be missing.
using FlyableNormals = std::map<int, int>;

// What the winter check reads of the rows of the hives it judges. Rows of other hives are ignored.
class HiveMiteEvidence;

struct WinterReadinessInputs {
    std::vector<Hive> hives{};
    std::vector<HiveEvent> events{};
    std::vector<HoneyHarvest> harvests{};
    // A hive missing here shows its own name.
    QHash<QString, QString> names{};
    std::vector<InspectionCounts> inspections{};
    std::optional<double> latitude{};
    // A count at or above it is over it.
    int miteThreshold = MiteThreshold::kDefaultAlert;
    QDateTime now{};
    WinterSeverity severity = WinterSeverity::average;
    std::vector<Treatment> treatments{};
    // The treatment types that act against varroa (`VarroaTreatments::typeIds`): only these clear
    // a high mite count.
    QSet<QString> varroaTreatmentTypeIds{};
    // The caller's evidence of the rows above at `latitude`, when it needs one for itself too;
    // else it is gathered here.
    const HiveMiteEvidence* mites = nullptr;
};

// The evidence of one hive for the assessment.
struct WinterEvidence {
    QString hiveId{};
    QString name{};
    std::optional<int> clusterFrames{};
    std::optional<int> baseTargetLb{};
    bool mitesUntreated = false;
    bool pulledSinceCount = false;
    WinterSeverity severity = WinterSeverity::average;
    WinterStores stores{};
    std::optional<WindExposure> windExposure{};
};

// The latest mite count and varroa treatment of each hive, at any date. A treatment row counts when
// its type is among `varroaTypeIds`; a manual "treated" event counts unless it was logged with a
// treatment of another kind (the row written beside it, same hive and time).
class HiveMiteEvidence {
public:
    HiveMiteEvidence(const std::vector<InspectionCounts>& inspections, const std::vector<HiveEvent>& events,
                     const std::vector<Treatment>& treatments, const QSet<QString>& varroaTypeIds,
                     std::optional<double> latitude = std::nullopt);
    // Its latest count is at or over the threshold (`MiteThreshold::over`) and no treatment came
    // at or after it.
    bool untreatedOver(const QString& hiveId, int threshold) const;
    // Its latest count is at or over the threshold, treated since or not.
    bool latestOver(const QString& hiveId, int threshold) const;
    // The same, with the seasonal threshold taken at `latitude` rather than the evidence's own.
    bool latestOver(const QString& hiveId, int threshold, std::optional<double> latitude) const;

private:
    struct Latest {
        std::optional<QDateTime> countAt{};
        int count = 0;
        std::optional<std::int64_t> sampleBees{};
        std::optional<QDateTime> treatedAt{};
    };
    static bool over(const Latest& latest, int threshold, std::optional<double> latitude);

    QHash<QString, Latest> m_byHive;
    std::optional<double> m_latitude;
};

// The judgement of whether each hive is ready for winter: stores against a target for the
// place, cluster size, untreated mites. Computation only: callers load the rows and pass `now`;
// months and days are the property's.
class WinterReadiness {
public:
    static constexpr int kDefaultBaseTargetLb = 60;
    static constexpr int kNoWinterFlyableDays = 70;

    static bool inSeason(const QDateTime& now, std::optional<double> latitude);
    static bool inFallStoresWindow(const QDateTime& now, std::optional<double> latitude);
    // Whether the hive page shows its winter stores line; `hasWinter` none while unknown.
    static bool showWinterStoresLine(const QDateTime& now, std::optional<double> latitude,
                                     std::optional<bool> hasWinter);
    // An empty map counts as a winter.
    static bool hasOverwinteringSeason(const FlyableNormals& normals, std::optional<double> latitude);
    static WinterSeverity severityFromFlyable(const FlyableNormals& normals, std::optional<double> latitude);
    static int flyableAcross(const FlyableNormals& normals, std::initializer_list<int> months);
    static double severityFactor(WinterSeverity severity);
    // None without a latitude.
    static std::optional<int> baseTargetLb(std::optional<double> latitude, EquipmentUnit unit);
    static int targetLb(std::optional<int> baseTargetLb, WinterSeverity severity);

    // One row per hive, the most urgent first.
    static std::vector<HiveWinterReadiness> buildRows(const WinterReadinessInputs& in);
    static HiveWinterReadiness assess(const WinterEvidence& evidence);
    // Hives without a yard are left out; most at risk first.
    static std::vector<WinterReadinessYardSummary> rollUpByYard(const std::vector<HiveWinterReadiness>& rows,
                                                                const QHash<QString, QString>& yards);

    // atRisk, short, needsCheck, ready.
    static int rank(WinterReadinessVerdict verdict);
    // a < b. Two local times on different calendar days compare by day, which is what the
    // comparison comes to without working out each one's offset from UTC.
    static bool earlier(const QDateTime& a, const QDateTime& b);
};

// The winter check in two steps, for a caller that has the hives and their records before their
// harvests: it is made of everything in `in` but the harvests, and `rows` takes the harvests from
// the same inputs, the rest unchanged. The rows are buildRows(in)'s.
class WinterReadinessGathering {
public:
    explicit WinterReadinessGathering(const WinterReadinessInputs& in);
    ~WinterReadinessGathering();
    // Once: it takes what was gathered.
    std::vector<HiveWinterReadiness> rows(const WinterReadinessInputs& in);

private:
    struct Gathered;
    std::unique_ptr<Gathered> m_gathered;
};

// A time rows are compared with, held in local time and in UTC: each row meets the form of its own
// spec, as a comparison across specs works out an offset every time.
class ReadinessBound {
public:
    explicit ReadinessBound(const QDateTime& at)
        : m_local(at.toLocalTime())
        , m_utc(at.toUTC()) {}
    const QDateTime& like(const QDateTime& row) const { return row.timeSpec() == Qt::UTC ? m_utc : m_local; }

private:
    QDateTime m_local;
    QDateTime m_utc;
};

} // namespace vd
