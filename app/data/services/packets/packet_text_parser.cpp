#include "data/services/packets/public/packet_text_parser.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <utility>

namespace vd {

namespace {

using TokenSet = QSet<QString>;

// Whole-line labels of a packet's growing facts; a label followed by ":" or by a space and a
// figure counts as well.
constexpr std::array<const char*, 28> kPacketLabels{"plant spacing",
                                                    "row spacing",
                                                    "spacing",
                                                    "seed depth",
                                                    "planting depth",
                                                    "depth",
                                                    "days to maturity",
                                                    "days to germination",
                                                    "germination",
                                                    "maturity",
                                                    "full sun",
                                                    "partial shade",
                                                    "exposure",
                                                    "sunlight",
                                                    "water",
                                                    "height",
                                                    "sow",
                                                    "thin to",
                                                    "thin",
                                                    "when to plant",
                                                    "harvest",
                                                    "direct sow",
                                                    "start indoors",
                                                    "seed count",
                                                    "net wt",
                                                    "net weight",
                                                    "soil temp",
                                                    "frost"};

// Fragments of brand, web, price and timing lines, anywhere in the line.
constexpr std::array<const char*, 9> kBrandOrTiming{"seed", "since",   "company", "www", ".com",
                                                    "gmo",  "organic", "days",    "$"};

// Words that describe a crop but never name it.
constexpr std::array<const char*, 28> kModifierWords{
    "sweet", "super", "dwarf",    "giant",  "baby",     "mini",    "early",  "late", "golden", "garden",
    "bush",  "pole",  "climbing", "hybrid", "heirloom", "organic", "common", "wild", "hot",    "ornamental",
    "snap",  "sugar", "red",      "green",  "yellow",   "purple",  "white",  "black"};

// Text before a day count that makes it something other than maturity, or that marks it as one.
constexpr std::array<const char*, 3> kNotMaturity{"germinat", "sprout", "emerge"};
constexpr std::array<const char*, 2> kMaturity{"matur", "harvest"};
constexpr int kContextLength = 40;
constexpr int kMaturityWeight = 3;
constexpr int kMinDays = 15;
constexpr int kMaxDays = 400;
// A crop's key set fully present in a line outranks any partial overlap.
constexpr int kFullMatchBonus = 1000;

const QRegularExpression& daysPattern() {
    static const QRegularExpression pattern(QStringLiteral("(\\d{1,3})\\s*days"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& daysContextPattern() {
    static const QRegularExpression pattern(QStringLiteral("(\\d{1,3})\\s*(?:-|to)?\\s*(\\d{1,3})?\\s*days"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool hasDigit(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("\\d"));
    return pattern.match(text).hasMatch();
}

bool hasLetter(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("[A-Za-z]"));
    return pattern.match(text).hasMatch();
}

template <std::size_t N> bool containsAny(const QString& text, const std::array<const char*, N>& fragments) {
    return std::any_of(fragments.begin(), fragments.end(),
                       [&](const char* fragment) { return text.contains(QLatin1String(fragment)); });
}

template <std::size_t N> bool wordIsOneOf(const QString& word, const std::array<const char*, N>& words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return word == QLatin1String(w); });
}

// The name matcher's words without noise, three characters or longer.
TokenSet tokensOf(const QString& text) {
    TokenSet tokens;
    for (const QString& word : PlantNameMatcher::tokenize(text))
        if (word.size() >= 3)
            tokens.insert(word);
    return tokens;
}

// The words that name the crop itself: "Sweet Pepper" is keyed by pepper.
TokenSet headNounTokens(const QString& cropName) {
    const TokenSet all = tokensOf(cropName);
    TokenSet heads;
    for (const QString& word : all)
        if (!wordIsOneOf(word, kModifierWords))
            heads.insert(word);
    return heads.isEmpty() ? all : heads;
}

bool isBrandOrTiming(const QString& line) {
    return containsAny(line.toLower(), kBrandOrTiming);
}

bool isNameLike(const QString& trimmed) {
    return trimmed.size() >= 2 && hasLetter(trimmed);
}

struct KeyedCrop {
    const MatchableCrop* crop;
    TokenSet keys;
};

struct CropLine {
    std::size_t line;
    const KeyedCrop* crop;
};

double area(const OcrLine& line) {
    return line.height * (line.width == 0 ? 1.0 : line.width);
}

// Between two equal scores: a preset crop, else the taller line, else the larger one.
bool preferOver(const OcrLine& line, const KeyedCrop& crop, const OcrLine& bestLine, const KeyedCrop& best) {
    if (crop.crop->isPreset != best.crop->isPreset)
        return crop.crop->isPreset;
    if (line.height != bestLine.height)
        return line.height > bestLine.height;
    return area(line) > area(bestLine);
}

// Which crops each key word belongs to, in catalogue order, so a line meets only the crops that
// share a word with it.
using KeyIndex = QHash<QString, std::vector<std::size_t>>;

KeyIndex indexByKey(const std::vector<KeyedCrop>& keyed) {
    KeyIndex index;
    for (std::size_t c = 0; c < keyed.size(); ++c)
        for (const QString& key : keyed[c].keys)
            index[key].push_back(c);
    return index;
}

std::optional<CropLine> findCropLine(const std::vector<OcrLine>& lines,
                                     const std::vector<TokenSet>& lineTokens,
                                     const std::vector<KeyedCrop>& keyed) {
    const KeyIndex index = indexByKey(keyed);
    std::optional<CropLine> best;
    int bestScore = 0;
    std::vector<int> shared(keyed.size(), 0);
    std::vector<std::size_t> met;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        met.clear();
        for (const QString& token : lineTokens[i]) {
            const auto it = index.constFind(token);
            if (it == index.constEnd())
                continue;
            for (const std::size_t c : *it)
                if (shared[c]++ == 0)
                    met.push_back(c);
        }
        std::sort(met.begin(), met.end());
        for (const std::size_t c : met) {
            const KeyedCrop& crop = keyed[c];
            const int count = std::exchange(shared[c], 0);
            const int score = count == crop.keys.size() ? count + kFullMatchBonus : count;
            if (!best || score > bestScore ||
                (score == bestScore && preferOver(lines[i], crop, lines[best->line], *best->crop))) {
                best = CropLine{i, &crop};
                bestScore = score;
            }
        }
    }
    return best;
}

double centreOf(const OcrLine& line) {
    return line.top + line.height / 2;
}

// The nearest line below the crop line that is neither a label, a brand line, nor another crop.
std::optional<QString> varietyBelow(const std::vector<OcrLine>& lines,
                                    const std::vector<TokenSet>& lineTokens, std::size_t cropLine,
                                    const std::vector<KeyedCrop>& keyed) {
    TokenSet presetKeys;
    for (const KeyedCrop& crop : keyed)
        if (crop.crop->isPreset)
            presetKeys.unite(crop.keys);
    const double cropCentre = centreOf(lines[cropLine]);
    std::optional<std::size_t> nearest;
    double nearestDistance = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == cropLine)
            continue;
        const QString text = lines[i].text.trimmed();
        if (!isNameLike(text) || isLikelyPacketLabel(text) || isBrandOrTiming(text))
            continue;
        if (presetKeys.intersects(lineTokens[i]))
            continue; // it names another crop
        const double distance = centreOf(lines[i]) - cropCentre;
        if (distance > 0 && (!nearest || distance < nearestDistance)) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return std::nullopt;
    return lines[*nearest].text.trimmed();
}

} // namespace

bool isLikelyPacketLabel(const QString& line) {
    const QString lower = line.trimmed().toLower();
    if (daysPattern().match(lower).hasMatch()) {
        QString rest = lower;
        rest.remove(daysPattern());
        if (rest.trimmed().size() < 3)
            return true;
    }
    const bool digit = hasDigit(lower);
    for (const char* label : kPacketLabels) {
        const QLatin1String name(label);
        if (lower == name)
            return true;
        if (lower.startsWith(name) && lower.size() > name.size()) {
            const QChar next = lower[name.size()];
            if (next == u':' || (next == u' ' && digit))
                return true;
        }
    }
    return false;
}

QStringList nameCandidates(const std::vector<OcrLine>& lines) {
    struct Candidate {
        QString text;
        bool label;
        double height;
        double top;
    };
    std::vector<Candidate> kept;
    for (const OcrLine& line : lines)
        if (const QString text = line.text.trimmed(); isNameLike(text))
            kept.push_back({text, isLikelyPacketLabel(text), line.height, line.top});
    std::stable_sort(kept.begin(), kept.end(), [](const Candidate& a, const Candidate& b) {
        if (a.label != b.label)
            return !a.label;
        if (a.height != b.height)
            return a.height > b.height;
        return a.top < b.top;
    });
    QStringList texts;
    for (const Candidate& c : kept)
        texts << c.text;
    return texts;
}

std::optional<int> extractDaysToMaturity(const QString& text) {
    const QString lower = text.toLower();
    std::optional<int> best;
    int bestWeight = -1;
    // What an earlier day count's own words say ("Germination: 7-14 days") is not about the next.
    qsizetype previousEnd = 0;
    auto matches = daysContextPattern().globalMatch(lower);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        const qsizetype start = m.capturedStart(0);
        const qsizetype contextStart = std::max(previousEnd, start - kContextLength);
        previousEnd = m.capturedEnd(0);
        const int first = m.captured(1).toInt();
        const int second = m.hasCaptured(2) ? m.captured(2).toInt() : -1;
        const int value = second >= first ? second : first;
        if (value < kMinDays || value > kMaxDays)
            continue;
        const QString context = lower.mid(contextStart, start - contextStart);
        if (containsAny(context, kNotMaturity))
            continue;
        const int weight = containsAny(context, kMaturity) ? kMaturityWeight : 0;
        if (weight > bestWeight) {
            best = value;
            bestWeight = weight;
        }
    }
    return best;
}

PacketGuess guessPacket(const std::vector<OcrLine>& lines, const std::vector<MatchableCrop>& catalog) {
    PacketGuess guess;
    guess.candidates = nameCandidates(lines);
    QStringList texts;
    for (const OcrLine& line : lines)
        texts << line.text;
    guess.daysToMaturity = extractDaysToMaturity(texts.join(u'\n'));

    std::vector<KeyedCrop> keyed;
    keyed.reserve(catalog.size());
    for (const MatchableCrop& crop : catalog)
        keyed.push_back({&crop, headNounTokens(crop.name)});
    std::vector<TokenSet> lineTokens;
    lineTokens.reserve(lines.size());
    for (const OcrLine& line : lines)
        lineTokens.push_back(tokensOf(line.text));

    if (const auto found = findCropLine(lines, lineTokens, keyed)) {
        guess.crop = found->crop->crop->name;
        guess.variety = varietyBelow(lines, lineTokens, found->line, keyed);
    }
    return guess;
}

} // namespace vd
