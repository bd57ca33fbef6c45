/*
 * Folds a duplicate catalogue crop or variety into a survivor without losing what the user
 * attached to it. foldCrop moves crop-level rows, then folds or moves each variety, and deletes
 * the loser crop and perhaps its care template last. Rows that depend on a record are repointed
 * before it is deleted, because the delete methods throw while user rows they check for still use
 * it. Deletions leave tombstones. An optional shared stamp dates the changed rows, and a flag
 * decides whether foldVariety also fills the survivor's missing facts.
 */
#include "data/services/catalogue/variety_fold.h"

#include "data/db/garden_database.h"
#include "data/repositories/tombstone_repository.h"
#include "data/services/catalogue/catalogue_name_keys.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/tables/care_templates_table.h"
#include "data/tables/garden_staples_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/wishlist_items_table.h"
#include "platform/clock.h"

#include <array>
#include <utility>

namespace vd {

namespace {

// Null, empty and whitespace-only text all count as a gap that a fold may fill.
bool isBlank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

// The variety facts a fold fills when the survivor lacks them, in the order they are filled.
using TextField =
    std::pair<std::optional<QString> Variety::*, Value<std::optional<QString>> VarietiesCompanion::*>;
// Each pair must name the same column on the row and on the companion. All entries have the same
// type, so a mismatched pair would still compile and write a fact into the wrong column.
const std::array<TextField, 17> kFilledTextFields{{
    {&Variety::latinName, &VarietiesCompanion::latinName},
    {&Variety::plantSpacing, &VarietiesCompanion::plantSpacing},
    {&Variety::seedDepth, &VarietiesCompanion::seedDepth},
    {&Variety::idealTemp, &VarietiesCompanion::idealTemp},
    {&Variety::sunExposure, &VarietiesCompanion::sunExposure},
    {&Variety::sproutDays, &VarietiesCompanion::sproutDays},
    {&Variety::hardinessZoneMin, &VarietiesCompanion::hardinessZoneMin},
    {&Variety::hardinessZoneMax, &VarietiesCompanion::hardinessZoneMax},
    {&Variety::pollinationNote, &VarietiesCompanion::pollinationNote},
    {&Variety::ripeningSeason, &VarietiesCompanion::ripeningSeason},
    {&Variety::matureSize, &VarietiesCompanion::matureSize},
    {&Variety::yearsToBearing, &VarietiesCompanion::yearsToBearing},
    {&Variety::chillHours, &VarietiesCompanion::chillHours},
    {&Variety::sourceName, &VarietiesCompanion::sourceName},
    {&Variety::sourceUrl, &VarietiesCompanion::sourceUrl},
    {&Variety::sourcesJson, &VarietiesCompanion::sourcesJson},
    {&Variety::notes, &VarietiesCompanion::notes},
}};
using IntField = std::pair<std::optional<std::int64_t> Variety::*,
                           Value<std::optional<std::int64_t>> VarietiesCompanion::*>;
const std::array<IntField, 2> kFilledIntFields{{
    {&Variety::daysToMaturity, &VarietiesCompanion::daysToMaturity},
    {&Variety::daysToMaturityMax, &VarietiesCompanion::daysToMaturityMax},
}};

// A tombstone without payload, then the row; whether a row was deleted.
bool tombstoneAndDelete(GardenDatabase& db, TableBase& table, const QString& id) {
    // The tombstone is recorded even when no row has this id; the return value alone tells whether
    // something was deleted.
    TombstoneRepository(db).record(table.actualTableName(), id);
    return table.deleteWhere(QStringLiteral("\"id\" = ?"), {id}) > 0;
}

// Table and column names cannot be bound as SQL values, so they go into the statement as quoted
// text; the callers pass fixed names.
QString quotedName(const char* name) {
    return u'"' + QLatin1String(name) + u'"';
}

// Joins a note onto a kept one unless it is blank or already part of it.
std::optional<QString> noteWithAddition(const std::optional<QString>& kept,
                                        const std::optional<QString>& added) {
    const QString add = added.value_or(QString()).trimmed();
    const QString base = kept.value_or(QString()).trimmed();
    // Null means there is nothing to write. The test is for a substring: adding "early" to "Sow
    // early" changes nothing, while adding "Water well" gives both notes with a blank line between
    // them.
    if (add.isEmpty() || base.contains(add))
        return std::nullopt;
    return base.isEmpty() ? add : base + QStringLiteral("\n\n") + add;
}

} // namespace

// The base class is initialised first, so the message is built from the strings before they are
// moved into the members.
CatalogueRowInUseError::CatalogueRowInUseError(QString table, QString rowId, QString dependentTable)
    : std::runtime_error(
          QStringLiteral("The %1 row %2 is still used by %3").arg(table, rowId, dependentTable).toStdString())
    , m_table(std::move(table))
    , m_rowId(std::move(rowId))
    , m_dependentTable(std::move(dependentTable)) {}

// ---- Deletions ----

int VarietyFold::userRowsOnVariety(const QString& varietyId, QString* table) {
    // Stops at the first table with rows and returns that table's count, not a total: two seed
    // lots and three wishes give 2 and "seed_inventory". The table name is left untouched when the
    // result is 0.
    for (const char* dependent : {"seed_inventory", "wishlist_items", "perennial_plans"}) {
        const auto row = m_db.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM ") +
                                              quotedName(dependent) + QStringLiteral(" WHERE variety_id = ?"),
                                          {varietyId});
        const int n = row ? static_cast<int>(row->integer(QStringLiteral("n"))) : 0;
        if (n > 0) {
            if (table)
                *table = QString::fromLatin1(dependent);
            return n;
        }
    }
    return 0;
}

