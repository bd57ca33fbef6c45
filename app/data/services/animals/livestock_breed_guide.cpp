#include "data/services/animals/livestock_breed_guide.h"

#include "data/db/garden_database.h"
#include "data/tables/livestock_breeds_table.h"

#include <algorithm>

namespace vd {

namespace {

int breedKindRank(const QString& kind) {
    // The guide's order of its kind cards.
    static const QStringList order{QStringLiteral("goat"), QStringLiteral("sheep"), QStringLiteral("pig"),
                                   QStringLiteral("cow"), QStringLiteral("rabbit")};
    const int at = order.indexOf(kind);
    return at < 0 ? int(order.size()) : at;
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

} // namespace vd
