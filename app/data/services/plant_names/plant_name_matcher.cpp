#include "data/services/plant_names/plant_name_matcher.h"

#include "data/helpers/edit_distance.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace vd {

namespace {

// Regional and trade names of crops, each mapped to the catalogue's word.
constexpr std::array<std::pair<const char*, const char*>, 12> kCropSynonyms{{
    {"courgette", "zucchini"},
    {"aubergine", "eggplant"},
    {"brinjal", "eggplant"},
    {"capsicum", "pepper"},
    {"rocket", "arugula"},
    {"coriander", "cilantro"},
    {"mangetout", "pea"},
    {"rockmelon", "cantaloupe"},
    {"silverbeet", "chard"},
    {"spring onion", "scallion"},
    {"lady finger", "okra"},
    {"groundnut", "peanut"},
}};

// Words of seed-packet and nursery labels that never name a crop.
constexpr std::array<const char*, 15> kNoiseWords{"seed", "seeds", "organic",  "heirloom", "hybrid",
                                                  "f1",   "f2",    "plant",    "plants",   "the",
                                                  "a",    "mix",   "assorted", "var",      "cv"};

// Crops scoring less are not offered at all.
constexpr double kCandidateFloor = 0.45;

bool isNoise(const QString& word) {
    for (const char* noise : kNoiseWords)
        if (word == QLatin1String(noise))
            return true;
    return false;
}

QString singleWordSynonym(const QString& word) {
    for (const auto& [key, value] : kCropSynonyms)
        if (word == QLatin1String(key))
            return QString::fromLatin1(value);
    return word;
}

bool isPlainLetterOrDigit(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

QString joinedBySpaces(const QStringList& words) {
    return words.join(u' ');
}

} // namespace

QString PlantNameMatcher::normalize(const QString& text, bool dropNoise) {
    QString lower = text.toLower();
    for (const auto& [key, value] : kCropSynonyms)
        if (std::strchr(key, ' '))
            lower.replace(QLatin1String(key), QLatin1String(value));
    for (QChar& c : lower)
        if (!isPlainLetterOrDigit(c) && c != u' ')
            c = u' ';
    QStringList out;
    for (const QString& piece : lower.split(u' ', Qt::SkipEmptyParts)) {
        if (dropNoise && isNoise(piece))
            continue;
        out.push_back(singularize(singleWordSynonym(piece)));
    }
    return joinedBySpaces(out);
}

QStringList PlantNameMatcher::tokenize(const QString& text, bool dropNoise) {
    return normalize(text, dropNoise).split(u' ', Qt::SkipEmptyParts);
}

QString PlantNameMatcher::singularize(const QString& token) {
    if (token.size() < 4)
        return token;
    if (token.endsWith(QLatin1String("ies")))
        return token.left(token.size() - 3) + u'y';
    if (token.endsWith(QLatin1String("oes")))
        return token.left(token.size() - 2);
    if (token.endsWith(QLatin1String("sses")))
        return token.left(token.size() - 2);
    if (token.endsWith(u's') && !token.endsWith(QLatin1String("ss")))
        return token.left(token.size() - 1);
    return token;
}

double PlantNameMatcher::similarity(const QString& a, const QString& b) {
    if (a == b)
        return 1.0;
    if (a.isEmpty() || b.isEmpty())
        return 0.0;
    const auto longer = std::max(a.size(), b.size());
    return 1.0 - static_cast<double>(levenshteinDistance(a, b)) / static_cast<double>(longer);
}

QString PlantNameMatcher::titleCase(const QString& text) {
    QStringList words;
    for (QString word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        word[0] = word[0].toUpper();
        words.push_back(word);
    }
    return joinedBySpaces(words);
}

bool PlantNameMatcher::looksBinomial(const QString& text) {
    static const QRegularExpression binomial(QStringLiteral("^([A-Z][a-z]+)\\s+([a-z]{3,})$"));
    return binomial.match(text.trimmed()).hasMatch();
}

std::optional<QString> PlantNameMatcher::extractInlineLatin(const QString& name) {
    static const QRegularExpression group(QStringLiteral("\\(([^)]+)\\)"));
    if (const auto m = group.match(name); m.hasMatch())
        if (const QString inner = m.captured(1).trimmed(); looksBinomial(inner))
            return inner;
    if (looksBinomial(name))
        return name.trimmed();
    return std::nullopt;
}

QString PlantNameMatcher::stripParenthetical(const QString& name) {
    static const QRegularExpression group(QStringLiteral("\\([^)]*\\)"));
    QString out = name;
    out.replace(group, QStringLiteral(" "));
    return out.trimmed();
}

std::optional<QString> PlantNameMatcher::residualVariety(const QString& text, const MatchableCrop& crop) {
    const QStringList cropTokens = tokenize(crop.name);
    const QSet<QString> cropSet(cropTokens.begin(), cropTokens.end());
    QStringList kept;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        QString key = singleWordSynonym(word.toLower());
        key.removeIf([](QChar c) { return !isPlainLetterOrDigit(c); });
        key = singularize(key);
        if (cropSet.contains(key) || isNoise(key))
            continue;
        kept.push_back(word);
    }
    const QString joined = joinedBySpaces(kept).trimmed();
    return joined.isEmpty() ? std::nullopt : std::optional<QString>(joined);
}

