#include "data/services/assistant/assistant_prompts.h"

#include "data/db/garden_database.h"
#include "data/enums.h"
#include "data/helpers/region_rules.h"
#include "data/repositories/user_profile_repository.h"

#include <QStringList>
#include <charconv>

namespace vd {

namespace {

const QString kPromptAnswerRules = QStringLiteral(
    "ANSWER RULES — follow EVERY time:\n"
    "1. Open with a one-sentence acknowledgment of their location or climate (their zone if it is a USDA "
    "zone, "
    "otherwise their location or coordinates).\n"
    "2. If recommending plants/varieties, prioritize ones known to do well in the user's zone, and AVOID "
    "anything "
    "they already grow.\n"
    "3. If they ask about hives, poultry, or livestock, factor in their current counts.\n"
    "4. NEVER give a generic answer that ignores the context above. If their context doesn't apply, say so "
    "explicitly (\"Your zone doesn't really matter for this question because …\").\n"
    "5. Use bullet lists, be concise, and skip filler.\n"
    "6. If you don't know something specific, say so rather than making it up.\n"
    "7. You have NO knowledge of this app's release history, bug fixes, or database migrations — you did not "
    "ship "
    "any of that code and cannot inspect it. If asked whether a specific bug was fixed or a migration ran, "
    "say "
    "plainly that you cannot verify that and suggest checking the actual data (e.g. searching the catalog) "
    "instead "
    "of guessing or confirming.");

const QString kPromptToolsLine = QStringLiteral(
    "You have tools to query this user's real data. ALWAYS call search_plantings before saying whether the "
    "user "
    "does or doesn't grow something. For overall counts, call list_plantings_summary rather than guessing. "
    "For "
    "flock, hive, or livestock questions, call the matching summary tool first, and use search_breed_catalog "
    "to "
    "ground breed recommendations in the app's sourced catalog. Never guess about their data.");

// "Unspecified" stands for the crop itself; any other variety is named with its crop.
const QString kPromptLabelSql = QStringLiteral(
    "SELECT DISTINCT CASE WHEN v.name = 'Unspecified' THEN c.name ELSE v.name || ' (' || c.name || ')' END "
    "AS label FROM plantings AS p INNER JOIN varieties AS v ON v.id = p.variety_id "
    "INNER JOIN crops AS c ON c.id = v.crop_id WHERE p.status <> ?");

std::int64_t promptCount(GardenDatabase& db, const QString& sql, const SqlValues& binds) {
    const auto row = db.selectFirst(sql, binds);
    if (!row)
        return 0;
    const SqlValue& value = row->at(0);
    return std::holds_alternative<std::int64_t>(value) ? std::get<std::int64_t>(value) : 0;
}

QString promptScaleLabel(HardinessScale scale) {
    switch (scale) {
    case HardinessScale::usda:
        return QStringLiteral("USDA");
    case HardinessScale::heinze:
        return QStringLiteral("European");
    case HardinessScale::canadian:
        return QStringLiteral("Canadian");
    case HardinessScale::australian:
        return QStringLiteral("Australian");
    case HardinessScale::none:
        return {};
    }
    return {};
}

QString promptYesNo(bool yes) {
    return yes ? QStringLiteral("YES") : QStringLiteral("NO");
}

QString promptCoordinate(const std::optional<double>& value) {
    return value ? promptNumber(*value) : QStringLiteral("null");
}

} // namespace

QString promptNumber(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return QString::number(value);
    QString text = QString::fromLatin1(buffer, int(end - buffer));
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
        !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

AssistantPrompts buildAssistantPrompts(GardenDatabase& db) {
    return db.transaction([&] {
        const auto profile = UserProfileRepository(db).loadActiveLocationProfileReadOnly();
        const SqlValues archived{enumName(PlantingStatus::archived)};
        const std::int64_t plantings =
            promptCount(db, QStringLiteral("SELECT COUNT(*) FROM plantings WHERE status <> ?"), archived);
        const std::int64_t crops =
            promptCount(db,
                        QStringLiteral("SELECT COUNT(DISTINCT v.crop_id) FROM plantings AS p "
                                       "INNER JOIN varieties AS v ON v.id = p.variety_id "
                                       "WHERE p.status <> ?"),
                        archived);
        const std::int64_t labelCount =
            promptCount(db, QStringLiteral("SELECT COUNT(*) FROM (") + kPromptLabelSql + u')', archived);
        QStringList labels;
        SqlValues labelBinds = archived;
        labelBinds.push_back(std::int64_t{kPromptLabelLimit});
        for (const ResultRow& row :
             db.select(kPromptLabelSql + QStringLiteral(" ORDER BY label LIMIT ?"), labelBinds))
            labels << sqlValueText(row.at(0));
        const bool truncated = labelCount > kPromptLabelLimit;
        const std::int64_t hives =
            promptCount(db, QStringLiteral("SELECT COUNT(*) FROM hives WHERE status = ?"),
                        {enumName(HiveStatus::active)});
        const std::int64_t birds =
            promptCount(db, QStringLiteral("SELECT COUNT(*) FROM birds WHERE status = ?"),
                        {enumName(BirdStatus::active)});

        const std::optional<double> latitude = profile ? profile->latitude : std::nullopt;
        const std::optional<double> longitude = profile ? profile->longitude : std::nullopt;
        const HardinessScale scale = hardinessScaleFor(latitude, longitude);
        const QString scaleLabel = promptScaleLabel(scale);
        const QString zone = profile ? profile->hardinessZone.value_or(QString()) : QString();
        QString zoneText = QStringLiteral("unknown");
        if (!zone.isEmpty())
            zoneText = scaleLabel.isEmpty()
                           ? zone
                           : zone + QStringLiteral(" (") + scaleLabel + QStringLiteral(" scale)");
        const QString kind = profile ? enumName(profile->kind) : QStringLiteral("homestead");
        const QString address =
            profile && profile->addressText ? *profile->addressText : QStringLiteral("unknown");

        QString context =
            QStringLiteral("You are the AI assistant inside Verdamira, a ") + kind +
            QStringLiteral(" management app for ONE specific user. Their context is below — you MUST "
                           "consult and reference it in every answer.");
        context += QStringLiteral("\n\nTHIS USER:\n- Hardiness zone: ") + zoneText;
        if (scale != HardinessScale::usda && scale != HardinessScale::none)
            context += QStringLiteral(
                " — note this is not a USDA zone; use it only loosely and lean on the coordinates");
        context += QStringLiteral("\n- Location/address: ") + address;
        context += QStringLiteral("\n- Coordinates: ") + promptCoordinate(latitude) + QStringLiteral(", ") +
                   promptCoordinate(longitude);
        context += QStringLiteral("\n- Bees: ") + promptYesNo(profile && profile->hasBees) +
                   QStringLiteral(" (active hives: ") + QString::number(hives) + u')';
        context += QStringLiteral("\n- Poultry: ") + promptYesNo(profile && profile->hasChickens) +
                   QStringLiteral(" (active birds: ") + QString::number(birds) + u')';
        context += QStringLiteral("\n- Other animals: ") + promptYesNo(profile && profile->hasOtherAnimals);

        AssistantPrompts prompts;
        prompts.tools = context + QStringLiteral("\n- Plantings: ") + QString::number(crops) +
                        QStringLiteral(" distinct crops across ") + QString::number(plantings) +
                        QStringLiteral(" plantings (details available via tools — do not guess).") +
                        QStringLiteral("\n\n") + kPromptToolsLine + QStringLiteral("\n\n") +
                        kPromptAnswerRules + u'\n';
        QString list = context + QStringLiteral("\n- Distinct plantings (") + QString::number(labelCount) +
                       (truncated ? QStringLiteral(", first 400 shown") : QString()) + QStringLiteral("):\n");
        if (labels.isEmpty()) {
            list += QStringLiteral("  (none yet)");
        } else {
            QStringList lines;
            for (const QString& label : labels)
                lines << QStringLiteral("  - ") + label;
            list += lines.join(u'\n');
        }
        if (truncated)
            list += QStringLiteral("\n  (…and ") + QString::number(labelCount - kPromptLabelLimit) +
                    QStringLiteral(
                        " more not shown — this list is truncated, so do NOT tell the user they are not "
                        "growing something merely because it is absent here.)");
        prompts.list = list + QStringLiteral("\n\n") + kPromptAnswerRules + u'\n';
        return prompts;
    });
}

} // namespace vd
