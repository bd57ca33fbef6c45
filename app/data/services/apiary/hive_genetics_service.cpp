/*
 * Works out a queen's trait scores from the inspections and swarms logged in her hive during her
 * reign, blended with her mother's scores. currentGeneticsFor picks the queen and hands her to
 * geneticsForQueen, which walks the mother links first and then rates from the oldest ancestor
 * down, so that rate finds the mother's scores finished. Scores run from 1 to 5 with 5 best, and a
 * trait with no rating anywhere in the line stays empty.
 */
#include "data/services/apiary/hive_genetics_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/readable_rows.h"
#include "data/services/apiary/queen_service.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/hive_inspections_table.h"
#include "platform/clock.h"

#include <QSet>
#include <algorithm>

namespace vd {

namespace {

const QString kGeneticsReader = QStringLiteral("hive genetics");
// A mite count above this tells nothing more about a colony's hygiene.
constexpr double kGeneticsMiteCap = 6;

// The two weights sum to 1 in each pair geneticsWeightsFor returns, so a blend of two 1-5 scores
// stays within 1-5.
struct GeneticsWeights {
    double inherited;
    double own;
};

GeneticsWeights geneticsWeightsFor(std::int64_t inspections) {
    if (inspections <= 0)
        return {1.0, 0.0};
    if (inspections <= 3)
        return {0.6, 0.4};
    if (inspections <= 7)
        return {0.3, 0.7};
    return {0.0, 1.0};
}

std::optional<double> geneticsMean(const std::vector<double>& values) {
    if (values.empty())
        return std::nullopt;
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum / static_cast<double>(values.size());
}

// A 1-5 rating where 1 is best turned into one where 5 is.
double geneticsTurned(double mean) {
    // A mean of 2 gives 4. A mite mean can lie outside 1-5: 0 gives 6, cut to 5, and anything
    // above 5 gives 1.
    return std::clamp(mean > 5 ? 1.0 : 6 - mean, 1.0, 5.0);
}

// With one side missing the other counts in full, whatever the weights. With both, an own 4 and a
// mother's 3 after two inspections give 4 * 0.4 + 3 * 0.6 = 3.4.
std::optional<double> geneticsBlend(std::optional<double> own, std::optional<double> mother,
                                    const GeneticsWeights& w) {
    if (own && mother)
        return *own * w.own + *mother * w.inherited;
    return own ? own : mother;
}

} // namespace

// Plain mean of the scores that exist; the swarm score is always there, so the divisor is at least
// 1. Swarm 5 and temperament 4 alone give 4.5.
double HiveGenetics::compositeScore() const {
    double sum = swarmScore;
    int n = 1;
    for (const auto& score : {temperamentScore, broodScore, hygienicScore})
        if (score) {
            sum += *score;
            ++n;
        }
    return sum / n;
}

HiveGeneticsService::HiveGeneticsService(GardenDatabase& db)
    : m_db(db) {}

std::optional<HiveGenetics> HiveGeneticsService::currentGeneticsFor(const QString& hiveId) {
    const auto queens = readableRows<Queen>(
        m_db.queens().selectRows(QStringLiteral("\"hive_id\" = ? AND \"end_date\" IS NULL"), {hiveId},
                                 QStringLiteral("\"introduction_date\" DESC"), 1),
        QStringLiteral("queen"), kGeneticsReader);
    if (queens.empty())
        return std::nullopt;
    return geneticsForQueen(queens.front());
}

// Returns the queen first, then her mother and so on back. The walk also ends at an origin without
// a mother, at an empty link, or when the mother's row isn't returned.
std::vector<Queen> HiveGeneticsService::walkLineage(const Queen& queen) {
    std::vector<Queen> lineage{queen};
    QSet<QString> seen{queen.id};
    while (QueenService::hasMother(lineage.back().origin) && lineage.back().sourceQueenId) {
        const QString motherId = *lineage.back().sourceQueenId;
        if (seen.contains(motherId))
            break; // a loop of mother links ends at the queen met again
        const auto mothers =
            readableRows<Queen>(m_db.queens().selectRows(QStringLiteral("\"id\" = ?"), {motherId}),
                                QStringLiteral("queen"), kGeneticsReader);
        if (mothers.empty())
            break;
        seen.insert(motherId);
        lineage.push_back(mothers.front());
    }
    return lineage;
}

HiveGenetics HiveGeneticsService::geneticsForQueen(const Queen& queen) {
    // One walk; each generation is rated once, from the oldest down, each on her mother's rating.
    const std::vector<Queen> lineage = walkLineage(queen);
    // The queen may be handed in without being stored; rate then leaves out inspections for her,
    // while swarms are still counted.
    const bool rowExists = m_db.queens().count(QStringLiteral("\"id\" = ?"), {queen.id}) > 0;
    std::optional<HiveGenetics> mother;
    // Runs from the last index down to 1 and leaves index 0, the queen herself, for the call
    // below. With three in the line it rates 2, then 1; with one it doesn't run.
    for (std::size_t i = lineage.size(); i-- > 1;) {
        HiveGenetics rated = rate(lineage[i], true, mother ? &*mother : nullptr);
        mother = std::move(rated);
    }
    HiveGenetics out = rate(queen, rowExists, mother ? &*mother : nullptr);
    // rate enters only the queen herself, so the full line replaces that here.
    out.lineage = lineage;
    return out;
}

HiveGenetics HiveGeneticsService::rate(const Queen& queen, bool rowExists, const HiveGenetics* mother) {
    const QDateTime until = queen.endDate ? *queen.endDate : Clock::now();
    const SqlValues tenure{queen.hiveId, queen.introductionDate.toSecsSinceEpoch(), until.toSecsSinceEpoch()};
    std::vector<HiveInspection> inspections;
    if (rowExists)
        inspections = readableRows<HiveInspection>(
            m_db.hiveInspections().selectRows(
                QStringLiteral("\"hive_id\" = ? AND \"inspected_at\" >= ? AND \"inspected_at\" <= ?"),
                tenure),
            QStringLiteral("inspection"), kGeneticsReader);
    const std::int64_t swarms = m_db.hiveEvents().count(
        QStringLiteral("\"hive_id\" = ? AND \"event_type\" = 'swarmed' AND \"occurred_at\" >= ? AND "
                       "\"occurred_at\" <= ?"),
        tenure);

    std::vector<double> temperament, brood, mites;
    for (const HiveInspection& i : inspections) {
        if (i.temperament)
            temperament.push_back(static_cast<double>(*i.temperament));
        if (i.broodPatternRating)
            brood.push_back(static_cast<double>(*i.broodPatternRating));
        // The cap applies to each count before averaging, so counts of 0 and 20 average 3, not 10.
        if (i.varroaCount)
            mites.push_back(std::min(kGeneticsMiteCap, static_cast<double>(*i.varroaCount)));
    }
    // The weights follow the number of inspections in the reign, not how many of them rated a
    // given trait.
    const GeneticsWeights w = geneticsWeightsFor(static_cast<std::int64_t>(inspections.size()));
    const auto ownTemperament = geneticsMean(temperament);
    const auto ownBrood = geneticsMean(brood);
    const auto ownMites = geneticsMean(mites);

    HiveGenetics g;
    g.queen = queen;
    g.lineage = {queen};
    g.ownInspectionCount = static_cast<std::int64_t>(inspections.size());
    g.inheritedWeight = w.inherited;
    g.ownWeight = w.own;
    g.temperamentScore =
        geneticsBlend(ownTemperament ? std::optional(geneticsTurned(*ownTemperament)) : std::nullopt,
                      mother ? mother->temperamentScore : std::nullopt, w);
    g.broodScore = geneticsBlend(ownBrood ? std::optional(std::clamp(*ownBrood, 1.0, 5.0)) : std::nullopt,
                                 mother ? mother->broodScore : std::nullopt, w);
    g.hygienicScore = geneticsBlend(ownMites ? std::optional(geneticsTurned(*ownMites)) : std::nullopt,
                                    mother ? mother->hygienicScore : std::nullopt, w);
    // No swarm gives 5, each one takes a point off, and four or more give 1.
    const double ownSwarm = std::clamp(5.0 - static_cast<double>(swarms), 1.0, 5.0);
    g.swarmScore = mother ? ownSwarm * w.own + mother->swarmScore * w.inherited : ownSwarm;
    return g;
}

} // namespace vd
