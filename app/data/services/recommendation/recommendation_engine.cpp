#include "data/services/recommendation/public/recommendation_engine.h"

#include "data/services/recommendation/public/rec_texts.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace vd {

QString RecSignal::displayText() const {
    return RecTexts::chip(AppLocalizations::ofOrTemplate(), *this);
}

std::vector<RecSignal> RecResult::chips() const {
    std::vector<RecSignal> out;
    for (const auto& s : signals)
        if (s.showAsChip)
            out.push_back(s);
    std::stable_sort(out.begin(), out.end(), [](const RecSignal& a, const RecSignal& b) {
        return a.contribution() > b.contribution();
    });
    return out;
}

bool RecScorer::hasSignalForField(const QString& field) const {
    return std::any_of(m_signals.begin(), m_signals.end(), [&](const RecSignal& s) {
        const auto* sourced = std::get_if<RecSourced>(&s.provenance);
        return sourced && sourced->field == field;
    });
}

std::optional<RecResult> RecScorer::build() const {
    if (m_signals.empty())
        return std::nullopt;
    double score = 0.0;
    for (const auto& s : m_signals)
        score += s.contribution();
    return RecResult{m_candidate, score, m_signals};
}

quint32 recTieHash(const QString& id) {
    quint32 h = 2166136261u;
    for (const QChar c : id) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

std::vector<RecResult> topResults(const std::vector<RecResult>& results, int limit) {
    if (limit <= 0)
        return {};
    std::vector<std::pair<quint32, const RecResult*>> order;
    order.reserve(results.size());
    for (const auto& r : results)
        order.emplace_back(recTieHash(r.candidate.id), &r);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.second->score != b.second->score)
            return a.second->score > b.second->score;
        return a.first < b.first;
    });
    std::vector<RecResult> out;
    const auto n = std::min<std::size_t>(order.size(), static_cast<std::size_t>(limit));
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(*order[i].second);
    return out;
}

} // namespace vd
