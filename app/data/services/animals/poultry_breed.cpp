#include "data/services/animals/public/poultry_breed.h"

namespace vd {

QString normalisedBreedName(const QString& name) {
    QString out;
    for (const QChar c : name.toLower())
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            out.append(c);
    return out;
}

std::optional<Breed> pickBreedByName(const std::vector<Breed>& rows, const QString& name) {
    const QString exact = name.trimmed().toLower();
    for (const auto& b : rows)
        if (b.name.toLower() == exact)
            return b;
    const QString key = normalisedBreedName(name);
    if (key.isEmpty())
        return std::nullopt;
    for (const auto& b : rows)
        if (normalisedBreedName(b.name) == key)
            return b;
    return std::nullopt;
}

} // namespace vd
