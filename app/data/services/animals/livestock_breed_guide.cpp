#include "data/services/animals/livestock_breed_guide.h"

#include "data/db/garden_database.h"
#include "data/helpers/decimal_text.h"
#include "data/helpers/units.h"

#include <algorithm>
#include <cmath>

namespace vd {

namespace {

int breedKindRank(const QString& kind) {
    // The guide's order of its kind cards.
    static const QStringList order{QStringLiteral("goat"), QStringLiteral("sheep"), QStringLiteral("pig"),
                                   QStringLiteral("cow"), QStringLiteral("rabbit")};
    const int at = order.indexOf(kind);
    return at < 0 ? int(order.size()) : at;
}

QString breedNumberText(double v) {
    return v == std::floor(v) && std::fabs(v) < 1e15 ? QString::number(static_cast<qint64>(v))
                                                     : DecimalText::shortest(v);
}

// A metric figure: whole from 10 up, one decimal below.
QString metricFigure(double v) {
    return v >= 10 ? QString::number(std::lround(v)) : DecimalText::fixed(v, 1);
}

// "low–high unit", or one figure when both ends read the same.
QString figuresWithUnit(const QString& low, const QString& high, const char* unit) {
    return (low == high ? low : low + QStringLiteral("–") + high) + QLatin1Char(' ') +
           QString::fromUtf8(unit);
}

QString metricText(double low, double high, double factor, const char* unit) {
    return figuresWithUnit(metricFigure(low * factor), metricFigure(high * factor), unit);
}

} // namespace

const QSet<QString>& LivestockBreedGuide::tables() {
    static const QSet<QString> tables{QStringLiteral("livestock_breeds")};
    return tables;
}

std::vector<LivestockBreedKindSummary> LivestockBreedGuide::kinds() {
    std::vector<LivestockBreedKindSummary> out;
    for (const auto& b : m_db.livestockBreeds().select({}, {}, QStringLiteral("rowid"))) {
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& k) { return k.kind == b.kind; });
        if (it == out.end()) {
            out.push_back({b.kind, 0, {}});
            it = out.end() - 1;
        }
        ++it->breeds;
        const QString purpose = b.purpose.value_or(QString()).trimmed().toLower();
        if (!purpose.isEmpty() && !it->purposes.contains(purpose))
            it->purposes << purpose;
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        const int ra = breedKindRank(a.kind), rb = breedKindRank(b.kind);
        return ra != rb ? ra < rb : a.kind < b.kind;
    });
    return out;
}

std::vector<LivestockBreed> LivestockBreedGuide::breeds(const std::optional<QString>& kind,
                                                        const QString& search) {
    auto rows = kind ? m_db.livestockBreeds().select(QStringLiteral("\"kind\" = ?"), {*kind},
                                                     QStringLiteral("\"name\" COLLATE NOCASE"))
                     : m_db.livestockBreeds().select({}, {}, QStringLiteral("\"name\" COLLATE NOCASE"));
    const QString needle = search.trimmed();
    if (needle.isEmpty())
        return rows;
    std::erase_if(rows, [&](const LivestockBreed& b) {
        return !b.name.contains(needle, Qt::CaseInsensitive) &&
               !b.alsoKnownAs.value_or(QString()).contains(needle, Qt::CaseInsensitive) &&
               !b.origin.value_or(QString()).contains(needle, Qt::CaseInsensitive);
    });
    return rows;
}

std::optional<LivestockBreed> LivestockBreedGuide::breed(const QString& id) {
    return m_db.livestockBreeds().findById(id);
}

QString LivestockBreedGuide::weightText(double pounds, Units units) {
    return amountText(BreedFactMeasure::pounds, pounds, pounds, units);
}

QString LivestockBreedGuide::amountText(BreedFactMeasure measure, double low, double high, Units units) {
    namespace f = unit_factors;
    switch (measure) {
    case BreedFactMeasure::percent:
        return rangeText(low, high) + QStringLiteral("%");
    case BreedFactMeasure::microns:
        return rangeText(low, high) + QStringLiteral(" µm");
    default:
        break;
    }
    if (units == Units::imperial) {
        const char* unit = measure == BreedFactMeasure::usGallons ? "gal"
                           : measure == BreedFactMeasure::inches  ? "in"
                           : measure == BreedFactMeasure::ounces  ? "oz"
                                                                  : "lb";
        return rangeText(low, high) + QLatin1Char(' ') + QString::fromLatin1(unit);
    }
    switch (measure) {
    case BreedFactMeasure::usGallons:
        return metricText(low, high, f::gallonToLitre, "L");
    case BreedFactMeasure::inches:
        return metricText(low, high, 2.54, "cm");
    case BreedFactMeasure::ounces:
        return amountText(BreedFactMeasure::poundsInGrams, low / 16, high / 16, units);
    case BreedFactMeasure::poundsInGrams:
        // Grams round to a whole number; once they reach a kilogram, kilograms read better.
        if (std::lround(std::max(low, high) * f::lbToG) < 1000)
            return figuresWithUnit(QString::number(std::lround(low * f::lbToG)),
                                   QString::number(std::lround(high * f::lbToG)), "g");
        return metricText(low, high, f::lbToKg, "kg");
    default:
        return metricText(low, high, f::lbToKg, "kg");
    }
}

QString LivestockBreedGuide::rangeText(double low, double high) {
    if (low == high)
        return breedNumberText(low);
    return breedNumberText(low) + QStringLiteral("–") + breedNumberText(high);
}

QString LivestockBreedGuide::factLabel(const QString& key) {
    if (key.isEmpty())
        return key;
    return key.left(1).toUpper() + key.mid(1);
}

} // namespace vd
