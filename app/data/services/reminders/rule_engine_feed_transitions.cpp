// Animal feed transitions: compares each young bird's and animal's age stage in its feeding
// programme with its last logged feed, and sends one reminder per flock and species (or livestock
// kind) and target feed when a switch is due or likely.
#include "data/db/raw_field.h"
#include "data/services/reminders/rule_engine.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/readable_rows.h"
#include "data/services/animals/animal_feed_service.h"
#include "data/services/animals/public/animal_feeding_program.h"
#include "data/table/column.h"
#include "data/tables/birds_table.h"
#include "data/tables/livestock_table.h"
#include "l10n/app_localizations.h"

#include <QHash>
#include <cmath>
#include <nlohmann/json.hpp>

namespace vd {

namespace {

// The kind letter ends up both in the key that groups animals within a run and in the stored
// reminder's key, so "A" and "B" for the same group and feed stay two separate reminders. Changing
// a letter would leave open reminders under the old one unmatched by the new prefix.
struct FeedTransition {
    // "A": the logged feed is an earlier stage's; "B": nothing logged and past the first stage.
    QString kind{};
    // Filled for "A" only, with the label of the logged feed; the "B" text has no place for it.
    QString fromLabel{};
};

// One reminder in the making. It is built from the first animal that falls under its key, and each
// animal, that first one included, is then counted in through addMember.
struct FeedNudge {
    EntityType targetType = EntityType::flock;
    // For birds the flock's id; for livestock the id of the first animal met, standing in for the
    // whole kind.
    QString targetId{};
    // The part of the reminder key that tells groups apart: flock id and species for birds, the
    // kind alone for livestock. It holds no animal id, so the key stays the same when another
    // animal becomes the first one met.
    QString groupId{};
    QString noun{};
    // Taken from the first member. Later members share its feed type but may follow another
    // programme, so the guidance, warning and citation shown are the first member's.
    AnimalFeedStage stage{};
    FeedTransition transition{};
    std::int64_t members = 0;
    // Has to be seeded with the first member's age: addMember takes the minimum, which would stay
    // at the default 0 otherwise.
    int youngestWeeks = 0;
    std::optional<QString> singleLabel{};

