/*
 * Copies care calendars, the lifecycle rules of a care template, from one crop to another. Donors
 * come from two places: crops stored in the database and entries of the shipped catalogue, which
 * is loaded on first need and then kept. The usual path is listDonors, then previewDonorRules for
 * the chosen donor, then cloneInto with the resulting drafts. Drafts carry no ids, so both kinds
 * of donor look alike by the time they are written.
 */
#include "data/services/catalogue/lifecycle_rule_cloner.h"

#include "data/db/garden_database.h"
#include "data/helpers/new_uuid.h"
#include "data/services/catalogue/catalog_top_up_service.h"
#include "data/services/catalogue/catalogue_name_keys.h"
#include "data/services/catalogue/seed_entry_text.h"
#include "data/services/catalogue/seed_file_shapes.h"
#include "data/services/catalogue/seed_parsers.h"
#include "data/tables/care_templates_table.h"
#include "data/tables/crops_table.h"
#include "data/tables/lifecycle_rules_table.h"
#include "platform/clock.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace vd {

namespace {

using catalogue_names::nameKey;

// Returns a pointer into the entry, valid only while the entry lives. A missing or non-array value
// gives null, which callers treat as no rules.
const OrderedJson* rulesOf(const OrderedJson& entry) {
    const auto it = entry.find("rules");
    if (it == entry.end() || !it->is_array())
        return nullptr;
    return &*it;
}

// The values are matched by position, so their order must follow the fields of DraftRule. The
// rule's id and template id are left behind because cloneInto assigns new ones.
DraftRule draftOf(const LifecycleRule& rule) {
    return DraftRule{rule.action,        rule.reference, rule.offsetMinDays,
                     rule.offsetMaxDays, rule.label,     rule.notes};
}

// A catalogue rule; a missing label or an offset that is not an integer fails, an unknown action
// or reference reads as its fallback.
DraftRule draftOf(const OrderedJson& rule) {
    DraftRule d;
    d.action = seed_parsers::lifecycleAction(seed_file::text(rule.at("action")));
    d.reference = seed_parsers::lifecycleReference(seed_file::text(rule.at("reference")));
    const OrderedJson& min = rule.at("offset_min_days");
    const OrderedJson& max = rule.at("offset_max_days");
    // Without this check, get would silently cut a fraction off: 2.5 days would become 2.
    if (!min.is_number_integer() || !max.is_number_integer())
        throw SeedFileError(QString::fromLatin1(seed_shapes::kCropsFile), {},
                            QStringLiteral("offset_min_days"), QStringLiteral("offsets must be integers"));
    d.offsetMinDays = min.get<std::int64_t>();
    d.offsetMaxDays = max.get<std::int64_t>();
    d.label = seed_file::text(rule.at("label"));
    d.notes = seed_entry::optionalText(rule, "notes");
    return d;
}

} // namespace

// m_seed is set only after a successful load, so a load that throws is tried again on the next
// call. Pointers handed out by _seedEntryFor point into this stored list.
const std::vector<OrderedJson>& LifecycleRuleCloner::_loadSeed() {
    if (m_seed)
        return *m_seed;
    m_seed = CatalogTopUpService::_loadShipping();
    return *m_seed;
}

const OrderedJson* LifecycleRuleCloner::_seedEntryFor(const QString& name) {
    const QString key = nameKey(name);
    // Names are compared by key rather than by spelling, and the first matching entry wins.
    for (const OrderedJson& entry : _loadSeed()) {
        const auto n = entry.find("name");
        if (n != entry.end() && n->is_string() && nameKey(seed_file::text(*n)) == key)
            return &entry;
    }
    return nullptr;
}

