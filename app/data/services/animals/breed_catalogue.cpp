#include "data/services/animals/breed_catalogue.h"

#include "data/db/garden_database.h"

namespace vd {

const QSet<QString>& BreedCatalogue::tables() {
    static const QSet<QString> tables{QStringLiteral("breeds")};
    return tables;
}

std::vector<Breed> BreedCatalogue::all() {
    return m_db.breeds().select({}, {}, QStringLiteral("\"name\""));
}

std::vector<Breed> BreedCatalogue::forKind(const QString& kind) {
    return m_db.breeds().select(QStringLiteral("\"kind\" = ?"), {kind}, QStringLiteral("\"name\""));
}

std::optional<Breed> BreedCatalogue::byId(const QString& id) {
    return m_db.breeds().findById(id);
}

std::optional<Breed> BreedCatalogue::byName(const QString& name) {
    if (normalisedName(name).isEmpty())
        return std::nullopt;
    return pickByName(m_db.breeds().select({}, {}, {}), name);
}

QString BreedCatalogue::normalisedName(const QString& name) {
    QString out;
    for (const QChar c : name.toLower())
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            out.append(c);
    return out;
}

std::optional<Breed> BreedCatalogue::pickByName(const std::vector<Breed>& rows, const QString& name) {
    const QString exact = name.trimmed().toLower();
    for (const auto& b : rows)
        if (b.name.toLower() == exact)
            return b;
    const QString key = normalisedName(name);
    if (key.isEmpty())
        return std::nullopt;
    for (const auto& b : rows)
        if (normalisedName(b.name) == key)
            return b;
    return std::nullopt;
}

} // namespace vd