    void addMember(std::int64_t groupSize, const std::optional<QString>& name, int ageWeeks) {
        // Must run before members grows, since zero members is what marks the first call. A lone
        // "Hilda" of group size 1 sets the label; a second bird finds members at 1 and clears it,
        // so the text falls back to a count and a noun.
        singleLabel = members == 0 && groupSize <= 1 && name && !name->isEmpty() ? name : std::nullopt;
        // A group size of zero or less counts as one animal, so members is above zero after the
        // first call and the first-call test above holds.
        members += groupSize > 0 ? groupSize : 1;
        youngestWeeks = std::min(youngestWeeks, ageWeeks);
    }
};

// Compares places in the programme's stage order. With stages starter, grower, layer and an age
// stage of grower (position 1), a logged starter (0) gives "A", a logged grower or layer gives
// none, and no log at all gives "B".
std::optional<FeedTransition> resolveFeedTransition(const std::vector<AnimalFeedStage>& stages,
                                                    const AnimalFeedStage& ageStage,
                                                    const std::optional<QString>& logged) {
    // Stages are matched by label, as the age stage arrives as a copy without its index. A label
    // that is not found leaves position at stages.size(), past every stage.
    std::size_t position = 0;
    while (position < stages.size() && stages[position].label != ageStage.label)
        ++position;
    if (logged) {
        for (std::size_t i = 0; i < stages.size(); ++i) {
            const QString name = std::visit([](auto v) { return enumName(v); }, stages[i].feedType);
            if (name == *logged)
                return i < position ? std::optional(FeedTransition{QStringLiteral("A"),
                                                                   animalFeedTypeLabel(stages[i].feedType)})
                                    : std::nullopt;
        }
        // A logged feed that is in none of the stages has no place in the order to compare, so it
        // brings no reminder.
        return std::nullopt;
    }
    // An animal still in its first stage with nothing logged has no switch behind it.
    if (position > 0)
        return FeedTransition{QStringLiteral("B"), {}};
    return std::nullopt;
}

// What the feed transitions take of an animal's breeding traits: the stored plan and purpose, each
// when the traits are a JSON object holding a non-empty string there. One parse for both.
struct FeedTraits {
    std::optional<QString> feedingPlan{};
    std::optional<QString> purpose{};
};

FeedTraits feedTraitsOf(const std::optional<QString>& traits) {
    if (!traits || traits->isEmpty())
        return {};
    // The last argument turns parse exceptions off: malformed text yields a discarded value, which
    // fails the object test below and so reads as no traits.
    const auto parsed = nlohmann::ordered_json::parse(traits->toStdString(), nullptr, false);
    if (!parsed.is_object())
        return {};
    const auto text = [&](const char* key) -> std::optional<QString> {
        // The type is checked before the value is read, so a number or null under the key counts
        // as absent instead of throwing.
        const auto found = parsed.find(key);
        if (found == parsed.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
            return std::nullopt;
        return QString::fromStdString(found->get<std::string>());
    };
    return {text("feedingPlan"), text("purpose")};
}

// A text column that is read only to be compared or parsed: NULL and empty alike give none.
std::optional<QString> feedTextOrNone(const RawRow& row, int at) {
    const std::string_view text = row.text(at);
    if (text.empty())
        return std::nullopt;
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The columns of a bird the feed transitions use, and its newest logged feed, read with it,
// straight from the statement (two thousand birds are read each run).
const char* const kFeedBirdColumns = "b.id, b.flock_id, b.name, b.group_size, b.poultry_kind, b.sex, "
                                     "b.hatched_date, b.breeding_traits_json, b.breed_id, b.breed";
struct FeedBirdRow {
    QString flockId;
    std::optional<QString> name;
    std::optional<std::int64_t> groupSize;
    PoultryKind poultryKind;
    BirdSex sex;
    QDateTime hatchedDate;
    std::optional<QString> traits;
    std::optional<QString> currentFeed;
    // The breed's id and name, for the kinds whose programme follows the breed.
    QString breed;

    // The numbers are positions in kFeedBirdColumns, with the newest feed appended after them as
    // column 10. A column added to that list shifts the feed and must be followed here. The values
    // are given in field order, which is why breed, from columns 8 and 9, comes last.
    static FeedBirdRow fromRaw(const RawRow& row) {
        return {rawField<Text, false>(row, 1, "flock_id"),
                rawField<Text, true>(row, 2, "name"),
                rawField<Int, true>(row, 3, "group_size"),
                rawField<EnumOf<PoultryKind>, false>(row, 4, "poultry_kind"),
                rawField<EnumOf<BirdSex>, false>(row, 5, "sex"),
                rawField<DateTime, false>(row, 6, "hatched_date"),
                feedTextOrNone(row, 7),
                feedTextOrNone(row, 10),
                rawField<Text, true>(row, 8, "breed_id").value_or(QString()) + u' ' +
                    rawField<Text, true>(row, 9, "breed").value_or(QString())};
    }
};

// The same of a livestock row.
const char* const kFeedStockColumns =
    "a.id, a.kind, a.name, a.group_size, a.purpose, a.birth_date, a.breeding_traits_json";
struct FeedStockRow {
    QString id;
    LivestockKind kind;
    std::optional<QString> name;
    std::int64_t groupSize;
    std::optional<LivestockPurpose> purpose;
    QDateTime birthDate;
    std::optional<QString> traits;
    std::optional<QString> currentFeed;

    // Positions follow kFeedStockColumns, with the newest feed appended as column 7.
    static FeedStockRow fromRaw(const RawRow& row) {
        return {rawField<Text, false>(row, 0, "id"),
                rawField<EnumOf<LivestockKind>, false>(row, 1, "kind"),
                rawField<Text, true>(row, 2, "name"),
                rawField<Int, false>(row, 3, "group_size"),
                rawField<EnumOf<LivestockPurpose>, true>(row, 4, "purpose"),
                rawField<DateTime, false>(row, 5, "birth_date"),
                feedTextOrNone(row, 6),
                feedTextOrNone(row, 7)};
    }
};

// Each row that decodes, in order, handed on; one that does not is logged by its id (column 0) and
// left out, as the row layer's readers do.
template <class Row, class OnRow>
void forEachFeedRow(GardenDatabase& db, const QString& sql, const SqlValues& binds, const QString& rowKind,
                    OnRow onRow) {
    forEachRawRow(db, sql, binds, [&](const RawRow& row) {
        std::optional<Row> decoded;
        try {
            decoded = Row::fromRaw(row);
        } catch (const InvalidDataException& e) {
            const std::string_view id = row.text(0);
            logUnreadableRow(QStringLiteral("animal feed transitions"), rowKind,
                             QString::fromUtf8(id.data(), qsizetype(id.size())), e);
            return;
        }
        // Called outside the try block, so an InvalidDataException thrown by the callback is not
        // mistaken for an unreadable row.
        onRow(*decoded);
    });
}

// Counts seven-day blocks from 1 January 2020, a Wednesday, so the key changes on Wednesdays and
// runs on across New Year, unlike _isoWeekKey. 14 January 2020 is day 13 and gives w1; the 15th is
// day 14 and gives w2.
QString feedWeekKey() {
    const QDate today = propertyNow().date();
    return QStringLiteral("w%1").arg(QDate(2020, 1, 1).daysTo(today) / 7);
}

int wholeWeeksBetween(const QDateTime& from, const QDateTime& now) {
    // Calendar days in the property's time zone, with the remainder dropped: 13 days old is 1
    // week.
    return int(asPropertyTime(from).date().daysTo(now.date()) / 7);
}

QString poultryFeedNoun(const AppLocalizations& t, PoultryKind kind) {
    switch (kind) {
    case PoultryKind::chicken:
        return t.feedNounChickens();
    case PoultryKind::duck:
        return t.feedNounDucks();
    case PoultryKind::goose:
        return t.feedNounGeese();
    case PoultryKind::guineaFowl:
        return t.feedNounGuineaFowl();
    case PoultryKind::quail:
        return t.feedNounQuail();
    case PoultryKind::turkey:
        return t.feedNounTurkeys();
    case PoultryKind::other:
        break;
    }
    return t.feedNounBirds();
}

QString livestockFeedNoun(const AppLocalizations& t, LivestockKind kind) {
    switch (kind) {
    case LivestockKind::goat:
        return t.feedNounGoats();
    case LivestockKind::sheep:
        return t.feedNounSheep();
    case LivestockKind::pig:
        return t.feedNounPigs();
    case LivestockKind::cow:
        return t.feedNounCattle();
    case LivestockKind::rabbit:
        return t.feedNounRabbits();
    case LivestockKind::other:
        break;
    }
    return t.feedNounAnimals();
}

// The same enum name that resolveFeedTransition compares with the logged feed; here it goes into
// the grouping and reminder keys.
QString feedTypeValueName(const AnimalFeedType& type) {
    return std::visit([](auto v) { return enumName(v); }, type);
}

} // namespace

// Works in two stages: both queries first gather animals into nudges, then the last loop writes
// the reminders. The texts need the full count and the youngest age, which are known only once all
// rows are read.
void RuleEngine::_evalAnimalFeedTransitions(const UserProfileData& profile, const QString& defaultTime,
                                            RuleEngineReport& report) {
    // Either flag is enough to run both the bird and the livestock query.
    if (!profile.hasChickens && !profile.hasOtherAnimals)
        return;
    const QDateTime now = propertyNow();
    const QString week = feedWeekKey();
    const AppLocalizations& t = texts();
    std::vector<FeedNudge> nudges;
    // Holds indexes, not pointers, because nudges may move its elements as it grows. The vector
    // also keeps the nudges in the order first met, which the hash would not.
    QHash<QString, std::size_t> byKey;
    // The returned reference is good only until the next call, which may grow the vector. When the
    // key is already known, fresh is dropped and the first member's details stand.
    const auto nudgeFor = [&](const QString& key, FeedNudge fresh) -> FeedNudge& {
        auto found = byKey.constFind(key);
        if (found == byKey.constEnd()) {
            found = byKey.insert(key, nudges.size());
            nudges.push_back(std::move(fresh));
        }
        return nudges[*found];
    };

    // The place's flocks and those of none (only those of none without a place).
    QString owned = QStringLiteral("(property_id IS NULL OR property_id = ''");
    // Serves both statements: each contains the owned condition once, so the one optional value
    // fits either.
    SqlValues binds;
    if (m_activePropertyId) {
        owned += QStringLiteral(" OR property_id = ?");
        binds.push_back(*m_activePropertyId);
    }
    owned += u')';

    // A bird belongs to a place through its flock, so the condition sits in the flocks subquery.
    // The rowid order settles which bird is met first and so whose stage a shared nudge shows.
    const QString birdsSql =
        QStringLiteral("SELECT ") + QLatin1String(kFeedBirdColumns) + QStringLiteral(", ") +
        AnimalFeedService::newestFeedSql(FeedDomain::bird, QStringLiteral("b.id")) +
        QStringLiteral(
            " AS current_feed FROM birds b WHERE b.status = 'active' AND b.hatched_date IS NOT NULL "
            "AND b.flock_id IN (SELECT id FROM flocks WHERE ") +
        owned + QStringLiteral(") ORDER BY b.rowid");
    forEachFeedRow<FeedBirdRow>(m_db, birdsSql, binds, QStringLiteral("bird"), [&](const FeedBirdRow& bird) {
        const FeedTraits traits = feedTraitsOf(bird.traits);
        // A stored plan that names a programme wins; the default by kind, purpose, sex and breed
        // is used only when that gives none.
        std::optional<AnimalFeedingProgram> program = programByName(traits.feedingPlan);
        if (!program)
            program = defaultPoultryProgram(bird.poultryKind,
                                            traits.purpose ? enumFromName<PoultryPurpose>(*traits.purpose)
                                                           : std::nullopt,
                                            bird.sex, bird.breed);
        if (!program || stagesOf(*program).empty())
            return;
        const int weeks = wholeWeeksBetween(bird.hatchedDate, now);
        const auto stage = stageForAge(*program, weeks);
        // Age alone cannot tell when a weight-based stage is reached.
        if (!stage || stage->weightBased)
            return;
        const auto transition = resolveFeedTransition(stagesOf(*program), *stage, bird.currentFeed);
        // "B" is a guess from age, so it lapses more than ten weeks into the stage: for a stage
        // from week 8, week 18 still counts and week 19 does not. "A" rests on a logged feed and
        // has no such limit.
        if (!transition || (transition->kind == QStringLiteral("B") && weeks - stage->fromWeeks > 10))
            return;
        const QString species = enumName(bird.poultryKind);
        const QString feed = feedTypeValueName(stage->feedType);
        // Two species of one flock due for one feed are two reminders: the key names the species.
        FeedNudge& nudge =
            nudgeFor(QStringLiteral("bird|%1|%2|%3|%4").arg(bird.flockId, species, feed, transition->kind),
                     FeedNudge{.targetType = EntityType::flock,
                               .targetId = bird.flockId,
                               .groupId = bird.flockId + u'-' + species,
                               .noun = poultryFeedNoun(t, bird.poultryKind),
                               .stage = *stage,
                               .transition = *transition,
                               .youngestWeeks = weeks});
        nudge.addMember(bird.groupSize.value_or(1), bird.name, weeks);
    });

    // Livestock rows carry their own property, so the owned condition applies to them directly,
    // without a subquery.
    const QString animalsSql =
        QStringLiteral("SELECT ") + QLatin1String(kFeedStockColumns) + QStringLiteral(", ") +
        AnimalFeedService::newestFeedSql(FeedDomain::livestock, QStringLiteral("a.id")) +
        QStringLiteral(
            " AS current_feed FROM livestock a WHERE a.status = 'active' AND a.birth_date IS NOT NULL "
            "AND ") +
        owned + QStringLiteral(" ORDER BY a.rowid");
    forEachFeedRow<FeedStockRow>(
        m_db, animalsSql, binds, QStringLiteral("livestock"), [&](const FeedStockRow& animal) {
            std::optional<AnimalFeedingProgram> program =
                programByName(feedTraitsOf(animal.traits).feedingPlan);
            if (!program)
                program = defaultLivestockProgram(animal.kind, animal.purpose);
            if (!program || stagesOf(*program).empty())
                return;
            const int weeks = wholeWeeksBetween(animal.birthDate, now);
            const auto stage = stageForAge(*program, weeks);
            if (!stage || stage->weightBased)
                return;
            const auto transition = resolveFeedTransition(stagesOf(*program), *stage, animal.currentFeed);
            // As for birds, but "B" lasts up to twenty weeks into the stage.
            if (!transition || (transition->kind == QStringLiteral("B") && weeks - stage->fromWeeks > 20))
                return;
            const QString kind = enumName(animal.kind);
            const QString feed = feedTypeValueName(stage->feedType);
            FeedNudge& nudge = nudgeFor(QStringLiteral("stock|%1|%2|%3").arg(kind, feed, transition->kind),
                                        FeedNudge{.targetType = EntityType::livestock,
                                                  .targetId = animal.id,
                                                  .groupId = kind,
                                                  .noun = livestockFeedNoun(t, animal.kind),
                                                  .stage = *stage,
                                                  .transition = *transition,
                                                  .youngestWeeks = weeks});
            nudge.addMember(animal.groupSize, animal.name, weeks);
        });

    for (const FeedNudge& nudge : nudges) {
        const QString label = animalFeedTypeLabel(nudge.stage.feedType);
        const QString subject = nudge.singleLabel ? t.feedNudgeYourOne(*nudge.singleLabel)
                                                  : t.feedNudgeYourMany(int(nudge.members), nudge.noun);
        // Above 25 weeks the age is given in rounded months: 26 / 4.345 is 5.98, shown as 6.
        const QString age = nudge.youngestWeeks > 25
                                ? t.feedNudgeMonths(int(std::lround(nudge.youngestWeeks / 4.345)))
                                : t.feedNudgeWeeks(nudge.youngestWeeks);
        const QString advice = QString::fromUtf8(nudge.stage.guidance);
        const bool due = nudge.transition.kind == QStringLiteral("A");
        QString body = due ? t.feedNudgeSwitchBody(subject, age, nudge.transition.fromLabel, label, advice)
                           : t.feedNudgeComingBody(subject, age, label, advice);
        if (nudge.stage.warning)
            body += QStringLiteral("\n\n\u26A0\uFE0F ") + QString::fromUtf8(nudge.stage.warning);
        const QString citation = QString::fromUtf8(nudge.stage.citation);
        body += QStringLiteral("\n\n") + t.feedNudgeSource(citation);
        if (const QStringList links = animalSourceUrlsForCitation(citation); !links.isEmpty())
            body += u'\n' + links.front();
        // Everything in the key but the week, closing dash included, so that it finds the same
        // reminder from other weeks.
        const QString prefix =
            QStringLiteral("animal-feed-%1-%2-%3-")
                .arg(nudge.groupId, feedTypeValueName(nudge.stage.feedType), nudge.transition.kind);
        const QString key = prefix + week;
        // Retires open reminders of other weeks before this week's is made. One already open under
        // this week's key is spared, and the call below then finds it and adds nothing.
        _supersedeStaleDatedRemindersByPrefix(key, prefix);
        // The key holds the week, so the cooldown sees only this week's reminder: one completed or
        // dismissed in w300 stays quiet until w301 brings a new key.
        _createReminderIfNew(
            NewReminder{.title = due ? t.feedNudgeSwitchTitle(label) : t.feedNudgeComingTitle(),
                        .body = body,
                        .key = key,
                        .cooldown = std::chrono::days(7),
                        .scheduledFor = _atTimeToday(defaultTime),
                        .targetType = nudge.targetType,
                        .targetId = nudge.targetId},
            report);
    }
}

} // namespace vd
