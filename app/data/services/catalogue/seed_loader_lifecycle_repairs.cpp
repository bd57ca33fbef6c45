#include "data/db/garden_database.h"
#include "data/services/catalogue/catalogue_name_keys.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/tables/care_templates_table.h"
#include "data/tables/lifecycle_rules_table.h"
#include "platform/clock.h"
#include "platform/notifications_plugin.h"
#include "platform/platform.h"

#include <QSet>
#include <array>

namespace vd {

namespace {

using catalogue_names::nameKey;

struct CropTemplate {
    QString name;
    std::optional<QString> templateId;
};

std::vector<CropTemplate> cropTemplates(GardenDatabase& db) {
    std::vector<CropTemplate> out;
    for (const auto& r : db.select(QStringLiteral("SELECT name, default_care_template_id FROM crops"))) {
        const SqlValue t = r.value(QStringLiteral("default_care_template_id"));
        out.push_back(CropTemplate{
            r.text(QStringLiteral("name")),
            isNull(t) ? std::nullopt
                      : std::optional<QString>(r.text(QStringLiteral("default_care_template_id")))});
    }
    return out;
}

const CropTemplate* firstTemplateNamed(const std::vector<CropTemplate>& crops, const QString& normalised) {
    for (const auto& c : crops)
        if (nameKey(c.name) == normalised)
            return &c;
    return nullptr;
}

bool templateHasRules(GardenDatabase& db, const QString& templateId) {
    return db
        .selectFirst(QStringLiteral("SELECT 1 FROM lifecycle_rules WHERE care_template_id = ? LIMIT 1"),
                     {templateId})
        .has_value();
}

struct FixedRule {
    LifecycleAction action;
    int minDays;
    int maxDays;
    const char* label;
};

LifecycleRulesCompanion fixedRule(const QString& id, const QString& templateId, const FixedRule& rule,
                                  const QString& notes, const QDateTime& now) {
    LifecycleRulesCompanion r;
    r.id = id;
    r.careTemplateId = templateId;
    r.action = rule.action;
    r.reference = LifecycleReference::lastFrost;
    r.offsetMinDays = rule.minDays;
    r.offsetMaxDays = rule.maxDays;
    r.label = QString::fromUtf8(rule.label);
    r.notes = notes;
    r.createdAt = now;
    r.updatedAt = now;
    return r;
}

// Crops stored under a second name of one plant, and the crop whose calendar they share.
constexpr std::array<std::pair<const char*, const char*>, 12> kNameVariants{{
    {"kale (oleracea)", "kale"},
    {"kohlrabi (oleracea)", "kohlrabi"},
    {"napa cabbage (rapa)", "napa cabbage"},
    {"calabrese", "broccoli"},
    {"collard", "collard greens"},
    {"bok choy", "bok choy / asian greens"},
    {"daikon", "radish"},
    {"hanover salad", "rutabaga"},
    {"kai lan", "chinese broccoli (gai lan)"},
    {"rabe", "broccoli raab (rapini)"},
    {"savoy cabbage", "cabbage"},
    {"sprouts", "brussels sprouts"},
}};

const char* const kTabascoNotes =
    "Per NC State Extension Gardener Plant Toolbox on Capsicum frutescens (germinates in 3-4 weeks, faster "
    "than "
    "chinense) and multiple growing guides placing frutescens in the same 8-10-week window as standard hot "
    "peppers "
    "\u2014 reuses this catalog's \"Hot pepper\" (Capsicum annuum) timing rather than a stretched one.";
constexpr std::array<FixedRule, 2> kTabascoRules{{
    {LifecycleAction::sowIndoor, -70, -56, "Sow tabasco peppers indoors"},
    {LifecycleAction::transplantOut, 14, 21, "Transplant tabasco peppers outside"},
}};

const char* const kHabaneroTemplateId = "preset-ct-habanero-variety-override";
const char* const kHabaneroNotes = "Per Johnny's Selected Seeds' Habanero listing (\"sow... about 8 weeks "
                                   "prior to transplanting\") and NC State "
                                   "Extension Gardener Plant Toolbox on Capsicum chinense (germination "
                                   "\"slow and erratic, taking 14-35 days\") "
                                   "\u2014 widened toward the long end of Hot pepper's standard window to "
                                   "reflect chinense's slower germination "
                                   "vs. annuum.";
constexpr std::array<FixedRule, 2> kHabaneroRules{{
    {LifecycleAction::sowIndoor, -77, -63, "Sow habanero peppers indoors"},
    {LifecycleAction::transplantOut, 14, 21, "Transplant habanero peppers outside"},
}};

} // namespace

int SeedLoader::dedupePresetLifecycleRules(bool dryRun) {
    const auto groups = m_db.select(QStringLiteral(
        "SELECT care_template_id, action, reference, offset_min_days, offset_max_days FROM lifecycle_rules "
        "GROUP BY "
        "care_template_id, action, reference, offset_min_days, offset_max_days HAVING COUNT(*) > 1"));
    if (groups.empty())
        return 0;

    QSet<QString> doomed;
    QStringList doomedOrder;
    for (const auto& g : groups) {
        const QString action = enumName(parseLifecycleAction(g.text(QStringLiteral("action"))));
        const QString reference = enumName(parseLifecycleReference(g.text(QStringLiteral("reference"))));
        const auto rows = m_db.select(
            QStringLiteral(
                "SELECT id FROM lifecycle_rules WHERE care_template_id = ? AND action = ? AND reference = ? "
                "AND offset_min_days = ? AND offset_max_days = ? ORDER BY id ASC"),
            {g.value(QStringLiteral("care_template_id")), action, reference,
             g.value(QStringLiteral("offset_min_days")), g.value(QStringLiteral("offset_max_days"))});
        if (rows.size() < 2)
            continue;
        std::size_t keeper = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].text(QStringLiteral("id")).startsWith(QLatin1String("preset-clr-"))) {
                keeper = i;
                break;
            }
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (i != keeper) {
                const QString id = rows[i].text(QStringLiteral("id"));
                doomed.insert(id);
                doomedOrder << id;
            }
    }
    if (doomed.isEmpty() || dryRun)
        return static_cast<int>(doomed.size());

    QStringList reminderIds;
    for (const auto& r : m_db.select(QStringLiteral(
             "SELECT id, notes FROM reminders WHERE status IN ('pending', 'fired', 'snoozed')"))) {
        const SqlValue notes = r.value(QStringLiteral("notes"));
        const std::optional<QString> ruleId = lifecycleRuleIdOf(
            isNull(notes) ? std::nullopt : std::optional<QString>(r.text(QStringLiteral("notes"))));
        if (ruleId && doomed.contains(*ruleId))
            reminderIds << r.text(QStringLiteral("id"));
    }

    m_db.transaction([&] {
        _deleteRemindersById(reminderIds);
        for (const QString& id : doomedOrder)
            m_db.execute(QStringLiteral("DELETE FROM lifecycle_rules WHERE id = ?"), {id},
                         {TableUpdate{QStringLiteral("lifecycle_rules"), UpdateKind::delete_}});
    });
    _cancelNotifications(reminderIds, Platform::get<NotificationsPlugin>().get());
    return static_cast<int>(doomed.size());
}

