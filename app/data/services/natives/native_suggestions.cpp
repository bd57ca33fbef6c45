/*
 * Filters a list of FloraAPI plants for display and turns their hardiness zones and bloom times
 * into comparisons and labels. visibleNatives applies the catalogue and search tests to each
 * plant; the zone functions share one parser that maps a zone to a number. Absent or unreadable
 * data gives an empty optional, not a guess.
 */
#include "data/services/natives/public/native_suggestions.h"

#include <QRegularExpression>
#include <QStringList>

namespace vd {

bool isInCatalogue(const FloraNativePlant& plant, const QSet<QString>& cropKeys) {
    // One shared key is enough, common or scientific. matchKeys gives trimmed, lower-case names,
    // so cropKeys must hold the same form.
    for (const QString& key : plant.matchKeys())
        if (cropKeys.contains(key))
            return true;
    return false;
}

bool nativeMatchesSearch(const FloraNativePlant& plant, const QString& term) {
    if (term.isEmpty())
        return true;
    // The fields are joined with blanks, so a term may run from one name into the next. The term
    // must already be lower-case, as visibleNatives makes it.
    const QString haystack =
        (QStringList{plant.commonName} + plant.otherCommonNames +
         QStringList{plant.scientificName.value_or(QString()), plant.family.value_or(QString())})
            .join(QLatin1Char(' '))
            .toLower();
    return haystack.contains(term);
}

std::vector<const FloraNativePlant*> visibleNatives(const std::vector<FloraNativePlant>& plants,
                                                    const QSet<QString>& cropKeys, bool missingOnly,
                                                    const QString& search) {
    const QString term = search.trimmed().toLower();
    std::vector<const FloraNativePlant*> shown;
    for (const FloraNativePlant& plant : plants)
        if ((!missingOnly || !isInCatalogue(plant, cropKeys)) && nativeMatchesSearch(plant, term))
            shown.push_back(&plant);
    // The pointers refer into the caller's vector, in its order; they dangle once it is destroyed
    // or reallocated.
    return shown;
}

std::optional<double> parseHardinessZone(const QString& zone) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})([ab]?)$"));
    const auto match = pattern.match(zone.trimmed().toLower());
    if (!match.hasMatch())
        return std::nullopt;
    // Half a zone per letter: "7" and "7a" give 7.0, "7b" gives 7.5.
    return match.captured(1).toInt() + (match.captured(2) == QLatin1String("b") ? 0.5 : 0.0);
}

std::optional<bool> zoneFits(const FloraNativePlant& plant, const std::optional<QString>& userZone) {
    // No value means the fit cannot be judged, which differs from false, a zone outside the range.
    if (!userZone || !plant.hardinessZoneMin || !plant.hardinessZoneMax)
        return std::nullopt;
    const auto user = parseHardinessZone(*userZone);
    const auto low = parseHardinessZone(*plant.hardinessZoneMin);
    const auto high = parseHardinessZone(*plant.hardinessZoneMax);
    if (!user || !low || !high)
        return std::nullopt;
    // Both ends count: for 5a to 8b (5.0 to 8.5), 8b fits and 9a (9.0) does not.
    return *low <= *user && *user <= *high;
}

std::optional<QString> floraZoneLabel(const FloraNativePlant& plant) {
    if (!plant.hardinessZoneMin && !plant.hardinessZoneMax)
        return std::nullopt;
    // One known end is enough; a minimum of 5 alone reads "Zone 5–?".
    return QStringLiteral("Zone ") + plant.hardinessZoneMin.value_or(QStringLiteral("?")) +
           QStringLiteral("–") + plant.hardinessZoneMax.value_or(QStringLiteral("?"));
}

std::optional<QString> bloomText(const FloraNativePlant& plant) {
    const QString seasons = plant.floweringSeasons.join(QStringLiteral(", "));
    // Months lead, with seasons in brackets, as in "May, June (Spring)"; seasons stand alone only
    // when there are no months.
    if (!plant.bloomMonths.isEmpty())
        return plant.bloomMonths.join(QStringLiteral(", ")) +
               (seasons.isEmpty() ? QString() : QStringLiteral(" (") + seasons + QLatin1Char(')'));
    if (!seasons.isEmpty())
        return seasons;
    return std::nullopt;
}

} // namespace vd
