#include "data/services/apiary/varroa_treatments.h"

#include "data/db/garden_database.h"

#include <array>
#include <string_view>

namespace vd {

namespace {

// The registered varroacides' active ingredients, and the words a user's own mite treatment is
// named with. Powdered sugar is left out: it only makes the bees groom.
constexpr std::array<std::u16string_view, 12> kVarroaWords{
    u"varroa",    u"mite",    u"oxalic",      u"formic",    u"thymol",     u"hop beta",
    u"hops beta", u"amitraz", u"fluvalinate", u"coumaphos", u"flumethrin", u"lactic acid",
};

bool mentionsVarroa(const QString& text) {
    for (const std::u16string_view word : kVarroaWords)
        if (text.contains(QStringView(word.data(), qsizetype(word.size())), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

bool VarroaTreatments::acts(const QString& name, const std::optional<QString>& activeIngredient) {
    return mentionsVarroa(name) || (activeIngredient && mentionsVarroa(*activeIngredient));
}

const char* const VarroaTreatments::kTypesSql =
    "SELECT id, name, active_ingredient FROM treatment_types WHERE target_kind = 'hive'";

QSet<QString> VarroaTreatments::typeIds(GardenDatabase& db) {
    QSet<QString> ids;
    for (const auto& row : db.select(QString::fromLatin1(kTypesSql)))
        if (acts(row.text(QStringLiteral("name")), row.text(QStringLiteral("active_ingredient"))))
            ids.insert(row.text(QStringLiteral("id")));
    return ids;
}

} // namespace vd