int SeedLoader::_backfillDuplicateTransplantLifecycleRules() {
    const QDateTime now = Clock::now();
    const std::vector<CropTemplate> crops = cropTemplates(m_db);
    int attempted = 0;
    for (const auto& [variantName, canonicalName] : kNameVariants) {
        const QString variantKey = QString::fromLatin1(variantName);
        const CropTemplate* variant = firstTemplateNamed(crops, variantKey);
        const CropTemplate* canonical = firstTemplateNamed(crops, QString::fromLatin1(canonicalName));
        if (!variant || !canonical || !variant->templateId || !canonical->templateId)
            continue;
        if (templateHasRules(m_db, *variant->templateId))
            continue;
        const auto rules =
            m_db.lifecycleRules().select(QStringLiteral("care_template_id = ?"), {*canonical->templateId});
        int index = 0;
        for (const auto& rule : rules) {
            LifecycleRulesCompanion r;
            r.id =
                QStringLiteral("preset-clr-backfill-") + _slug(variantKey) + u'-' + QString::number(index++);
            r.careTemplateId = *variant->templateId;
            r.action = rule.action;
            r.reference = rule.reference;
            r.offsetMinDays = rule.offsetMinDays;
            r.offsetMaxDays = rule.offsetMaxDays;
            r.label = rule.label;
            r.notes = (rule.notes.value_or(QString()) + QStringLiteral(" (copied from \"") + canonical->name +
                       QStringLiteral("\" - same species/cultivar group, name variant)"))
                          .trimmed();
            r.createdAt = now;
            r.updatedAt = now;
            m_db.lifecycleRules().insert(r, InsertMode::insertOrIgnore);
            ++attempted;
        }
    }
    return attempted;
}

