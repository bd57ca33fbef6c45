#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

// A crop a typed name may be matched to. `id` is the crop's id, or "seed:" and the catalogue
// name for a crop of the shipped catalogue that is not stored yet.
struct MatchableCrop {
    QString id;
    QString name;
    std::optional<QString> latinName;
    bool isPreset = false;
    QStringList aliases{};   // the catalogue's other names of the crop ("Courgette")
    QStringList varieties{}; // its known varieties ("Jalapeño")
    bool operator==(const MatchableCrop&) const = default;
};

struct CropCandidate {
    MatchableCrop crop;
    double score = 0;                 // 0 … 1
    std::optional<QString> variety{}; // the known variety the name is, as the catalogue spells it
};

enum class MatchTier { matched, guessed, unmatched };

// How sure a tier is, least sure first: the order the review lists and groups rows in.
constexpr int matchSureness(MatchTier tier) {
    switch (tier) {
    case MatchTier::unmatched:
        return 0;
    case MatchTier::guessed:
        return 1;
    case MatchTier::matched:
        return 2;
    }
    return 0;
}

// What one typed plant name means.
struct PlantMatch {
    QString cropName;                      // the chosen crop's name, or the typed name title-cased
    std::optional<QString> varietyName;    // what is left of the name beside the crop
    std::optional<QString> latinName;      // as extracted or given, trimmed
    std::vector<CropCandidate> candidates; // every crop scoring 0.45 or more, best first
    MatchTier tier = MatchTier::unmatched;

    const CropCandidate* best() const { return candidates.empty() ? nullptr : &candidates.front(); }
};

// Turns a typed plant name ("Organic Heirloom Roma Tomato Seeds", "Courgette", "Tomato (Solanum
// lycopersicum)") into ranked crops, a confidence tier, the variety part and a latin name. Pure
// and immutable: the crop list is normalised once here, and a caller with other crops builds a
// new matcher.
class PlantNameMatcher {
public:
    explicit PlantNameMatcher(std::vector<MatchableCrop> crops);

    // Blank or missing columns count as absent.
    PlantMatch match(const QString& name, const std::optional<QString>& latinColumn = std::nullopt,
                     const std::optional<QString>& varietyColumn = std::nullopt) const;

    // Lower-cased, two-word synonyms replaced, everything but a-z, 0-9 and blanks split words,
    // single-word synonyms mapped and every word singularised; noise words dropped when asked.
    static QString normalize(const QString& text, bool dropNoise = true);
    static QStringList tokenize(const QString& text, bool dropNoise = true);
    static QString singularize(const QString& token);
    // 1 minus the edit distance over the longer length; 1 for equal texts, 0 when one is empty.
    static double similarity(const QString& a, const QString& b);
    // Every blank-separated word with its first character upper-cased, joined by single blanks.
    static QString titleCase(const QString& text);
    // "^([A-Z][a-z]+)\s+([a-z]{3,})$" once trimmed.
    static bool looksBinomial(const QString& text);
    // The latin name in the first non-empty parenthesised group, else the whole name when it is
    // one; none otherwise.
    static std::optional<QString> extractInlineLatin(const QString& name);
    // Every parenthesised group replaced by a blank, trimmed.
    static QString stripParenthetical(const QString& name);
    // The typed words that name neither the crop (its name or another name) nor noise, nor
    // misspell one of its words, as typed; none when nothing is left.
    // Words that together spell one of its names are part of it; what is left naming only kinds
    // of crop (`kindWords`: "beans") is no variety either.
    static std::optional<QString> residualVariety(const QString& text, const MatchableCrop& crop,
                                                  const QSet<QString>& kindWords = {});

private:
    struct IndexedCrop {
        MatchableCrop crop;
        QStringList tokens;
        QString joined;
        QStringList distinctTokens;
        QString compact;
        std::optional<QString> latin;
        std::vector<IndexedCrop> otherNames; // the aliases, scored like the name, without latin
        // The parts of a name made of several ("Cowpea (southern pea)": Cowpea, southern pea),
        // scored a little below the crop's own names so a crop of that very name wins.
        std::vector<IndexedCrop> nameParts;
        QStringList varietyKeys;                 // each variety folded, in `crop.varieties` order
        QStringList varietyCompacts;             // the same with their blanks taken out
        std::vector<QStringList> varietyWords;   // the same, split into words
        std::vector<QStringList> singleNameKeys; // every name and other name as its words
    };
    struct Typed {
        QStringList tokens;
        QString joined;
        QString compact;
        std::optional<QString> latin;
    };
    static double scoreEntry(const IndexedCrop& entry, const Typed& typed);
    // A known variety typed with the crop's name, or that name misspelt, beside it ("jalapeño
    // pepper", "tomatoe Better Boy"): the variety's index, or -1.
    static qsizetype varietyBesideCropName(const IndexedCrop& entry, const Typed& typed);
    // The typed words begin or end with one of the crop's names, a word of it perhaps misspelt
    // ("tomatoe Mortgage Lifter"): whether they do.
    static bool startsOrEndsWithCropName(const IndexedCrop& entry, const Typed& typed);
    // The typed words are the words of a name of two or more in another order ("Cabbage, Napa").
    static bool sameWordsTurnedAround(const IndexedCrop& entry, const Typed& typed);
    // The typed words are one of the crop's names as a whole, written apart or run together, or
    // turned around.
    static bool typedIsAName(const IndexedCrop& entry, const Typed& typed);
    static MatchTier tierFor(const std::vector<CropCandidate>& candidates);

    std::vector<IndexedCrop> m_index;
    // The last word of every crop's names ("bean", "pepper"): alone beside a crop it is no variety.
    QSet<QString> m_kindWords;
};

} // namespace vd