int VarietyFold::userRowsOnCrop(const QString& cropId, QString* table) {
    struct Probe {
        const char* table;
        const char* sql;
    };
    // The last probe catches catalogue varieties that the user's seeds, wishes or plans refer to.
    // It counts varieties, not the rows that refer to them, and so reports "varieties" like the
    // probe before it.
    static constexpr std::array<Probe, 4> kProbes{{
        {"garden_staples", "SELECT COUNT(*) AS n FROM garden_staples WHERE crop_id = ?"},
        {"custom_feeding_programs", "SELECT COUNT(*) AS n FROM custom_feeding_programs WHERE crop_id = ?"},
        {"varieties", "SELECT COUNT(*) AS n FROM varieties WHERE crop_id = ? AND source = 'user'"},
        {"varieties", "SELECT COUNT(*) AS n FROM varieties v WHERE v.crop_id = ? AND ("
                      "EXISTS (SELECT 1 FROM seed_inventory s WHERE s.variety_id = v.id) OR "
                      "EXISTS (SELECT 1 FROM wishlist_items w WHERE w.variety_id = v.id) OR "
                      "EXISTS (SELECT 1 FROM perennial_plans p WHERE p.variety_id = v.id))"},
    }};
    for (const auto& probe : kProbes) {
        const auto row = m_db.selectFirst(QString::fromLatin1(probe.sql), {cropId});
        const int n = row ? static_cast<int>(row->integer(QStringLiteral("n"))) : 0;
        if (n > 0) {
            if (table)
                *table = QString::fromLatin1(probe.table);
            return n;
        }
    }
    return 0;
}

bool VarietyFold::deleteCropRow(const QString& cropId) {
    QString dependent;
    // Refuses before anything is written, so a crop still in use keeps its row and gets no
    // tombstone.
    if (userRowsOnCrop(cropId, &dependent) > 0)
        throw CatalogueRowInUseError(QStringLiteral("crops"), cropId, dependent);
    return tombstoneAndDelete(m_db, m_db.crops(), cropId);
}

bool VarietyFold::deleteVarietyRow(const QString& varietyId) {
    QString dependent;
    if (userRowsOnVariety(varietyId, &dependent) > 0)
        throw CatalogueRowInUseError(QStringLiteral("varieties"), varietyId, dependent);
    return tombstoneAndDelete(m_db, m_db.varieties(), varietyId);
}

bool VarietyFold::deleteCareTemplateRow(const QString& templateId) {
    return tombstoneAndDelete(m_db, m_db.careTemplates(), templateId);
}

void VarietyFold::deleteCareTemplateWithRules(const QString& templateId) {
    // The rule ids are looked up through the template, so their tombstones are recorded before the
    // template row is deleted.
    for (const char* rules : {"care_rules", "lifecycle_rules"})
        tombstoneRowsWhere(rules, QStringLiteral("care_template_id = ?"), {templateId});
    m_db.careTemplates().deleteWhere(QStringLiteral("\"id\" = ?"), {templateId});
    TombstoneRepository(m_db).record(QStringLiteral("care_templates"), templateId);
}

