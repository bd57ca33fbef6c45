/*
 * Reads one plant from a JSON object whose field names and types vary. Each field has a list of
 * accepted keys, tried in order, and readText, readList or readId turns the first usable value
 * into text, a list or a number. Only a name is required; other missing fields stay empty. The
 * names are settled first, because the scientific name may have to serve as the common one and is
 * then not repeated.
 */
#include "data/services/natives/public/flora_native_plant.h"

#include <QRegularExpression>
#include <cmath>
#include <initializer_list>

namespace vd {

namespace {

using Json = nlohmann::ordered_json;
using Keys = std::initializer_list<const char*>;

// Values that are not strings become their JSON text: 7 gives "7" and true gives "true".
QString asText(const Json& value) {
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

// The first key whose value, as trimmed text, is not empty.
std::optional<QString> readText(const Json& object, Keys keys) {
    for (const char* key : keys) {
        const auto it = object.find(key);
        // Without the null check asText would return the word "null" as if it were a value.
        if (it == object.end() || it->is_null())
            continue;
        const QString text = asText(*it).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

// An array ends the search at once, even when none of its texts is left; a text is split on ","
// and "/" and ends it only when a piece is left.
QStringList readList(const Json& object, Keys keys, const QRegularExpression& separators) {
    for (const char* key : keys) {
        const auto it = object.find(key);
        if (it == object.end())
            continue;
        if (it->is_array()) {
            QStringList out;
            // Elements that are not strings are dropped, not converted as readText would do.
            for (const Json& element : *it)
                if (element.is_string())
                    if (const QString text = asText(element).trimmed(); !text.isEmpty())
                        out << text;
            return out;
        }
        if (it->is_string()) {
            QStringList out;
            for (const QString& piece : asText(*it).split(separators))
                if (const QString text = piece.trimmed(); !text.isEmpty())
                    out << text;
            if (!out.isEmpty())
                return out;
        }
    }
    return {};
}

QStringList readList(const Json& object, Keys keys) {
    // Compiled once and shared by later calls. "Blue/Violet, White" gives three entries.
    static const QRegularExpression commaOrSlash(QStringLiteral("[,/]"));
    return readList(object, keys, commaOrSlash);
}

// Only numbers count; an id sent as text gives none. A float loses its fraction, so 12.0 becomes
// 12.
std::optional<qint64> readId(const Json& object) {
    const auto it = object.find("id");
    if (it == object.end())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_number_float()) {
        const double value = it->get<double>();
        // The bound lies below the largest qint64, about 9.22e18, as casting a value out of range
        // is undefined.
        if (std::isfinite(value) && std::fabs(value) < 9.0e18)
            return static_cast<qint64>(std::trunc(value));
    }
    return std::nullopt;
}

QString key(const QString& text) {
    return text.trimmed().toLower();
}

} // namespace

// Keys are trimmed and lower-cased, so a caller has to normalize the names it compares in the same
// way.
QSet<QString> FloraNativePlant::matchKeys() const {
    QSet<QString> keys{key(commonName)};
    if (scientificName && !key(*scientificName).isEmpty())
        keys.insert(key(*scientificName));
    return keys;
}

std::optional<QString> FloraNativePlant::growthHabitDisplay() const {
    if (growthHabits.isEmpty())
        return std::nullopt;
    return growthHabits.join(QStringLiteral(", "));
}

std::optional<FloraNativePlant> FloraNativePlant::fromJson(const Json& object) {
    if (!object.is_object())
        return std::nullopt;
    // Order matters: the plural keys are tried before the single ones. A text is split too, so
    // "Redbud, Judas tree" gives a common name and one other name.
    const QStringList commonNames = readList(object, {"common_names", "commonNames", "common_name", "common",
                                                      "vernacular_name", "name", "plant_name"});
    std::optional<QString> scientific =
        readText(object, {"scientific_name", "scientificName", "latin_name", "latinName", "latin",
                          "scientific", "species", "binomial"});
    FloraNativePlant plant;
    if (!commonNames.isEmpty())
        plant.commonName = commonNames.first();
    else if (scientific)
        plant.commonName = *scientific;
    else
        return std::nullopt;
    plant.id = readId(object);
    plant.otherCommonNames = commonNames.mid(1);
    plant.family = readText(object, {"family_name", "familyName", "family"});
    plant.growthHabits = readList(object, {"plant_habits", "plantHabits", "plant_habit", "growth_habit",
                                           "growthHabit", "habit", "lifeform", "life_form"});
    // The months serve here as a last resort, so this list can hold month names when no season is
    // given. They are read again on their own below.
    plant.floweringSeasons =
        readList(object, {"flowering_seasons", "floweringSeasons", "flowering_season", "flowering",
                          "bloom_season", "bloom_months", "bloomMonths", "blooms"});
    plant.bloomMonths = readList(object, {"bloom_months", "bloomMonths"});
    plant.flowerColors = readList(object, {"flower_colors", "flowerColors"});
    plant.fruitColors = readList(object, {"fruit_colors", "fruitColors"});
    plant.leafColors = readList(object, {"leaf_colors", "leafColors"});
    plant.lightRequirements = readList(object, {"light_requirements", "lightRequirements", "light"});
    plant.soilMoisture = readList(object, {"soil_moisture", "soilMoisture"});
    plant.waterUse = readList(object, {"water_use", "waterUse"});
    plant.hardinessZoneMin = readText(object, {"hardiness_zone_min", "hardinessZoneMin"});
    plant.hardinessZoneMax = readText(object, {"hardiness_zone_max", "hardinessZoneMax"});
    plant.preferredImageUrl = readText(object, {"preferred_image_url", "preferredImageUrl"});
    // An address holds slashes: a text of images splits on commas only.
    static const QRegularExpression comma(QStringLiteral(","));
    plant.images = readList(object, {"images"}, comma);
    plant.nativity = readText(object, {"nativity", "native_status"});
    plant.usdaSymbol = readText(object, {"usda_symbol", "usdaSymbol"});
    plant.habitat = readText(object, {"habitat"});
    plant.details = readText(object, {"details"});
    // Falls back to the details and then the habitat, so the description may repeat one of those
    // fields.
    plant.description =
        readText(object, {"description", "summary", "about", "note", "notes", "details", "habitat"});
    // Must follow the choice of the common name. When both names are equal apart from case and
    // outer spaces, the scientific one is dropped, so the same name is not shown twice.
    if (scientific && key(*scientific) == key(plant.commonName))
        scientific.reset();
    plant.scientificName = scientific;
    return plant;
}

} // namespace vd
