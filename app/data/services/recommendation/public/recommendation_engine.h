#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <any>
#include <optional>
#include <variant>
#include <vector>

// The shared vocabulary of the recommenders (plants, poultry breeds, livestock): candidates,
// weighted reasons that say where they come from, and a deterministic ranking. Pure values, no I/O.
namespace vd {

// An item being scored. `payload` is the domain's facts record; the engine never reads it.
struct RecCandidate {
    QString id; // the tie-break key of the ordering
    QString name;
    std::optional<QString> subtitle;
    std::any payload;
};

// What a recommender says. The recommenders give messages with their arguments, never finished
// texts; RecTexts words them through a message table (the screens' own, or English for the
// assistant). The comment of each message names its arguments, in order.
enum class RecMessage {
    verbatim, // its one argument as it stands: a name from the data (a source, a breed's facts)
    // Reasons for a crop.
    edible,
    nativeHere,
    ornamentalPollinator,
    perennial,
    annual,
    droughtTolerant,
    zoneHardy, // zone
    hardyToYourWinters,
    enoughChill,
    marginalChill,
    handlesSummerHeat,
    prefersCoolerSummers,
    maturesInSeason,
    frostHardy,
    pollinizer,
    addsPlantKind,   // habit name, use name, land (a property kind's name)
    noPlantKindYet,  // habit name, use name, land
    fillsHarvestGap, // season ("spring", "summer", "fall", "winter")
    ripensInUncoveredSeason,
    addsNutrient, // nutrient key ("vitamin_c_mg")
    toleratesSoil,
    genusDoneWell, // genus
    genusMixed,    // genus
    genusAveraged, // genus
    onWishlist,
    // Sources.
    sourceCatalog,
    sourceCatalogClassification,
    sourceCatalogHardiness,
    sourceWinterLows, // source name, empty for the catalogue
    sourceMeasuredChill,
    sourceMeasuredHeat,
    sourceYou,
    sourceBreedCatalogue,
    // Reasons for a breed.
    eggLayer,
    meatBreed,
    dualPurpose,
    ornamental,
    addsEggColor, // egg-colour group
    fitsFlock,    // temperament group
    calmAroundKids,
    heritageStatus, // conservation status
    heritageBreed,
    tableWeight,
    strongLayer,  // eggs a year
    purposeBreed, // purpose as stored, first letter upper-cased
    addsPurpose,  // purpose
    purposeUncovered,
    rightSized, // land
    smallholderFriendly,
    manageableSize,
    docileTemperament,
    adapted, // adaptation, shortened
    // A livestock kind's lines.
    kindLabel,       // kind
    moreOfKind,      // kind, land
    kindSuits,       // kind, land
    kindAddsPurpose, // kind, purpose ("dairy", "fiber", "meat"), land
    landFit,         // acres with one decimal, land
};

// A message and its arguments: the names, keys and numbers (already formatted) it is about.
struct RecText {
    RecMessage message = RecMessage::verbatim;
    QStringList args;

    RecText() = default;
    RecText(RecMessage message, QStringList args = {})
        : message(message)
        , args(std::move(args)) {}
    // A name as it stands ("iNaturalist", a catalogue's source).
    RecText(const QString& verbatim)
        : args{verbatim} {}
    RecText(const char* verbatim)
        : args{QString::fromUtf8(verbatim)} {}

    bool operator==(const RecText&) const = default;
};

// A reason that rests on data: the field it reads and who says so ("per …").
struct RecSourced {
    QString field;
    RecText source;
    std::optional<QString> url;
};

// A reason that is an estimate, with one sentence on how it was made.
struct RecHeuristic {
    RecText explanation;
};

using RecProvenance = std::variant<RecSourced, RecHeuristic>;

struct RecSignal {
    RecText label;
    double value = 1.0;
    double weight = 0.0; // 0 explains without scoring
    RecProvenance provenance;
    bool showAsChip = true;

    bool isHeuristic() const { return std::holds_alternative<RecHeuristic>(provenance); }
    double contribution() const { return value * weight; }
    // The chip's text in the language in use: the label, after "≈ " for an estimate.
    QString displayText() const;
};

struct RecResult {
    RecCandidate candidate;
    double score = 0.0;
    std::vector<RecSignal> signals; // in the order the recommender added them

    // The signals shown as chips, largest contribution first; equal ones keep their order.
    std::vector<RecSignal> chips() const;
};

// Collects one candidate's signals while it is scored.
class RecScorer {
public:
    explicit RecScorer(RecCandidate candidate)
        : m_candidate(std::move(candidate)) {}

    void add(RecSignal signal) { m_signals.push_back(std::move(signal)); }
    const std::vector<RecSignal>& signals() const { return m_signals; }
    const RecCandidate& candidate() const { return m_candidate; }
    bool hasSignalForField(const QString& field) const;
    // None without a signal; else the candidate with the sum of its contributions.
    std::optional<RecResult> build() const;

private:
    RecCandidate m_candidate;
    std::vector<RecSignal> m_signals;
};

// 32-bit FNV-1a over the id's UTF-16 code units: the order of equal scores on every run.
quint32 recTieHash(const QString& id);

// At most `limit` results, best first (equal scores by tie hash); `results` is left as it is.
std::vector<RecResult> topResults(const std::vector<RecResult>& results, int limit);

} // namespace vd