// Records tombstones only; the matching rows are not deleted here. The condition is inserted as
// SQL text, with its values passed separately in binds.
void VarietyFold::tombstoneRowsWhere(const char* table, const QString& where, const SqlValues& binds) {
    const auto ids = m_db.select(
        QStringLiteral("SELECT id FROM ") + quotedName(table) + QStringLiteral(" WHERE ") + where, binds);
    for (const auto& row : ids)
        TombstoneRepository(m_db).record(QString::fromLatin1(table), row.text(QStringLiteral("id")));
}

// ---- Varieties ----

void VarietyFold::repointColumn(const char* table, const char* column, const QString& from, const QString& to,
                                bool stamped) {
    QString sql = QStringLiteral("UPDATE ") + quotedName(table) + QStringLiteral(" SET ") +
                  quotedName(column) + QStringLiteral(" = ?");
    // Values are bound in the order of the placeholders: the new id, the stamp if there is one,
    // then the old id. A further SET column has to add its value before the old id.
    SqlValues binds{to};
    if (stamped && m_stamp) {
        sql += QStringLiteral(", \"updated_at\" = ?");
        binds.push_back(static_cast<std::int64_t>(m_stamp->toSecsSinceEpoch()));
    }
    sql += QStringLiteral(" WHERE ") + quotedName(column) + QStringLiteral(" = ?");
    binds.push_back(from);
    m_db.execute(sql, binds, {TableUpdate{QString::fromLatin1(table), UpdateKind::update}});
}

void VarietyFold::repointWishlist(const QString& fromId, const QString& toId) {
    const auto items = m_db.wishlistItems().select(QStringLiteral("\"variety_id\" = ?"), {fromId});
    if (items.empty())
        return;
    // Whichever wish ends up under the target variety is tracked in kept. With wishes A and B and
    // none on the target, A is moved and becomes the kept one, then B's note joins A's and B is
    // deleted.
    auto kept = m_db.wishlistItems().selectOne(QStringLiteral("\"variety_id\" = ?"), {toId});
    for (const WishlistItem& item : items) {
        if (!kept) {
            WishlistItemsCompanion move{.varietyId = toId};
            if (m_stamp)
                move.updatedAt = *m_stamp;
            m_db.wishlistItems().update(move, QStringLiteral("\"id\" = ?"), {item.id});
            kept = item;
            kept->varietyId = toId;
            continue;
        }
        // One wish per variety; the repeated one's note stays with the wish that remains.
        if (const auto note = noteWithAddition(kept->note, item.note)) {
            m_db.wishlistItems().update(
                WishlistItemsCompanion{.note = *note, .updatedAt = m_stamp.value_or(Clock::now())},
                QStringLiteral("\"id\" = ?"), {kept->id});
            // The copy in memory must follow the database, or a third wish's note would be joined
            // to the old text and overwrite the second one's.
            kept->note = *note;
        }
        tombstoneAndDelete(m_db, m_db.wishlistItems(), item.id);
    }
}

void VarietyFold::repointVariety(const QString& fromId, const QString& toId) {
    if (fromId == toId)
        return;
    // Moves the references of four tables, with the wishlist handled apart because two wishes may
    // meet on one variety. foldVariety needs this done before its delete.
    repointColumn("plantings", "variety_id", fromId, toId, true);
    repointWishlist(fromId, toId);
    repointColumn("perennial_plans", "variety_id", fromId, toId, true);
    repointColumn("seed_inventory", "variety_id", fromId, toId, true);
}

// Collects only values the survivor lacks, so it never replaces a fact the survivor has. Null
// means no gap could be filled, which lets the caller skip the update.
std::optional<VarietiesCompanion> VarietyFold::gapFill(const Variety& survivor, const Variety& folded) {
    VarietiesCompanion values;
    bool any = false;
    for (const auto& [rowField, valueField] : kFilledTextFields)
        if (isBlank(survivor.*rowField) && !isBlank(folded.*rowField)) {
            values.*valueField = folded.*rowField;
            any = true;
        }
    for (const auto& [rowField, valueField] : kFilledIntFields)
        if (!(survivor.*rowField) && (folded.*rowField)) {
            values.*valueField = folded.*rowField;
            any = true;
        }
    // Tests whether the flag is set, not what it says, so a stored no on the survivor is kept.
    if (!survivor.frostHardy && folded.frostHardy) {
        values.frostHardy = folded.frostHardy;
        any = true;
    }
    if (!any)
        return std::nullopt;
    return values;
}

