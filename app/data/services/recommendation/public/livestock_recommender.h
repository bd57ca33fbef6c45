#pragma once

#include "data/services/recommendation/public/recommendation_engine.h"

#include <QSet>
#include <QString>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

// clang-format off
enum class LivestockPurposePref { any, dairy, meat, fiber };
// clang-format on

// The saved livestock suggestion preferences; keys of other versions are kept as extras.
struct LivestockPrefsData {
    LivestockPurposePref purpose = LivestockPurposePref::any;
    bool wantHeritage = false;
    bool smallholder = false;
    nlohmann::ordered_json extras = nlohmann::ordered_json::object();

    // A key that cannot be read falls back to its default alone; unreadable text gives the defaults.
    static LivestockPrefsData fromJson(const std::optional<QString>& text);
    nlohmann::ordered_json toJson() const;
};

struct LivestockBreedFacts {
    QString id{};
    QString kind{}; // the catalogue's kind text ("goat", "cattle", "donkey" …)
    QString name{};
    std::optional<QString> purpose{};
    std::optional<QString> sizeClass{};
    std::optional<QString> temperament{};
    bool heritage = false;
    std::optional<QString> conservationStatus{};
    std::optional<QString> blurb{};
    std::optional<QString> adaptation{};
    std::optional<QString> primarySource{};
};

struct LivestockRecInput {
    std::vector<LivestockBreedFacts> breeds{};
    LivestockPrefsData prefs{};
    // Catalogue kind texts of the active animals (a cow adds "cow" and "cattle").
    QSet<QString> kindsKept;
    QSet<QString> purposesKept;
    std::optional<double> usableAcres;
    std::map<QString, QSet<QString>> purposesByKind;
    QString landWord = QStringLiteral("garden"); // a PropertyKind's name; the texts word it
};

// One suggested kind; RecTexts words its label ("Goats"), headline and land-fit line.
struct LivestockKindRec {
    QString kind{};
    RecText label{};
    RecText headline{};
    std::optional<RecText> landFit{};
    std::vector<RecResult> breeds{};
};

// The least land a kind of the catalogue needs, in acres; 0 for a kind it does not know.
double livestockMinimumAcres(const QString& kind);

// The area enclosed by (latitude, longitude) points, in acres; 0 for fewer than three.
double polygonAreaAcres(const std::vector<std::pair<double, double>>& points);

// At most three kinds that suit the land and the animals kept, each with its three best breeds.
class LivestockRecommender {
public:
    std::vector<LivestockKindRec> rank(const LivestockRecInput& input) const;
    static QString titleCase(const QString& text);
};

} // namespace vd
