/*
 * Turns a variety row into what a reader sees: facts completed from the crop's default variety, a
 * merged list of sources, and formatted labels. The merge works on a copy and writes nothing to
 * the database. Formatters return null when they have nothing to say, and varietyFacts relies on
 * that to leave a row out. Source lists travel as JSON text, decoded and encoded here, with the
 * single name and url columns as the fallback.
 */
#include "data/services/catalogue/public/variety_facts.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace vd {

namespace {

using Json = nlohmann::ordered_json;

// Only null counts as missing: an empty string is the variety's own value and keeps the fallback
// out.
template <class T> void fill(std::optional<T>& own, const std::optional<T>& fallback) {
    if (!own)
        own = fallback;
}

bool hasFactText(const std::optional<QString>& text) {
    return text.has_value();
}

// A root that is no array, an element that is no object, or a name or url of the wrong type
// rejects the whole text with null. An element without a name is merely skipped, so a list holding
// only such elements decodes to an empty list, not to null.
std::optional<std::vector<FactSource>> decodeSources(const QString& text) {
    try {
        const std::string utf8 = text.toStdString();
        const Json root = Json::parse(utf8);
        if (!root.is_array())
            return std::nullopt;
        std::vector<FactSource> sources;
        for (const Json& element : root) {
            if (!element.is_object())
                return std::nullopt;
            const auto name = element.find("name");
            const auto url = element.find("url");
            if (name != element.end() && !name->is_null() && !name->is_string())
                return std::nullopt;
            if (url != element.end() && !url->is_null() && !url->is_string())
                return std::nullopt;
            if (name == element.end() || name->is_null())
                continue;
            FactSource source{QString::fromStdString(name->get<std::string>()), std::nullopt};
            if (url != element.end() && url->is_string())
                source.url = QString::fromStdString(url->get<std::string>());
            sources.push_back(std::move(source));
        }
        return sources;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

// Sort key from acidic to alkaline. Unknown words get 9, which sorts them last and tells
// phWordLabel to leave their case alone, so a rank for a new known word has to stay below 9.
int phRank(const QString& word) {
    if (word == QLatin1String("acidic"))
        return 0;
    if (word == QLatin1String("neutral"))
        return 1;
    if (word == QLatin1String("alkaline"))
        return 2;
    return 9;
}

QString phWordLabel(const QString& word) {
    if (phRank(word) < 9)
        return word.left(1).toUpper() + word.mid(1);
    return word;
}

} // namespace

Variety mergeCropDefaultFacts(const Variety& variety, const std::optional<Variety>& cropDefault) {
    // A default variety is returned as it is, since its own facts are the fallback.
    if (!cropDefault || variety.isDefault)
        return variety;
    const Variety& d = *cropDefault;
    Variety merged = variety;
    fill(merged.latinName, d.latinName);
    fill(merged.daysToMaturity, d.daysToMaturity);
    fill(merged.daysToMaturityMax, d.daysToMaturityMax);
    fill(merged.plantSpacing, d.plantSpacing);
    fill(merged.seedDepth, d.seedDepth);
    fill(merged.idealTemp, d.idealTemp);
    fill(merged.sunExposure, d.sunExposure);
    fill(merged.frostHardy, d.frostHardy);
    fill(merged.sproutDays, d.sproutDays);
    fill(merged.hardinessZoneMin, d.hardinessZoneMin);
    fill(merged.hardinessZoneMax, d.hardinessZoneMax);
    fill(merged.pollinationNote, d.pollinationNote);
    fill(merged.ripeningSeason, d.ripeningSeason);
    fill(merged.matureSize, d.matureSize);
    fill(merged.yearsToBearing, d.yearsToBearing);
    fill(merged.chillHours, d.chillHours);
    fill(merged.soilPh, d.soilPh);
    fill(merged.soilTexture, d.soilTexture);
    fill(merged.soilDrainage, d.soilDrainage);
    fill(merged.notes, d.notes);
    fill(merged.sourceName, d.sourceName);
    fill(merged.sourceUrl, d.sourceUrl);
    // Built from the untouched variety, because merged already carries source fields filled from
    // the default that would pass for the variety's own.
    merged.sourcesJson = combinedSourcesJson(variety, d);
    return merged;
}

bool varietyHasGrowInfo(const Variety& v) {
    if (v.notes && !v.notes->isEmpty())
        return true;
    // These tests ask whether a value is set, so a frostHardy that is set counts whatever it says.
    // The upper maturity bound is left out because maturityDaysText shows nothing without the
    // lower one.
    return v.daysToMaturity || hasFactText(v.plantSpacing) || hasFactText(v.seedDepth) ||
           hasFactText(v.idealTemp) || hasFactText(v.sunExposure) || v.frostHardy ||
           hasFactText(v.sproutDays) || hasFactText(v.hardinessZoneMin) || hasFactText(v.hardinessZoneMax) ||
           hasFactText(v.pollinationNote) || hasFactText(v.ripeningSeason) || hasFactText(v.matureSize) ||
           hasFactText(v.yearsToBearing) || hasFactText(v.chillHours) || hasFactText(v.soilPh) ||
           hasFactText(v.soilTexture) || hasFactText(v.soilDrainage);
}

std::vector<FactSource> varietySources(const Variety& variety) {
    // The JSON list wins only if it decodes to at least one source; malformed or empty lists fall
    // through to the single name and url columns.
    if (variety.sourcesJson && !variety.sourcesJson->isEmpty())
        if (auto decoded = decodeSources(*variety.sourcesJson); decoded && !decoded->empty())
            return *decoded;
    if (variety.sourceName)
        return {FactSource{*variety.sourceName, variety.sourceUrl}};
    return {};
}

std::optional<QString> combinedSourcesJson(const Variety& variety, const Variety& cropDefault) {
    std::vector<FactSource> taken;
    // The variety comes first and the first entry for a name is kept, so its url wins over the
    // default's. Names are compared exactly: A from the variety and A, B from the default give A,
    // B.
    for (const Variety* v : {&variety, &cropDefault})
        for (const FactSource& s : varietySources(*v))
            if (std::none_of(taken.begin(), taken.end(),
                             [&](const FactSource& t) { return t.name == s.name; }))
                taken.push_back(s);
    // With fewer than two distinct names there is nothing to combine, and the variety's own text,
    // possibly null, is handed back unchanged.
    if (taken.size() < 2)
        return variety.sourcesJson;
    Json array = Json::array();
    for (const FactSource& s : taken) {
        // The ordered JSON type writes keys as inserted, so name comes before url in the stored
        // text.
        Json object{{"name", s.name.toStdString()}};
        if (s.url)
            object["url"] = s.url->toStdString();
        array.push_back(std::move(object));
    }
    return QString::fromStdString(array.dump());
}

std::optional<QString> maturityDaysText(const Variety& v) {
    if (!v.daysToMaturity)
        return std::nullopt;
    // An upper bound equal to the lower is no range: 60 and 60 read "60 days", 60 and 75 read
    // "60–75 days".
    if (!v.daysToMaturityMax || *v.daysToMaturityMax == *v.daysToMaturity)
        return QStringLiteral("%1 days").arg(*v.daysToMaturity);
    return QStringLiteral("%1–%2 days").arg(*v.daysToMaturity).arg(*v.daysToMaturityMax);
}

std::optional<QString> hardinessZoneLabel(const Variety& v) {
    if (!v.hardinessZoneMin && !v.hardinessZoneMax)
        return std::nullopt;
    // Two differing bounds make a range, such as "Zone 5–9". Equal bounds, or just one of them,
    // give a single zone: only a maximum of 7 reads "Zone 7".
    if (v.hardinessZoneMin && v.hardinessZoneMax && *v.hardinessZoneMin != *v.hardinessZoneMax)
        return QStringLiteral("Zone ") + *v.hardinessZoneMin + QStringLiteral("–") + *v.hardinessZoneMax;
    return QStringLiteral("Zone ") + v.hardinessZoneMin.value_or(v.hardinessZoneMax.value_or(QString()));
}

std::optional<QString> soilPhLabel(const std::optional<QString>& soilPh) {
    if (!soilPh || soilPh->trimmed().isEmpty())
        return std::nullopt;
    // A measured range is the grower's own figure: no word hint over it.
    static const QRegularExpression numeric(QStringLiteral("\\d"));
    if (soilPh->contains(numeric))
        return soilPh->trimmed();
    QStringList parts;
    for (const QString& part : soilPh->split(u','))
        if (const QString word = part.trimmed().toLower(); !word.isEmpty())
            parts << word;
    // Text made of commas alone passes the blank check above but leaves no words, so it ends here;
    // first() and last() below need a non-empty list.
    if (parts.isEmpty())
        return std::nullopt;
    // Stored order does not matter: "neutral, acidic" sorts to acidic, neutral and reads "Acidic
    // to neutral (pH < 8)". Being stable, the sort keeps unknown words in their given order.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const QString& a, const QString& b) { return phRank(a) < phRank(b); });
    const QString range = parts.size() == 1 ? phWordLabel(parts.first())
                                            : phWordLabel(parts.first()) + QStringLiteral(" to ") +
                                                  phWordLabel(parts.last()).toLower();
    const bool acidic = parts.contains(QStringLiteral("acidic"));
    const bool alkaline = parts.contains(QStringLiteral("alkaline"));
    // Stays null when both acidic and alkaline are present, as that span has no one-sided bound:
    // the label is then just "Acidic to alkaline".
    std::optional<QString> hint;
    if (acidic && !alkaline)
        hint =
            parts.contains(QStringLiteral("neutral")) ? QStringLiteral("pH < 8") : QStringLiteral("pH < 6");
    else if (alkaline && !acidic)
        hint = QStringLiteral("pH > 6");
    else if (!acidic && !alkaline)
        hint = QStringLiteral("pH 6–8");
    return hint ? range + QStringLiteral(" (") + *hint + QLatin1Char(')') : range;
}

std::vector<VarietyFact> varietyFacts(const Crop& crop, const Variety& v) {
    std::vector<VarietyFact> facts;
    // Null values add no row, and the order of the calls below is the order of the resulting list.
    auto add = [&](const char* label, const std::optional<QString>& value) {
        if (value)
            facts.push_back({QString::fromUtf8(label), *value});
    };
    const auto zone = hardinessZoneLabel(v);
    if (!crop.isPerennial) {
        add("Days to maturity", maturityDaysText(v));
        add("Spacing", v.plantSpacing);
        add("Hardiness", zone);
        add("Ideal temp", v.idealTemp);
        add("Seed depth", v.seedDepth);
    } else {
        add("Hardiness", zone);
        add("Pollination", v.pollinationNote);
        add("Years to bear", v.yearsToBearing);
        add("Ripens", v.ripeningSeason);
        add("Mature size", v.matureSize);
    }
    add("Sun", v.sunExposure);
    add("Soil pH", soilPhLabel(v.soilPh));
    add("Soil", v.soilTexture);
    add("Chill", v.chillHours);
    return facts;
}

} // namespace vd
