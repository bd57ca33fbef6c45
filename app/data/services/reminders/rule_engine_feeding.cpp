// Fertilise reminders: once a spring per plant category, per planting at the guide's timing
// splits, and one list of the plantings whose feeding programme calls for a feed now.
#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/crop_catalogue_maps.h"
#include "data/repositories/planting_labels.h"
#include "data/services/climate/public/season_window.h"
#include "data/services/fertilizer/fertilizer_advisor.h"
#include "data/services/fertilizer/public/custom_feeding_stage.h"
#include "data/services/fertilizer/public/feeding_archetype.h"
#include "data/services/fertilizer/public/feeding_program_service.h"
#include "data/services/fertilizer/public/fertilizer_recommendation.h"
#include "data/services/reminders/bundle_reminder_body.h"
#include "data/services/reminders/fertigation_coverage.h"
#include "data/services/reminders/rule_engine.h"
#include "data/tables/custom_feeding_programs_table.h"
#include "data/tables/rule_templates_table.h"
#include "data/tables/zones_table.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

#include <QHash>
#include <cmath>
#include <map>

namespace vd {

namespace {
// 365 days in seconds. The keys that use this cooldown also carry the year, so a reminder repeats
// the next year under a new key.
constexpr std::chrono::seconds kYearlyCooldown{31'536'000};
// Ten days. The feeding bundle has one fixed key with no date in it, so this cooldown is what
// spaces a new bundle from the last one.
constexpr std::chrono::seconds kFeedCooldown{864'000};
constexpr qint64 kFedRecentlySeconds = 1'814'400; // three weeks
// Days allowed on either side of a split's due date, both ends included, which makes a window of
// seven days.
constexpr int kSplitSlackDays = 3;
// One key for the whole garden's feeding list. Reconciling, retargeting and creating must all use
// it, or a second bundle would appear beside the first.
const QString kFeedKey = QStringLiteral("feedstage-due");

// The spring windows of the category reminders, as month and day north of the equator.
struct CategoryWindow {
    PlantUse use;
    // Both days are inclusive, and start and end lie in the same calendar year. The evaluation
    // builds both dates from the current year, so a window running over New Year would not work
    // here.
    int startMonth, startDay, endMonth, endDay;
    const char* label; // in template names
    // A pointer to the member function rather than a finished text, so the title is fetched from
    // the texts in use when the reminder is made.
    QString (AppLocalizations::*title)() const;
};
const CategoryWindow kCategoryWindows[] = {
    {PlantUse::fruit, 3, 1, 3, 31, "Fruits", &AppLocalizations::reminderCategoryFruitTitle},
    {PlantUse::vegetable, 4, 1, 4, 30, "Vegetables", &AppLocalizations::reminderCategoryVegetableTitle},
    {PlantUse::ornamental, 4, 15, 5, 15, "Ornamentals", &AppLocalizations::reminderCategoryOrnamentalTitle},
    {PlantUse::herb, 4, 1, 4, 30, "Herbs & tea", &AppLocalizations::reminderCategoryHerbTitle},
};

// Gate shared by the custom, perennial and annual paths of currentFeed. Stages with another
// emphasis yield no reminder, so a new emphasis that should prompt a feed has to be added here.
bool emphasisCallsForFeed(FeedingEmphasis emphasis) {
    return emphasis == FeedingEmphasis::nLead || emphasis == FeedingEmphasis::balanced ||
           emphasis == FeedingEmphasis::lowN;
}

// A feed that is called for now. The note is the full line for a single planting, while the stage
// label is kept apart because grouped lines count plantings by stage.
struct CurrentFeed {
    QString note;
    QString stageLabel;
};

struct DueFeed {
    QString cropName;
    QString label;
    QString note;
    QString plantingId; // the bundle is grouped and sorted by copies: the id alone, not the row
    QString stageLabel;
};

// The product line of each grade and emphasis, worked out once a run: a garden's plantings stand
// at a few stages, and each reading of a grade runs its patterns again.
class StageProducts {
public:
    // The style is fixed for the object's life and is not part of the cache key. One object must
    // therefore not serve both organic and synthetic gardens.
    explicit StageProducts(bool organic)
        : m_organic(organic) {}
    // The reference points into the hash, and a later call may insert and move the entries. Use or
    // copy the text before asking for another product, as currentFeed does by building its note at
    // once.
    const QString& of(const QString& grade, FeedingEmphasis emphasis) {
        const std::pair<QString, int> key{grade, int(emphasis)};
        auto it = m_found.constFind(key);
        if (it == m_found.constEnd())
            it = m_found.insert(key, feedingStageProduct(grade, emphasis, m_organic));
        return *it;
    }

private:
    bool m_organic;
    QHash<std::pair<QString, int>, QString> m_found;
};

// Takes one of three paths: the grower's own programme, the seasonal stages of a perennial
// archetype, or the stages of an annual counted for this planting. An empty result means no feed
// is called for now. A custom programme decides alone: when it has no stages or its stage needs no
// feed, the built-in programme is not tried instead.
std::optional<CurrentFeed> currentFeed(const Planting& planting, const QString& cropName,
                                       std::optional<int> daysToMaturity, FeedingArchetype archetype,
                                       const QDateTime& seasonAnchor, const CustomFeedingProgram* custom,
                                       const QDate& today, const QString& defaultStage,
                                       StageProducts& products) {
    if (custom) {
        const auto stages = decodeCustomStages(custom->stagesJson);
        // Also guards the indexing below, which needs at least one stage.
        if (stages.empty())
            return std::nullopt;
        int index = 0;
        if (custom->isPerennial) {
            // Perennial stages follow the calendar, so the planting's own dates play no part and
            // index 0 is a stage like the others.
            index = customCurrentIndexPerennial(stages, today);
        } else {
            // Annual stages count from transplanting when that date is known, otherwise from the
            // start of the planting.
            index = customCurrentIndexAnnual(stages, planting.transplantedDate.value_or(planting.startedDate),
                                             today);
            // An annual still in its first stage gets no reminder, whatever that stage's emphasis.
            // The built-in annual path below holds back index 0 in the same way.
            if (index == 0)
                return std::nullopt;
        }
        const CustomFeedingStage& stage = stages[std::size_t(index)];
        if (!emphasisCallsForFeed(stage.emphasis))
            return std::nullopt;
        // The fallback goes into both the note and the stage label, so unnamed stages are counted
        // together in a group's tally instead of under an empty name.
        const QString label = stage.label.isEmpty() ? defaultStage : stage.label;
        // A stage labelled Bloom with grade 5-10-10 reads "Bloom: ", then the emphasis label, then
        // " — 5-10-10". Without a grade the note ends after the emphasis. The grade is not passed
        // through StageProducts, which serves the built-in programmes.
        QString note = label + QStringLiteral(": ") + FeedingEmphasisDisplay::label(stage.emphasis);
        if (!stage.grade.isEmpty())
            note += QStringLiteral(" — ") + stage.grade;
        return CurrentFeed{note, label};
    }
    // The stage comes from the season anchor and today's date alone, so plantings of one perennial
    // archetype share a stage however old they are.
    if (FeedingArchetypeDisplay::isPerennial(archetype)) {
        const auto stage = currentSeasonalStage(archetype, seasonAnchor, today);
        if (!stage || !emphasisCallsForFeed(stage->emphasis))
            return std::nullopt;
        return CurrentFeed{stage->label + QStringLiteral(": ") +
                               FeedingEmphasisDisplay::label(stage->emphasis) + QStringLiteral(" — ") +
                               products.of(stage->grade, stage->emphasis),
                           stage->label};
    }
    // Days to maturity may be unknown and is passed on as such. An unresolved stage ends the
    // search just as a first stage does.
    const auto resolved = resolveStageForPlanting(cropName, daysToMaturity, planting, today);
    if (!resolved || resolved->index == 0 || !emphasisCallsForFeed(resolved->stage.emphasis))
        return std::nullopt;
    return CurrentFeed{feedingStageSuggestionNote(
                           resolved->stage, products.of(resolved->stage.grade, resolved->stage.emphasis)),
                       resolved->stage.label};
}

// Day limits are taken at midnight in the property's time, so they compare correctly with
// propertyNow().
QDateTime midnightOf(const QDate& date) {
    return propertyDateTime(date, QTime(0, 0));
}

// The feeding programme of each crop name, looked up once: a garden has many plantings of a few
// crops, and each lookup folds the name and walks every programme's names.
class ArchetypesByCrop {
public:
    // A crop without a programme is stored too, as an empty optional, so its failed lookup is not
    // repeated for each further planting. The result is returned by value and stays valid when the
    // hash grows.
    std::optional<FeedingArchetype> of(const QString& cropName) {
        auto it = m_found.constFind(cropName);
        if (it == m_found.constEnd())
            it = m_found.insert(cropName, archetypeForCrop(cropName));
        return *it;
    }

private:
    QHash<QString, std::optional<FeedingArchetype>> m_found;
};
} // namespace

// For each category whose window is open and which has an active or planned planting, finds or
// creates its rule template, then asks for one reminder. The template is handled last because a
// category the garden does not grow should not leave a template behind.
void RuleEngine::_evalCategoryFertilizeReminders(const UserProfileData& profile, const QString& defaultTime,
                                                 RuleEngineReport& report) {
    const QDateTime now = propertyNow();
    // South of the equator spring comes half a year later, as the season windows have it.
    const bool south = profile.latitude && *profile.latitude < 0;
    writeTogether([&] {
        for (const CategoryWindow& window : kCategoryWindows) {
            const QString use = enumName(window.use);
            QDate start(now.date().year(), window.startMonth, window.startDay);
            QDate end(now.date().year(), window.endMonth, window.endDay);
            if (south) {
                // The month shift clips the day where needed: 1 to 31 March becomes 1 September to
                // 30 September. The shifted windows of the table still end within the same year,
                // the latest on 15 November, so the current year remains right for both dates.
                start = start.addMonths(6);
                end = end.addMonths(6);
            }
            // The whole end day belongs to the window.
            if (now < midnightOf(start) || now >= midnightOf(end.addDays(1)))
                continue;

            const auto owned =
                ActivePropertyRepository::ownedOrLegacy(QStringLiteral("p.property_id"), m_activePropertyId);
            // The order must match the question marks in the query: two statuses, the plant use,
            // then whatever the ownership clause binds.
            SqlValues binds{enumName(PlantingStatus::active), enumName(PlantingStatus::planned), use};
            binds.insert(binds.end(), owned.binds.begin(), owned.binds.end());
            // A mere existence test, hence the constant column and the limit of one row.
            if (!m_db.selectFirst(
                    QStringLiteral("SELECT 1 FROM plantings p JOIN varieties v ON v.id = p.variety_id "
                                   "JOIN crops c ON c.id = v.crop_id WHERE p.status IN (?, ?) AND "
                                   "c.plant_use = ? AND ") +
                        owned.sql + QStringLiteral(" LIMIT 1"),
                    binds))
                continue;

            const QString label = QString::fromLatin1(window.label);
            const QString lower = label.toLower();
            const QString id = QStringLiteral("cat-fert-rule-") + use;
            const QString name = QStringLiteral("Fertilize: ") + label;
            // Looks by the fixed id first, then by name, taking the lowest rowid if several share
            // it. A template of the same name under another id is thus reused, along with its
            // enabled flag, rather than doubled.
            auto rule = m_db.ruleTemplates().findById(id);
            if (!rule)
                if (auto named = m_db.ruleTemplates().select(QStringLiteral("\"name\" = ?"), {name},
                                                             QStringLiteral("rowid"), 1);
                    !named.empty())
                    rule = named.front();
            if (!rule) {
                const QDateTime stamp = Clock::now();
                m_db.ruleTemplates().insert(
                    RuleTemplatesCompanion{
                        .id = id,
                        .name = name,
                        .description = QStringLiteral("Annual seasonal reminder to fertilize active ") +
                                       lower + QStringLiteral(" plantings (per-category, not per-crop)."),
                        .kind = RuleKind::weatherCondition,
                        .appliesTo = RuleAppliesTo::property,
                        .triggerDefinitionJson =
                            QStringLiteral(R"({"kind": "category_fertilize", "category": "%1"})").arg(use),
                        .defaultTime = defaultTime,
                        .isEnabled = true,
                        .source = SourceKind::preset,
                        .createdAt = stamp,
                        .updatedAt = stamp},
                    InsertMode::insertOrIgnore);
                // Read back because an ignored insert leaves no row of ours to assume. The check
                // that follows covers a template that is still absent as well as one the user has
                // switched off.
                rule = m_db.ruleTemplates().findById(id);
            }
            if (!rule || !rule->isEnabled)
                continue;
            // The key joins use and year, so a use written as fruit gives cat-fert-fruit-2025 in
            // 2025. Runs on the other days of the window produce the same key and do not ask for a
            // second reminder under a new one.
            _createReminderIfNew({.title = (texts().*window.title)(),
                                  .body = texts().reminderCategoryBody(lower),
                                  .key = QStringLiteral("cat-fert-%1-%2").arg(use).arg(now.date().year()),
                                  .cooldown = kYearlyCooldown,
                                  .scheduledFor = _atTimeToday(defaultTime),
                                  .ruleTemplateId = rule->id,
                                  .targetType = EntityType::property,
                                  .targetId = std::nullopt},
                                 report);
        }
    });
}

// Collects the plantings that need a feed now into one bundle with a fixed key. The bundle is
// first reconciled with the new title and body, and a new reminder is requested only if that
// reports nothing kept. Crops without a feeding archetype are passed over here and handled by
// _evalMidSeasonFertilizeReminders.
void RuleEngine::_evalStageFeedingReminders(const UserProfileData& profile, const QString& defaultTime,
                                            RuleEngineReport& report) {
    const CropCatalogueMaps& maps = catalogue();
    const std::vector<Planting>& plantings = activePlantings();
    if (plantings.empty())
        return;
    const FertigationCoverage& coverage = fertigationCoverage();
    // The built-in programmes name synthetic products; an organic garden is told the organic ones.
    // A custom schedule's product is the grower's own and stays as written.
    const bool organic = profile.fertilizerStyle == FertilizerStyle::organic;

    const QDateTime now = propertyNow();
    const QDate today = now.date();
    const SeasonWindow season = _resolveSeasonWindow(profile);
    const auto hinges = seasonHingesFor(season, today);
    // Without season hinges the anchor falls back to 1 April, so perennials can still be given a
    // stage. The other paths of currentFeed do not read it.
    const QDateTime anchor = hinges ? midnightOf(hinges->open) : QDateTime(QDate(2000, 4, 1), QTime(0, 0));

    QHash<QString, CustomFeedingProgram> custom;
    // Rows come in rowid order and a later insert replaces an earlier one, so if a crop has two
    // programmes the one with the higher rowid counts.
    for (CustomFeedingProgram& program : m_db.customFeedingPrograms().select({}, {}, QStringLiteral("rowid")))
        custom.insert(program.cropId, std::move(program));

    // Feeds of the last three weeks, by planting and by plot: a feed given to the bed fed the
    // plants in it.
    const qint64 since = now.toSecsSinceEpoch() - kFedRecentlySeconds;
    QSet<QString> fedPlantings, fedPlots;
    // The comparison is strict: a feed given exactly three weeks ago no longer holds a reminder
    // back. Targets other than plantings and zones are ignored.
    for (const ResultRow& row : m_db.select(QStringLiteral("SELECT target_type, target_id FROM "
                                                           "fertilizer_applications WHERE applied_at > ?"),
                                            {since})) {
        const QString type = row.text(QStringLiteral("target_type"));
        if (type == enumName(EntityType::planting))
            fedPlantings.insert(row.text(QStringLiteral("target_id")));
        else if (type == enumName(EntityType::zone))
            fedPlots.insert(row.text(QStringLiteral("target_id")));
    }
    const QHash<QString, QStringList>& plotsOf = activePlantingPlots();
    // A planting with no plots gets an empty list and then depends on its own feeds alone.
    const auto fedRecently = [&](const Planting& p) {
        if (fedPlantings.contains(p.id))
            return true;
        for (const QString& plot : plotsOf.value(p.id))
            if (fedPlots.contains(plot))
                return true;
        return false;
    };

    std::vector<DueFeed> due;
    ArchetypesByCrop archetypes;
    StageProducts products(organic);
    const QString defaultStage = texts().reminderFeedStage();
    for (const Planting& planting : plantings) {
        // Plantings the injector coverage reports as fresh already get their feed with the water
        // and need no separate one.
        if (coverage.isFresh(planting.id))
            continue;
        const auto variety = maps.varieties.constFind(planting.varietyId);
        const Crop* crop = plantingCrop(planting, maps);
        if (!crop)
            continue;
        const auto archetype = archetypes.of(crop->name);
        if (!archetype)
            continue;
        const auto program = custom.constFind(crop->id);
        // The pointer goes into the custom hash, which must stay unchanged while this loop runs.
        const auto feed =
            currentFeed(planting, crop->name, variety->daysToMaturity, *archetype, anchor,
                        program == custom.constEnd() ? nullptr : &*program, today, defaultStage, products);
        // The recent feeds are checked last, so the walk over plots is spent only on plantings
        // whose stage calls for a feed.
        if (!feed || fedRecently(planting))
            continue;
        due.push_back(
            {crop->name, plantingFeedLabel(planting, crop->name), feed->note, planting.id, feed->stageLabel});
    }

    if (due.empty()) {
        // An empty list must still be reported, otherwise a bundle from an earlier run would go on
        // naming plantings that are no longer due.
        _reconcileBundle(kFeedKey, false);
        return;
    }
    // A single planting is named in the title, while several are given as a number. The body and
    // the target below make the same split and must agree with it.
    const QString title = due.size() == 1 ? texts().reminderFeedTitleOne(due.front().label)
                                          : texts().reminderFeedTitleMany(int(due.size()));
    QString body;
    if (due.size() == 1) {
        body = due.front().note + QStringLiteral("\n\n") + texts().reminderFeedMarkDone();
    } else {
        body = bundleReminderBody(
            due,
            BundleBodyParts<DueFeed>{
                .shortFooter = texts().reminderFeedShortFooter(),
                .longFooter = texts().reminderFeedLongFooter(),
                .itemLine =
                    [&](const DueFeed& d) {
                        return texts().reminderBundleItem(texts().reminderBundleItemNote(d.label, d.note));
                    },
                .groupOf = [](const DueFeed& d) { return d.cropName; },
                .groupLine =
                    [&](const QString& crop, const std::vector<DueFeed>& members) {
                        // The stage most of the group is in; on a tie the one met first.
                        std::vector<std::pair<QString, int>> tally;
                        // Counts in a vector rather than a map to keep the order in which stages
                        // are met. With Bloom, Fruit, Fruit, Bloom the tally is Bloom 2, Fruit 2,
                        // and max_element returns the first of equal maxima, so the line names
                        // Bloom. The group must have at least one member.
                        for (const DueFeed& d : members) {
                            auto it = std::find_if(tally.begin(), tally.end(),
                                                   [&](const auto& t) { return t.first == d.stageLabel; });
                            if (it == tally.end())
                                tally.emplace_back(d.stageLabel, 1);
                            else
                                ++it->second;
                        }
                        const auto most =
                            std::max_element(tally.begin(), tally.end(), [](const auto& a, const auto& b) {
                                return a.second < b.second;
                            });
                        return texts().reminderFeedGroup(crop, int(members.size()), most->first);
                    },
                .header = {},
                .sortValue = [](const DueFeed& d) { return d.label; }});
    }
    // With several plantings due there is no single one to point at, so the target is left empty.
    const std::optional<QString> target =
        due.size() == 1 ? std::optional<QString>(due.front().plantingId) : std::nullopt;
    // True means a standing bundle now carries the new text, so creating another would double it.
    if (_reconcileBundle(kFeedKey, true, title, body)) {
        // Kept in place, its planting follows the list: Tasks opens the feed sheet for the one
        // planting it names, with that planting's stage.
        retargetBundle(kFeedKey, target);
        return;
    }
    _createReminderIfNew({.title = title,
                          .body = body,
                          .key = kFeedKey,
                          .cooldown = kFeedCooldown,
                          .scheduledFor = _atTimeToday(defaultTime),
                          .ruleTemplateId = std::nullopt,
                          .targetType = EntityType::planting,
                          .targetId = target},
                         report);
}

// Covers the crops that have no feeding archetype, the reverse of the test in
// _evalStageFeedingReminders, so a crop is not reminded by both. Each dated split of the crop's
// category is compared with today and gets its own reminder.
void RuleEngine::_evalMidSeasonFertilizeReminders(const UserProfileData& profile, const QString& defaultTime,
                                                  RuleEngineReport& report) {
    const SeasonWindow season = _resolveSeasonWindow(profile);
    const CropCatalogueMaps& maps = catalogue();
    const std::vector<Planting>& plantings = activePlantings();
    if (plantings.empty())
        return;
    const FertigationCoverage& coverage = fertigationCoverage();
    const QDate today = propertyNow().date();
    FertilizerAdvisor advisor(m_db);
    std::map<PlantUse, std::vector<FertilizerSplit>> splitsByUse;
    // Without hinges, splits tied to the spring frost are skipped further down, while those
    // counted from planting still work.
    const auto hinges = seasonHingesFor(season, today);

    ArchetypesByCrop archetypes;
    writeTogether([&] {
        for (const Planting& planting : plantings) {
            if (coverage.isFresh(planting.id))
                continue;
            const Crop* crop = plantingCrop(planting, maps);
            if (!crop || archetypes.of(crop->name))
                continue;
            auto splits = splitsByUse.find(crop->plantUse);
            // Splits are asked for once per plant use and then shared by its plantings. An empty
            // list is stored as well and simply gives no reminders.
            if (splits == splitsByUse.end())
                splits = splitsByUse.emplace(crop->plantUse, advisor.splitsForCategory(crop->plantUse)).first;
            const QString label = plantingFeedLabel(planting, crop->name);
            // Stale injector coverage does not suppress the reminder as fresh coverage does. It
            // changes the title and puts an explanation before the body.
            const bool stale = coverage.isStale(planting.id);
            for (std::size_t i = 0; i < splits->second.size(); ++i) {
                const FertilizerSplit& split = splits->second[i];
                // A split lacking either value cannot be turned into a date.
                if (!split.anchor || !split.offsetDays)
                    continue;
                QDate base;
                if (*split.anchor == FertilizerSplitAnchor::springFrost) {
                    // Frost-based splits apply to perennials and count from the season's opening
                    // date. Their offset may be zero or negative, unlike those counted from
                    // planting.
                    if (!crop->isPerennial || !hinges)
                        continue;
                    base = hinges->open;
                } else {
                    // A split due on the planting day itself, or before it, gets no reminder.
                    if (*split.offsetDays < 1)
                        continue;
                    base = asPropertyTime(planting.transplantedDate.value_or(planting.startedDate)).date();
                }
                // A planting transplanted on 1 May with an offset of 30 days is due on 31 May, and
                // the test below lets it through from 28 May to 3 June.
                const QDate dueDate = base.addDays(*split.offsetDays);
                if (std::abs(dueDate.daysTo(today)) > kSplitSlackDays)
                    continue;
                QString body;
                if (stale)
                    body = texts().reminderMidseasonStaleIntro(label);
                // Rounded rather than cut off: a share of 0.29 times 100 is slightly below 29 in
                // floating point and would otherwise print as 28.
                body += texts().reminderMidseasonSplit(split.timing, int(std::lround(split.share * 100)));
                if (!split.notes.isEmpty())
                    body += u' ' + split.notes;
                body += QStringLiteral("\n\n") + texts().reminderMidseasonFooter();
                // The key holds planting, split index and year, so the days of one window share a
                // key. The index is the split's position in the advisor's list, so reordering that
                // list changes which key a split has.
                _createReminderIfNew(
                    {.title = stale ? texts().reminderMidseasonStaleTitle(label)
                                    : texts().reminderMidseasonTitle(label),
                     .body = body,
                     .key = QStringLiteral("midseason-%1-%2-%3").arg(planting.id).arg(i).arg(today.year()),
                     .cooldown = kYearlyCooldown,
                     .scheduledFor = _atTimeToday(defaultTime),
                     .ruleTemplateId = std::nullopt,
                     .targetType = EntityType::planting,
                     .targetId = planting.id},
                    report);
            }
        }
    });
}

} // namespace vd
