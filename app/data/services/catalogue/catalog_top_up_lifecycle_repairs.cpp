#include "data/db/garden_database.h"
#include "data/preset_ids.h"
#include "data/reference/seed_file.h"
#include "data/services/catalogue/catalog_top_up_service.h"
#include "data/services/catalogue/catalogue_name_keys.h"
#include "data/services/catalogue/seed_entry_text.h"
#include "data/services/catalogue/seed_file_shapes.h"
#include "data/services/catalogue/seed_parsers.h"
#include "data/tables/lifecycle_rules_table.h"

#include <QHash>
#include <QSet>

namespace vd {

namespace {
// Offsets are whole days; a real number in the file is an error, not something to round.
std::int64_t wholeDays(const OrderedJson& rule, const char* key, const QString& cropName) {
    const OrderedJson& v = rule.at(key);
    if (!v.is_number_integer())
        throw SeedFileError(QString::fromLatin1(seed_shapes::kCropsFile), cropName, QString::fromLatin1(key),
                            QStringLiteral("must be an integer, not %1").arg(seed_file::typeName(v)));
    return v.get<std::int64_t>();
}
} // namespace

QString CatalogTopUpService::_ruleContentKeyOf(const QString& careTemplateId, LifecycleAction action,
                                               LifecycleReference reference, std::int64_t offsetMinDays,
                                               std::int64_t offsetMaxDays) {
    return careTemplateId + u'|' + enumName(action) + u'|' + enumName(reference) + u'|' +
           QString::number(offsetMinDays) + u'|' + QString::number(offsetMaxDays);
}

QString CatalogTopUpService::_ruleContentKey(const LifecycleRule& rule) {
    return _ruleContentKeyOf(rule.careTemplateId, rule.action, rule.reference, rule.offsetMinDays,
                             rule.offsetMaxDays);
}

int CatalogTopUpService::backfillMissingLifecycleRules(bool dryRun) {
    const std::vector<OrderedJson> shipped = _loadShipping();

    QHash<QString, QString> templateByName; // normalised crop name -> default care template ("" when none)
    for (const auto& r : m_db.select(QStringLiteral("SELECT name, default_care_template_id FROM crops")))
        templateByName.insert(catalogue_names::nameKey(r.text(QStringLiteral("name"))),
                              r.text(QStringLiteral("default_care_template_id")));

    QSet<QString> existingIds;
    QSet<QString> existingKeys;
    for (const auto& r :
         m_db.select(QStringLiteral("SELECT id, care_template_id, action, reference, offset_min_days, "
                                    "offset_max_days FROM lifecycle_rules"))) {
        existingIds.insert(r.text(QStringLiteral("id")));
        // Stored texts as they are: a rule whose action is no known name matches no shipped rule.
        existingKeys.insert(r.text(QStringLiteral("care_template_id")) + u'|' +
                            r.text(QStringLiteral("action")) + u'|' + r.text(QStringLiteral("reference")) +
                            u'|' + QString::number(r.integer(QStringLiteral("offset_min_days"))) + u'|' +
                            QString::number(r.integer(QStringLiteral("offset_max_days"))));
    }

    std::vector<LifecycleRulesCompanion> candidates;
    for (const auto& entry : shipped) {
        const QString name = seed_file::text(entry.at("name")).trimmed();
        const auto found = templateByName.constFind(name.toLower());
        if (found == templateByName.constEnd() || found->isEmpty())
            continue;
        const auto rules = entry.find("rules");
        if (rules == entry.end() || rules->is_null())
            continue;
        if (!rules->is_array())
            throw SeedFileError(QString::fromLatin1(seed_shapes::kCropsFile), name, QStringLiteral("rules"),
                                QStringLiteral("must be a list, not %1").arg(seed_file::typeName(*rules)));
        const QString slug = PresetIds::slug(name);
        int index = 0;
        for (const auto& rule : *rules) {
            const QString id = QStringLiteral("preset-clr-") + slug + u'-' + QString::number(index++);
            const LifecycleAction action = seed_parsers::lifecycleAction(seed_file::text(rule.at("action")));
            const LifecycleReference reference =
                seed_parsers::lifecycleReference(seed_file::text(rule.at("reference")));
            const auto min = wholeDays(rule, "offset_min_days", name);
            const auto max = wholeDays(rule, "offset_max_days", name);
            const QString label = seed_file::text(rule.at("label"));
            if (existingIds.contains(id) ||
                existingKeys.contains(_ruleContentKeyOf(*found, action, reference, min, max)))
                continue;
            LifecycleRulesCompanion r;
            r.id = id;
            r.careTemplateId = *found;
            r.action = action;
            r.reference = reference;
            r.offsetMinDays = min;
            r.offsetMaxDays = max;
            r.label = label;
            r.notes = seed_entry::optionalText(rule, "notes");
            candidates.push_back(std::move(r));
        }
    }
    if (candidates.empty() || dryRun)
        return static_cast<int>(candidates.size());
    m_db.transaction([&] {
        for (const auto& r : candidates)
            m_db.lifecycleRules().insert(r, InsertMode::insertOrIgnore);
    });
    return static_cast<int>(candidates.size());
}

} // namespace vd