std::optional<QString> VarietyFold::joinedNote(const Variety& survivor, const Variety& folded) {
    if (folded.source != SourceKind::user)
        return std::nullopt;
    const QString foldedNote = folded.notes.value_or(QString()).trimmed();
    const QString survivorNote = survivor.notes.value_or(QString()).trimmed();
    // Handles only the case where both have a note. A blank survivor note is already filled by
    // gapFill, so the two never compete for the same field.
    if (foldedNote.isEmpty() || survivorNote.isEmpty() || survivorNote.contains(foldedNote))
        return std::nullopt;
    return survivorNote + QStringLiteral("\n\n") + foldedNote;
}

QString VarietyFold::varietyKey(const QString& name, CropFoldRules::VarietyKey key) {
    switch (key) {
    case CropFoldRules::VarietyKey::collapsed:
        return catalogue_names::collapsedKey(name);
    case CropFoldRules::VarietyKey::lowerCased:
        break;
    }
    // Case is the only difference ignored here: "Roma" and "roma" share a key, but surrounding
    // spaces still count.
    return name.toLower();
}

bool VarietyFold::foldVariety(const QString& foldedId, const QString& survivorId) {
    if (foldedId == survivorId)
        return false;
    if (m_fillFacts) {
        // Both rows are read while they exist, since the folded one is deleted at the end. If
        // either is missing, filling is skipped and the repointing still goes ahead.
        const auto survivor = m_db.varieties().findById(survivorId);
        const auto folded = m_db.varieties().findById(foldedId);
        if (survivor && folded) {
            std::optional<VarietiesCompanion> values = gapFill(*survivor, *folded);
            if (const auto note = joinedNote(*survivor, *folded)) {
                // A note to join may be the only change, in which case gapFill returned null and
                // an empty companion has to be made first.
                if (!values)
                    values.emplace();
                values->notes = *note;
            }
            if (values) {
                values->updatedAt = m_stamp.value_or(Clock::now());
                m_db.varieties().update(*values, QStringLiteral("\"id\" = ?"), {survivorId});
            }
        }
    }
    repointVariety(foldedId, survivorId);
    // Deleting comes last: deleteVarietyRow throws while seed, wishlist or plan rows still name
    // the variety, and the call above has just moved them.
    return deleteVarietyRow(foldedId);
}

bool VarietyFold::moveVariety(const QString& varietyId, const QString& cropId) {
    VarietiesCompanion move{.cropId = cropId};
    if (m_stamp)
        move.updatedAt = *m_stamp;
    return m_db.varieties().update(move, QStringLiteral("\"id\" = ?"), {varietyId}) > 0;
}

// ---- Crops ----

void VarietyFold::repointStaples(const QString& fromCropId, const QString& toCropId) {
    const auto staples = m_db.gardenStaples().select(QStringLiteral("\"crop_id\" = ?"), {fromCropId});
    if (staples.empty())
        return;
    // The first staple moves if the survivor has none, and the flag then makes the others
    // duplicates. Three marks on the loser and none on the survivor leave one.
    bool survivorHasOne = m_db.gardenStaples().count(QStringLiteral("\"crop_id\" = ?"), {toCropId}) > 0;
    for (const GardenStaple& staple : staples) {
        if (!survivorHasOne) {
            m_db.gardenStaples().update(GardenStaplesCompanion{.cropId = toCropId},
                                        QStringLiteral("\"id\" = ?"), {staple.id});
            survivorHasOne = true;
            continue;
        }
        // A crop is a staple or not; the repeated mark carries nothing else.
        tombstoneAndDelete(m_db, m_db.gardenStaples(), staple.id);
    }
}

void VarietyFold::repointCrop(const QString& fromCropId, const QString& toCropId) {
    if (fromCropId == toCropId)
        return;
    repointColumn("custom_feeding_programs", "crop_id", fromCropId, toCropId, true);
    repointStaples(fromCropId, toCropId);
}

