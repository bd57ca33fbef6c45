#pragma once

#include <QString>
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

// A reason that rests on data: the field it reads and who says so ("per …").
struct RecSourced {
    QString field;
    QString source;
    std::optional<QString> url;
};

// A reason that is an estimate, with one sentence on how it was made.
struct RecHeuristic {
    QString explanation;
};

using RecProvenance = std::variant<RecSourced, RecHeuristic>;

struct RecSignal {
    QString label;
    double value = 1.0;
    double weight = 0.0; // 0 explains without scoring
    RecProvenance provenance;
    bool showAsChip = true;

    bool isHeuristic() const { return std::holds_alternative<RecHeuristic>(provenance); }
    double contribution() const { return value * weight; }
    // The label, after "≈ " for an estimate.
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