int SeedLoader::_backfillDistinctPepperSpeciesLifecycleRules() {
    const QDateTime now = Clock::now();
    const std::vector<CropTemplate> crops = cropTemplates(m_db);
    const QString name = QStringLiteral("tabasco pepper");
    const CropTemplate* crop = firstTemplateNamed(crops, name);
    if (!crop || !crop->templateId || templateHasRules(m_db, *crop->templateId))
        return 0;
    int attempted = 0;
    for (std::size_t i = 0; i < kTabascoRules.size(); ++i) {
        const QString id =
            QStringLiteral("preset-clr-backfill-species-") + _slug(name) + u'-' + QString::number(i);
        m_db.lifecycleRules().insert(
            fixedRule(id, *crop->templateId, kTabascoRules[i], QString::fromUtf8(kTabascoNotes), now),
            InsertMode::insertOrIgnore);
        ++attempted;
    }
    return attempted;
}

int SeedLoader::_backfillHabaneroVarietyCareOverride() {
    const auto hot =
        m_db.selectFirst(QStringLiteral("SELECT id FROM crops WHERE name = 'Hot pepper' LIMIT 1"));
    if (!hot)
        return 0;
    const auto variety = m_db.selectFirst(
        QStringLiteral("SELECT id, care_overrides_id FROM varieties WHERE crop_id = ? AND name = "
                       "'Habanero' LIMIT 1"),
        {hot->text(QStringLiteral("id"))});
    if (!variety || !isNull(variety->value(QStringLiteral("care_overrides_id"))))
        return 0;

    const QDateTime now = Clock::now();
    const QString templateId = QString::fromLatin1(kHabaneroTemplateId);
    CareTemplatesCompanion t;
    t.id = templateId;
    t.name = QStringLiteral("Habanero care");
    t.source = CareTemplateSource::preset;
    t.createdAt = now;
    t.updatedAt = now;
    m_db.careTemplates().insert(t, InsertMode::insertOrIgnore);
    for (std::size_t i = 0; i < kHabaneroRules.size(); ++i)
        m_db.lifecycleRules().insert(
            fixedRule(QStringLiteral("preset-clr-habanero-variety-override-") + QString::number(i),
                      templateId, kHabaneroRules[i], QString::fromUtf8(kHabaneroNotes), now),
            InsertMode::insertOrIgnore);
    m_db.execute(QStringLiteral("UPDATE varieties SET care_overrides_id = ? WHERE id = ?"),
                 {templateId, variety->text(QStringLiteral("id"))},
                 {TableUpdate{QStringLiteral("varieties"), UpdateKind::update}});
    return 1;
}

} // namespace vd