PlantNameMatcher::PlantNameMatcher(std::vector<MatchableCrop> crops) {
    m_index.reserve(crops.size());
    for (MatchableCrop& crop : crops) {
        IndexedCrop entry;
        entry.tokens = tokenize(crop.name);
        entry.joined = joinedBySpaces(entry.tokens);
        entry.distinctTokens = entry.tokens;
        entry.distinctTokens.removeDuplicates();
        entry.compact = tokenize(crop.name, false).join(QString());
        if (crop.latinName)
            entry.latin = normalize(*crop.latinName);
        entry.crop = std::move(crop);
        m_index.push_back(std::move(entry));
    }
}

double PlantNameMatcher::scoreEntry(const IndexedCrop& entry, const Typed& typed) {
    double r = 0;
    if (typed.latin && entry.latin) {
        if (*typed.latin == *entry.latin)
            return 1.0;
        r = std::max(0.0, similarity(*typed.latin, *entry.latin));
    }
    if (entry.joined.isEmpty())
        return r;
    if (typed.joined == entry.joined)
        return 1.0;
    if (!typed.compact.isEmpty() && typed.compact == entry.compact)
        return 1.0;
    if (std::all_of(entry.tokens.begin(), entry.tokens.end(),
                    [&](const QString& t) { return typed.tokens.contains(t); }))
        r = std::max(r, 0.9);
    if (!typed.tokens.isEmpty() && entry.distinctTokens.size() >= 2 &&
        std::all_of(typed.tokens.begin(), typed.tokens.end(),
                    [&](const QString& t) { return entry.distinctTokens.contains(t); })) {
        const double partial =
            static_cast<double>(typed.tokens.size()) / static_cast<double>(entry.distinctTokens.size()) * 1.5;
        r = std::max(r, std::clamp(partial, 0.0, 0.89));
    }
    // The edit distance is at least the difference in length: a similarity that cannot raise r,
    // or cannot reach the candidate floor (below it the entry is dropped anyway), is not computed.
    const auto worthComputing = [&](const QString& a, const QString& b, double scale) {
        const auto longer = std::max(a.size(), b.size());
        if (longer == 0)
            return true;
        const double best =
            (1.0 - static_cast<double>(std::abs(a.size() - b.size())) / static_cast<double>(longer)) * scale;
        return best > r && best >= kCandidateFloor;
    };
    if (worthComputing(typed.joined, entry.joined, 1.0))
        r = std::max(r, similarity(typed.joined, entry.joined));
    const auto m = std::max(typed.tokens.size(), entry.tokens.size());
    const double scale = m > 1 ? 1.0 / static_cast<double>(m) : 1.0;
    for (const QString& a : typed.tokens)
        for (const QString& b : entry.tokens)
            if (worthComputing(a, b, scale)) {
                double s = similarity(a, b);
                if (m > 1)
                    s /= static_cast<double>(m);
                r = std::max(r, s);
            }
    return r;
}

MatchTier PlantNameMatcher::tierFor(const std::vector<CropCandidate>& candidates) {
    if (candidates.empty())
        return MatchTier::unmatched;
    const double top = candidates[0].score;
    // Two different crops about as likely: the user chooses.
    if (candidates.size() >= 2 && std::abs(top - candidates[1].score) <= 0.05 &&
        candidates[1].crop.id != candidates[0].crop.id && top >= 0.6)
        return MatchTier::unmatched;
    if (top >= 0.9)
        return MatchTier::matched;
    if (top >= 0.6)
        return MatchTier::guessed;
    return MatchTier::unmatched;
}

PlantMatch PlantNameMatcher::match(const QString& rawName, const std::optional<QString>& latinColumn,
                                   const std::optional<QString>& varietyColumn) const {
    const QString name = rawName.trimmed();
    std::optional<QString> latin = extractInlineLatin(name);
    if (latinColumn && !latinColumn->trimmed().isEmpty())
        latin = latinColumn->trimmed();
    const QString stripped = stripParenthetical(name);

    Typed typed;
    typed.tokens = tokenize(stripped);
    typed.joined = joinedBySpaces(typed.tokens);
    if (const QStringList all = tokenize(stripped, false); all.size() >= 2)
        typed.compact = all.join(QString());
    if (latin)
        typed.latin = normalize(*latin);

    // Sorted as (score, index) pairs: equal scores keep the catalogue's order.
    std::vector<std::pair<double, std::size_t>> scored;
    for (std::size_t i = 0; i < m_index.size(); ++i)
        if (const double score = scoreEntry(m_index[i], typed); score >= kCandidateFloor)
            scored.emplace_back(score, i);
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    PlantMatch result;
    result.candidates.reserve(scored.size());
    for (const auto& [score, i] : scored)
        result.candidates.push_back({m_index[i].crop, score});
    result.tier = tierFor(result.candidates);
    result.latinName = latin;

    const CropCandidate* best = result.best();
    if (varietyColumn && !varietyColumn->trimmed().isEmpty()) {
        result.cropName = best ? best->crop.name : titleCase(stripped);
        result.varietyName = varietyColumn->trimmed();
    } else if (!best || result.tier == MatchTier::unmatched) {
        result.cropName = titleCase(stripped);
    } else {
        result.cropName = best->crop.name;
        result.varietyName = residualVariety(stripped, best->crop);
    }
    return result;
}

} // namespace vd
