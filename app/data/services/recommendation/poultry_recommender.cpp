#include "data/services/recommendation/public/poultry_recommender.h"

#include <algorithm>

namespace vd {

namespace {

std::optional<QString> poultryLower(const std::optional<QString>& text) {
    return text ? std::optional(text->toLower()) : std::nullopt;
}

RecSignal poultrySignal(RecText label, double value, double weight, const QString& field,
                        const RecText& source, bool chip = true) {
    return RecSignal{std::move(label), value, weight, RecSourced{field, source, QString()}, chip};
}

std::optional<RecResult> scorePoultryBreed(const PoultryBreedFacts& b, const PoultryRecInput& in) {
    RecScorer scorer(RecCandidate{b.id, b.name, b.blurb, b});
    const RecText source = b.sourceName ? RecText(*b.sourceName) : RecText(RecMessage::sourceBreedCatalogue);
    const auto purpose = poultryLower(b.purpose);
    const PoultryPurposePref pref = in.prefs.purpose;
    const struct {
        PoultryPurposePref pref;
        const char* word;
        RecMessage label;
    } purposes[] = {{PoultryPurposePref::eggs, "egg", RecMessage::eggLayer},
                    {PoultryPurposePref::meat, "meat", RecMessage::meatBreed},
                    {PoultryPurposePref::dual, "dual", RecMessage::dualPurpose},
                    {PoultryPurposePref::ornamental, "ornamental", RecMessage::ornamental}};
    bool matched = false;
    for (const auto& p : purposes)
        if (pref == p.pref && purpose && purpose->contains(QLatin1String(p.word))) {
            scorer.add(poultrySignal(p.label, 1.0, 30, QStringLiteral("purpose"), source));
            matched = true;
        }
    if (!matched && purpose && purpose->contains(QStringLiteral("dual")) &&
        (pref == PoultryPurposePref::eggs || pref == PoultryPurposePref::meat))
        scorer.add(poultrySignal(RecMessage::dualPurpose, 0.7, 30, QStringLiteral("purpose"), source));

    if (const auto color = poultryLower(b.eggColorGroup);
        color && *color != QStringLiteral("varies") && *color != QStringLiteral("other") &&
        !in.flockEggColors.isEmpty() && !in.flockEggColors.contains(*color))
        scorer.add(poultrySignal(RecText(RecMessage::addsEggColor, {*color}), 1.0, 10,
                                 QStringLiteral("egg_color_group"), source));
    const auto temperament = poultryLower(b.temperamentGroup);
    if (temperament && *temperament != QStringLiteral("other") && in.flockTemperaments.contains(*temperament))
        scorer.add(poultrySignal(RecText(RecMessage::fitsFlock, {*temperament}), 1.0, 5,
                                 QStringLiteral("temperament_group"), source));
    if (in.prefs.wantCalm && temperament == QStringLiteral("calm"))
        scorer.add(
            poultrySignal(RecMessage::calmAroundKids, 1.0, 10, QStringLiteral("temperament_group"), source));
    if (in.prefs.wantHeritage) {
        const auto status = poultryLower(b.conservationStatus);
        std::optional<double> value;
        if (status == QStringLiteral("critical"))
            value = 1.0;
        else if (status == QStringLiteral("threatened"))
            value = 0.9;
        else if (status == QStringLiteral("watch"))
            value = 0.75;
        else if (status == QStringLiteral("recovering") || status == QStringLiteral("study"))
            value = 0.6;
        else if (b.heritage)
            value = 0.5;
        if (value)
            scorer.add(poultrySignal(
                status ? RecText(RecMessage::heritageStatus, {*status}) : RecText(RecMessage::heritageBreed),
                *value, 10, status ? QStringLiteral("conservation_status") : QStringLiteral("heritage"),
                QStringLiteral("The Livestock Conservancy / APA")));
    }
    const bool meat = pref == PoultryPurposePref::meat || (pref == PoultryPurposePref::any && purpose &&
                                                           purpose->contains(QStringLiteral("meat")));
    if (meat) {
        if (b.weightHenLbs) {
            const double value = std::clamp(*b.weightHenLbs / 8.0, 0.0, 1.0);
            scorer.add(poultrySignal(RecMessage::tableWeight, value, 10, QStringLiteral("weight_hen_lbs"),
                                     source, value >= 0.6));
        }
    } else if (const auto eggs = b.eggsPerYearMax ? b.eggsPerYearMax : b.eggsPerYearMin) {
        const double value = std::clamp(double(*eggs) / 300.0, 0.0, 1.0);
        scorer.add(poultrySignal(RecText(RecMessage::strongLayer, {QString::number(*eggs)}), value, 10,
                                 QStringLiteral("eggs_per_year"), source, value >= 0.6));
    }
    return scorer.build();
}

} // namespace

QString poultryPurposePrefName(PoultryPurposePref purpose) {
    switch (purpose) {
    case PoultryPurposePref::eggs:
        return QStringLiteral("eggs");
    case PoultryPurposePref::meat:
        return QStringLiteral("meat");
    case PoultryPurposePref::dual:
        return QStringLiteral("dual");
    case PoultryPurposePref::ornamental:
        return QStringLiteral("ornamental");
    case PoultryPurposePref::any:
        break;
    }
    return QStringLiteral("any");
}

std::vector<RecResult> PoultryRecommender::rank(const PoultryRecInput& in, int limit) const {
    std::vector<RecResult> results;
    for (const PoultryBreedFacts& breed : in.breeds)
        if (auto result = scorePoultryBreed(breed, in))
            results.push_back(std::move(*result));
    return topResults(results, limit);
}

PoultryPrefsData PoultryPrefsData::fromJson(const std::optional<QString>& text) {
    PoultryPrefsData out;
    if (!text || text->isEmpty())
        return out;
    const auto parsed = nlohmann::ordered_json::parse(text->toStdString(), nullptr, false);
    if (!parsed.is_object())
        return out;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        const std::string& key = it.key();
        if (key == "purpose") {
            if (it->is_string())
                for (const auto p :
                     {PoultryPurposePref::any, PoultryPurposePref::eggs, PoultryPurposePref::meat,
                      PoultryPurposePref::dual, PoultryPurposePref::ornamental})
                    if (poultryPurposePrefName(p).toStdString() == it->get<std::string>())
                        out.purpose = p;
        } else if (key == "wantCalm") {
            out.wantCalm = it->is_boolean() && it->get<bool>();
        } else if (key == "wantHeritage") {
            out.wantHeritage = it->is_boolean() && it->get<bool>();
        } else {
            out.extras[key] = *it;
        }
    }
    return out;
}

nlohmann::ordered_json PoultryPrefsData::toJson() const {
    nlohmann::ordered_json out = extras.is_object() ? extras : nlohmann::ordered_json::object();
    out["purpose"] = poultryPurposePrefName(purpose).toStdString();
    out["wantCalm"] = wantCalm;
    out["wantHeritage"] = wantHeritage;
    return out;
}

} // namespace vd