void VarietyFold::carryUsersCropFacts(const Crop& loser, const QString& survivorId) {
    const std::optional<Crop> survivor = m_db.crops().findById(survivorId);
    if (!survivor)
        return;
    CropsCompanion values;
    bool any = false;
    if (const auto notes = noteWithAddition(survivor->notes, loser.notes)) {
        values.notes = *notes;
        any = true;
    }
    // The loser's own name is offered along with its other names, so the user's name for the crop
    // can stay among the survivor's alternatives.
    const std::optional<QString> aka = SeedLoader::mergeAka(
        survivor->alsoKnownAs, QStringList{loser.name, loser.alsoKnownAs.value_or(QString())}.join(u','),
        survivor->name);
    if (aka != survivor->alsoKnownAs) {
        values.alsoKnownAs = aka;
        any = true;
    }
    // Succession reminders the user switched off stay off for the crop they now grow.
    if (!loser.successionEnabled && survivor->successionEnabled) {
        values.successionEnabled = false;
        any = true;
    }
    if (!any)
        return;
    // Unlike a plain repoint, this always sets a time: the shared stamp if given, otherwise now.
    values.updatedAt = m_stamp.value_or(Clock::now());
    m_db.crops().update(values, QStringLiteral("\"id\" = ?"), {survivorId});
}

bool VarietyFold::keepsCareTemplate(const Crop& loser) {
    if (!loser.defaultCareTemplateId)
        return false;
    // The template is kept if either the crop or the template itself is the user's. A true result
    // also guarantees that the template id is set, which foldCrop relies on when it dereferences
    // it.
    if (catalogue_names::isUsersOwnCrop(enumName(loser.source), loser.sourceRef.value_or(QString())))
        return true;
    const auto tmpl = m_db.careTemplates().findById(*loser.defaultCareTemplateId);
    return tmpl && tmpl->source == CareTemplateSource::user;
}

// Tells whether folding leaves the folded variety's plantings on the calendar they follow now. It
// is not a pure check: on one path it writes that calendar to the survivor, so call it only when a
// true answer leads to the fold.
bool VarietyFold::foldKeepsCalendar(const Variety& folded, const QString& survivorId,
                                    const QString& usersTemplateId) {
    // Without plantings there is no calendar to protect.
    if (m_db.plantings().count(QStringLiteral("\"variety_id\" = ?"), {folded.id}) == 0)
        return true;
    // A variety's own override comes before the crop's template, which is what it follows when it
    // has none.
    const QString calendar = folded.careOverridesId.value_or(usersTemplateId);
    const std::optional<Variety> survivor = m_db.varieties().findById(survivorId);
    if (!survivor)
        return false;
    if (survivor->careOverridesId)
        return *survivor->careOverridesId == calendar;
    // A survivor nobody grows yet can take the user's calendar without changing anyone else's.
    if (m_db.plantings().count(QStringLiteral("\"variety_id\" = ?"), {survivorId}) > 0)
        return false;
    // Storing the calendar also settles later folds into this survivor: they are compared with it
    // above, and a variety on another calendar is kept apart.
    VarietiesCompanion values{.careOverridesId = calendar};
    if (m_stamp)
        values.updatedAt = *m_stamp;
    m_db.varieties().update(values, QStringLiteral("\"id\" = ?"), {survivorId});
    return true;
}

QString VarietyFold::keptApartName(const Variety& moved, const QString& loserCropName,
                                   const QHash<QString, QString>& taken, CropFoldRules::VarietyKey key) {
    // The loser's default was "the crop itself": under the survivor it is named after that crop.
    QStringList candidates;
    if (moved.isDefault)
        candidates << loserCropName.trimmed();
    // For "Roma" from the crop "Paste tomato" this gives "Roma (Paste tomato)". A default variety
    // tries plain "Paste tomato" first.
    candidates << QStringLiteral("%1 (%2)").arg(moved.name.trimmed(), loserCropName.trimmed());
    for (const QString& name : candidates)
        if (!name.isEmpty() && !taken.contains(varietyKey(name, key)))
            return name;
    // Counts up from 2 on the last candidate, as in "Roma (Paste tomato) 2". It ends because taken
    // holds a finite number of names.
    for (int n = 2;; ++n) {
        const QString name = QStringLiteral("%1 %2").arg(candidates.back()).arg(n);
        if (!taken.contains(varietyKey(name, key)))
            return name;
    }
}