std::vector<CalendarDonor> LifecycleRuleCloner::listDonors(const QString& targetCropId) {
    // One grouped query fetches the counts for all templates, instead of a count query per crop.
    QHash<QString, int> rulesPerTemplate;
    for (const ResultRow& row : m_db.select(QStringLiteral(
             "SELECT care_template_id, COUNT(*) AS n FROM lifecycle_rules GROUP BY care_template_id")))
        rulesPerTemplate.insert(row.text(QStringLiteral("care_template_id")),
                                static_cast<int>(row.integer(QStringLiteral("n"))));

    std::vector<CalendarDonor> donors;
    QSet<QString> storedKeys;
    for (const Crop& crop : m_db.crops().all()) {
        // The target is skipped before its key is stored, so the catalogue entry of the same name
        // can still be offered as a donor for it.
        if (crop.id == targetCropId)
            continue;
        const int count =
            crop.defaultCareTemplateId ? rulesPerTemplate.value(*crop.defaultCareTemplateId) : 0;
        // A stored crop without rules does not hide its catalogue namesake. If the stored "Tomato"
        // has 0 rules and the shipped one has 5, the list offers the shipped one with 5.
        if (count == 0)
            continue;
        donors.push_back({crop.name, true, count, crop.id});
        storedKeys.insert(nameKey(crop.name));
    }

    for (const OrderedJson& entry : _loadSeed()) {
        const QString name = seed_file::text(entry.at("name"));
        if (storedKeys.contains(nameKey(name)))
            continue;
        const OrderedJson* rules = rulesOf(entry);
        const int count = rules ? static_cast<int>(rules->size()) : 0;
        if (count > 0)
            donors.push_back({name, false, count, std::nullopt});
    }

    // By lower-cased name, code unit by code unit.
    std::vector<std::pair<QString, std::size_t>> order;
    // Sorting pairs of name and index lower-cases each name once and leaves the donors in place
    // until the order is known.
    order.reserve(donors.size());
    for (std::size_t i = 0; i < donors.size(); ++i)
        order.emplace_back(donors[i].name.toLower(), i);
    // Only the names are compared. The stable sort keeps equal names in the order they were added,
    // stored crops before catalogue entries.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CalendarDonor> sorted;
    sorted.reserve(donors.size());
    // Each index occurs once in order, so no donor is moved from twice.
    for (const auto& [key, i] : order)
        sorted.push_back(std::move(donors[i]));
    return sorted;
}

std::vector<DraftRule> LifecycleRuleCloner::previewDonorRules(const CalendarDonor& donor) {
    std::vector<DraftRule> drafts;
    // The stored crop is looked up again, since it may have changed after the list was made. If
    // the crop or its template is gone, the preview is empty instead of failing.
    if (donor.fromDatabase) {
        if (!donor.cropId)
            return drafts;
        const std::optional<Crop> crop = m_db.crops().findById(*donor.cropId);
        if (!crop || !crop->defaultCareTemplateId)
            return drafts;
        for (const LifecycleRule& rule : m_db.lifecycleRules().select(
                 QStringLiteral("\"care_template_id\" = ?"), {*crop->defaultCareTemplateId}))
            drafts.push_back(draftOf(rule));
        return drafts;
    }
    const OrderedJson* entry = _seedEntryFor(donor.name);
    if (!entry)
        return drafts;
    // A malformed catalogue rule throws out of draftOf, so the caller gets the whole calendar or
    // an error, not part of it.
    if (const OrderedJson* rules = rulesOf(*entry))
        for (const OrderedJson& rule : *rules)
            drafts.push_back(draftOf(rule));
    return drafts;
}

int LifecycleRuleCloner::cloneInto(const QString& targetCropId, const std::vector<DraftRule>& drafts) {
    // Returns before the transaction, so an empty selection does not leave the crop with a new,
    // empty care template.
    if (drafts.empty())
        return 0;
    const QDateTime now = Clock::now();
    return m_db.transaction([&]() -> int {
        const std::optional<Crop> crop = m_db.crops().findById(targetCropId);
        if (!crop)
            return 0;
        QString templateId;
        // Drafts are added beside the rules the template already has; nothing is replaced. With 2
        // existing rules and 3 drafts the template ends up with 5, and the result is 3.
        if (crop->defaultCareTemplateId) {
            templateId = *crop->defaultCareTemplateId;
        } else {
            templateId = newUuid();
            // The template is inserted before the crop is pointed at it, and both happen in the
            // transaction that adds the rules, so these writes stand or fall together.
            m_db.careTemplates().insert(CareTemplatesCompanion{.id = templateId,
                                                               .name = crop->name + QStringLiteral(" care"),
                                                               .source = CareTemplateSource::user,
                                                               .createdAt = now,
                                                               .updatedAt = now});
            m_db.crops().update(CropsCompanion{.defaultCareTemplateId = templateId, .updatedAt = now},
                                QStringLiteral("\"id\" = ?"), {crop->id});
        }
        for (const DraftRule& d : drafts) {
            LifecycleRulesCompanion r;
            // A fresh id per rule makes the copies independent: later edits to them do not touch
            // the donor's rules.
            r.id = newUuid();
            r.careTemplateId = templateId;
            r.action = d.action;
            r.reference = d.reference;
            r.offsetMinDays = d.offsetMinDays;
            r.offsetMaxDays = d.offsetMaxDays;
            r.label = d.label;
            r.notes = d.notes;
            m_db.lifecycleRules().insert(r);
        }
        return static_cast<int>(drafts.size());
    });
}

// A care template alone is not a calendar; it must have at least one lifecycle rule. An unknown
// crop id gives false.
bool LifecycleRuleCloner::cropHasCalendar(const QString& cropId) {
    const std::optional<Crop> crop = m_db.crops().findById(cropId);
    if (!crop || !crop->defaultCareTemplateId)
        return false;
    return m_db.lifecycleRules().count(QStringLiteral("\"care_template_id\" = ?"),
                                       {*crop->defaultCareTemplateId}) > 0;
}

} // namespace vd
