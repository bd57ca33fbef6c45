/*
 * Converts custom feeding stages to and from JSON, finds the stage a crop is in, and builds an
 * editable schedule from a built-in program. The unit of start depends on the schedule: weeks
 * after the anchor for an annual crop, a calendar month for a perennial. cloneArchetypeToCustom
 * writes those units and the two customCurrentIndex functions read them, so they must change
 * together.
 */
#include "data/services/fertilizer/public/custom_feeding_stage.h"

#include "data/errors.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/fertilizer/public/feeding_program_service.h"
#include "data/services/fertilizer/public/feeding_programs.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vd {

namespace {

using Json = nlohmann::ordered_json;

// A missing or null key gives the fallback, but a value of another type throws, so damaged data is
// not passed off as a default.
QString textOf(const Json& object, const char* key, const QString& fallback) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return fallback;
    if (!it->is_string())
        throw InvalidDataException(
            QStringLiteral("Feeding stage \"%1\" is not text").arg(QLatin1String(key)));
    return QString::fromStdString(it->get<std::string>());
}

// Gives positions in the caller's list, not a sorted copy, because the callers return an index
// into the list as stored. Starts of 6, 0 and 3 give 1, 2, 0. Equal starts keep their listed
// order.
std::vector<int> sortedIndices(const std::vector<CustomFeedingStage>& stages) {
    std::vector<int> order(stages.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return stages[static_cast<std::size_t>(a)].start < stages[static_cast<std::size_t>(b)].start;
    });
    return order;
}

// Whole weeks, halves up; the nudge keeps a half that binary fractions land just below (0.35 of
// 70 days) on the half.
int weeksOf(double days) {
    return static_cast<int>(std::round(days / 7 + 1e-9));
}

} // namespace

CustomFeedingStage CustomFeedingStage::fromJson(const Json& object) {
    CustomFeedingStage stage;
    stage.label = textOf(object, "label", QStringLiteral("Stage"));
    if (const auto it = object.find("start"); it != object.end() && !it->is_null()) {
        if (!it->is_number())
            throw InvalidDataException(QStringLiteral("Feeding stage \"start\" is not a number"));
        const double start = it->get<double>();
        // The bound must come before the cast: converting a double that int cannot hold is
        // undefined. The cast then drops the fraction, so 3.9 becomes 3.
        if (!std::isfinite(start) || std::abs(start) > 1e6)
            throw InvalidDataException(QStringLiteral("Feeding stage \"start\" is out of range"));
        stage.start = static_cast<int>(std::trunc(start));
    }
    // Emphasis is read more leniently than the other keys: an unknown name becomes balanced, and a
    // value that is not text leaves the stage's default.
    if (const auto it = object.find("emphasis"); it != object.end() && it->is_string())
        stage.emphasis = FeedingEmphasisDisplay::fromName(QString::fromStdString(it->get<std::string>()))
                             .value_or(FeedingEmphasis::balanced);
    stage.grade = textOf(object, "grade", {});
    stage.guidance = textOf(object, "guidance", {});
    return stage;
}

Json CustomFeedingStage::toJson() const {
    Json out = Json::object();
    out["label"] = label.toStdString();
    out["start"] = start;
    out["emphasis"] = FeedingEmphasisDisplay::name(emphasis).toStdString();
    out["grade"] = grade.toStdString();
    out["guidance"] = guidance.toStdString();
    return out;
}

std::vector<CustomFeedingStage> decodeCustomStages(const QString& json) {
    const std::string text = json.toStdString();
    // With exceptions off, a parse error comes back as a discarded value. Valid JSON that is not
    // an array gives an empty schedule, and entries that are not objects are skipped, yet one bad
    // field in an object throws for the whole schedule.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded())
        throw InvalidDataException(QStringLiteral("The feeding schedule is not valid JSON"));
    std::vector<CustomFeedingStage> stages;
    if (!doc.is_array())
        return stages;
    for (const auto& entry : doc)
        if (entry.is_object())
            stages.push_back(CustomFeedingStage::fromJson(entry));
    return stages;
}

QString encodeCustomStages(const std::vector<CustomFeedingStage>& stages) {
    Json array = Json::array();
    for (const auto& s : stages)
        array.push_back(s.toJson());
    return QString::fromStdString(array.dump());
}

int customCurrentIndexAnnual(const std::vector<CustomFeedingStage>& stages, const QDateTime& anchor,
                             QDate today) {
    // 0 is no valid index into an empty list, so callers must test for that themselves.
    if (stages.empty())
        return 0;
    const QDate day = today.isValid() ? today : feedingToday();
    const auto elapsed = asPropertyTime(anchor).date().daysTo(day);
    const auto order = sortedIndices(stages);
    // Before the first start the earliest stage counts as current. With starts at weeks 0, 3 and
    // 6, day 22 has passed 21 but not 42, so the week 3 stage is the answer.
    int result = order.front();
    for (int i : order) {
        if (elapsed < static_cast<qint64>(stages[static_cast<std::size_t>(i)].start) * 7)
            break;
        result = i;
    }
    return result;
}

int customCurrentIndexPerennial(const std::vector<CustomFeedingStage>& stages, QDate today) {
    if (stages.empty())
        return 0;
    const int month = (today.isValid() ? today : feedingToday()).month();
    const auto order = sortedIndices(stages);
    std::optional<int> reached;
    for (int i : order) {
        if (month < stages[static_cast<std::size_t>(i)].start)
            break;
        reached = i;
    }
    // A month before the earliest start still belongs to last year's final stage: with starts in
    // months 4, 6 and 9, January gives the stage of month 9.
    return reached.value_or(order.back());
}

std::vector<CustomFeedingStage> cloneArchetypeToCustom(FeedingArchetype archetype) {
    std::vector<CustomFeedingStage> out;
    if (FeedingArchetypeDisplay::isPerennial(archetype)) {
        // Seasonal stages count days from an anchor, but a custom one needs a month, so 1 April
        // stands in as day 0. A startDay of 45 falls on 16 May and gives 5.
        const QDate opening(2000, 4, 1);
        for (const auto& s : FeedingPrograms::seasonal(archetype))
            out.push_back({s.label, opening.addDays(s.startDay).month(), s.emphasis, s.grade, s.guidance});
        return out;
    }
    const int days = defaultMaturityDaysFor(archetype);
    // Fractions of the default maturity become whole weeks: 0.5 of 70 days is 35 days, week 5.
    for (const auto& s : FeedingPrograms::annual(archetype))
        out.push_back({s.label, weeksOf(s.startFraction * days), s.emphasis, s.grade, s.guidance});
    return out;
}

} // namespace vd