CropFoldCounts VarietyFold::foldCrop(const Crop& loser, const QString& survivorId, const CropFoldRules& rules,
                                     const std::function<void()>& afterVarieties) {
    CropFoldCounts counts;
    // Folding a crop into itself would end by deleting it, so it is turned away with zero counts.
    if (loser.id == survivorId)
        return counts;
    const bool usersOwn =
        catalogue_names::isUsersOwnCrop(enumName(loser.source), loser.sourceRef.value_or(QString()));
    // The user's own calendar stays: its template and rules live on, under the survivor, as the
    // care of the varieties that move there.
    const bool keepTemplate = keepsCareTemplate(loser);
    // Feeding programs and staples move before anything else, since deleteCropRow at the end
    // throws if one still names the loser.
    repointCrop(loser.id, survivorId);

    QHash<QString, QString> survivorVarieties;
    std::optional<QString> survivorDefault;
    for (const Variety& v : m_db.varieties().select(QStringLiteral("\"crop_id\" = ?"), {survivorId})) {
        // If two survivor varieties share a key, the later one read replaces the earlier and
        // becomes the fold target.
        survivorVarieties.insert(varietyKey(v.name, rules.varietyKey), v.id);
        if (v.isDefault && !survivorDefault)
            survivorDefault = v.id;
    }

    for (const Variety& v : m_db.varieties().select(QStringLiteral("\"crop_id\" = ?"), {loser.id})) {
        const QString key = varietyKey(v.name, rules.varietyKey);
        // A crop has one default variety: the loser's joins the survivor's.
        std::optional<QString> target;
        // Tested before the name, so the loser's default joins the survivor's whatever it is
        // called, even a user's variety under userVarietiesAlwaysMove. That rule only stops
        // folding by name.
        if (v.isDefault && survivorDefault) {
            target = survivorDefault;
        } else if (const auto match = survivorVarieties.constFind(key);
                   match != survivorVarieties.constEnd() &&
                   !(rules.userVarietiesAlwaysMove && v.source == SourceKind::user)) {
            target = *match;
        }
        // A variety with a target can still be kept apart, if folding would change the calendar
        // its plantings follow. With "Roma" on the survivor, a loser's "roma" folds here and "San
        // Marzano" has no target and moves below.
        if (target && (!keepTemplate || foldKeepsCalendar(v, *target, *loser.defaultCareTemplateId))) {
            if (foldVariety(v.id, *target))
                ++counts.varietiesFolded;
            continue;
        }
        if (moveVariety(v.id, survivorId))
            ++counts.varietiesMoved;
        QString movedKey = key;
        if (target) {
            // Kept apart for its calendar: a name of its own under the survivor, never a second default.
            const QString name = keptApartName(v, loser.name, survivorVarieties, rules.varietyKey);
            movedKey = varietyKey(name, rules.varietyKey);
            m_db.varieties().update(VarietiesCompanion{.name = name, .isDefault = false},
                                    QStringLiteral("\"id\" = ?"), {v.id});
        }
        // The variety followed this template through the loser crop, which is about to go. The
        // override keeps that link, and a variety with its own override needs none.
        if (keepTemplate && !v.careOverridesId)
            m_db.varieties().update(VarietiesCompanion{.careOverridesId = *loser.defaultCareTemplateId},
                                    QStringLiteral("\"id\" = ?"), {v.id});
        // Recorded so that later varieties of the loser see this one: the same key folds into it,
        // and keptApartName avoids its name.
        survivorVarieties.insert(movedKey, v.id);
        // A moved default becomes the survivor's when it had none, so another default from the
        // loser joins it.
        if (v.isDefault && !target)
            survivorDefault = v.id;
    }
    // Runs while the loser is still stored, though it reads the copy passed in and writes only to
    // the survivor.
    if (usersOwn)
        carryUsersCropFacts(loser, survivorId);
    // The hook sees all varieties settled under the survivor while the loser crop row still
    // exists.
    if (afterVarieties)
        afterVarieties();

    // Throws if the user still has rows on the loser, for instance ones added by the hook, and the
    // template below is then left alone.
    counts.cropDeleted = deleteCropRow(loser.id);
    // A kept template stays because moved varieties or a survivor may now point to it as their
    // override.
    if (!loser.defaultCareTemplateId || keepTemplate)
        return counts;
    if (rules.tombstoneTemplateRules)
        deleteCareTemplateWithRules(*loser.defaultCareTemplateId);
    else
        deleteCareTemplateRow(*loser.defaultCareTemplateId);
    return counts;
}

} // namespace vd
