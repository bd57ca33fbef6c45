#pragma once

#include <QSet>
#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// Which hive treatments act against varroa. Only these answer a high mite count: a beetle trap,
// a nosema feed or a sugar dusting leaves the mites where they were.
class VarroaTreatments {
public:
    // By the treatment's name and active ingredient (the user's own types name theirs freely).
    static bool acts(const QString& name, const std::optional<QString>& activeIngredient);
    // The ids of the hive treatment types that act against varroa, of the types `kTypesSql` reads.
    static QSet<QString> typeIds(GardenDatabase& db);
    static const char* const kTypesSql;
};

} // namespace vd
