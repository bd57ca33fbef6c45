/*
 * Works out which feeding stage a planting is in and words the advice that goes with it.
 * resolveStageForPlanting leads the annual path: crop name to archetype, dates to a computed
 * stage, then a pinned stage over it if there is one. Perennials go through currentSeasonalStage,
 * which counts days around a yearly anchor instead of fractions of maturity. The remaining
 * functions take a stage or its grade text and produce product names, shop queries, soil-test
 * notes, mismatch warnings and source links; they keep no state.
 */
#include "data/services/fertilizer/public/feeding_program_service.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/fertilizer/public/feeding_programs.h"
#include "data/tables/plantings_table.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace vd {

namespace {

// An invalid QDate, which is also what a default-constructed one is, stands for today.
QDate orToday(QDate today) {
    return today.isValid() ? today : feedingToday();
}

QDate calendarDate(const QDateTime& time) {
    return asPropertyTime(time).date();
}

// A nutrient without a test result compares unequal to both values and so counts as not adequate.
bool isAdequate(std::optional<NutrientStatus> s) {
    return s == NutrientStatus::optimum || s == NutrientStatus::high;
}

QString numberText(double v) {
    if (v == std::round(v))
        return QString::number(static_cast<long long>(std::round(v)));
    return DecimalText::shortest(v);
}

} // namespace

QDate feedingToday() {
    return propertyNow().date();
}

std::optional<FeedingArchetype> archetypeForCrop(const QString& cropName) {
    const QString name = cropName.trimmed().toLower();
    // An exact match wins outright. Keys are compared as they stand against the lower-cased name,
    // so a key with a capital letter would not match.
    const auto& keys = FeedingPrograms::cropNameKeys();
    for (const auto& [key, archetype] : keys)
        if (key == name)
            return archetype;
    std::optional<FeedingArchetype> best;
    qsizetype bestLength = 0;
    // Otherwise the longest key inside the name wins, so the more specific crop beats a general
    // one: with keys "potato" and "sweet potato", "purple sweet potato" takes the latter. Between
    // keys of equal length the first listed stays.
    for (const auto& [key, archetype] : keys)
        if (key.size() > bestLength && name.contains(key)) {
            best = archetype;
            bestLength = key.size();
        }
    return best;
}

std::optional<FeedingStage> stageAt(FeedingArchetype archetype, int index) {
    const auto& program = FeedingPrograms::annual(archetype);
    if (index < 0 || index >= static_cast<int>(program.size()))
        return std::nullopt;
    return program[static_cast<std::size_t>(index)];
}

int indexOfStage(FeedingArchetype archetype, const FeedingStage& stage) {
    const auto& program = FeedingPrograms::annual(archetype);
    // Stages are compared by value, so the position is that of the first equal stage; -1 means the
    // program has none.
    const auto it = std::find(program.begin(), program.end(), stage);
    return it == program.end() ? -1 : static_cast<int>(it - program.begin());
}

std::optional<FeedingStage> currentStage(FeedingArchetype archetype, int daysToMaturity,
                                         const QDateTime& anchor, QDate today) {
    const auto& program = FeedingPrograms::annual(archetype);
    // The second test also guards the division below.
    if (program.empty() || daysToMaturity <= 0)
        return std::nullopt;
    const auto elapsed = calendarDate(anchor).daysTo(orToday(today));
    // Progress is days since the anchor over days to maturity: 30 of 60 days is 0.5. An anchor in
    // the future makes it negative, which normally ends in the first stage.
    const double fraction = static_cast<double>(elapsed) / daysToMaturity;
    if (fraction < program.front().startFraction)
        return program.front();
    // Ranges include their start but not their end, so a fraction on a shared boundary belongs to
    // the later stage. A crop past the last end, or a fraction no range holds, gets the last
    // stage.
    for (const auto& stage : program)
        if (stage.startFraction <= fraction && fraction < stage.endFraction)
            return stage;
    return program.back();
}

std::optional<SeasonalFeedingStage> currentSeasonalStage(FeedingArchetype archetype, const QDateTime& anchor,
                                                         QDate today) {
    const auto& program = FeedingPrograms::seasonal(archetype);
    if (program.empty())
        return std::nullopt;
    const QDate day = orToday(today);
    const QDate anchorDate = calendarDate(anchor);
    // Only the anchor's month and day matter: the season repeats yearly, however old the planting
    // is.
    QDate anchorThisYear(day.year(), anchorDate.month(), anchorDate.day());
    if (!anchorThisYear.isValid()) // 29 February in a common year
        anchorThisYear = QDate(day.year(), anchorDate.month(), 28);
    // Moves the distance to the nearest anniversary, at most about half a year either way. With an
    // anchor of 15 November, 10 January is 309 days before this year's date; adding 365 gives 56
    // days after last year's. Without this, seasons that cross New Year would lose their stage.
    auto d = anchorThisYear.daysTo(day);
    if (d > 182)
        d -= 365;
    if (d < -182)
        d += 365;
    for (const auto& stage : program)
        if (stage.startDay <= d && d < stage.endDay)
            return stage;
    // Days outside all the ranges fall back to the first stage.
    return program.front();
}

std::optional<ResolvedFeedingStage> resolveFeedingStage(FeedingArchetype archetype, int daysToMaturity,
                                                        std::optional<int> pinnedIndex,
                                                        const QDateTime& anchor, QDate today) {
    const auto computed = currentStage(archetype, daysToMaturity, anchor, today);
    if (!computed)
        return std::nullopt;
    const int computedIndex = indexOfStage(archetype, *computed);
    // A pin outside the program, perhaps set for another crop, is ignored and the computed stage
    // is used.
    const auto pinned = pinnedIndex ? stageAt(archetype, *pinnedIndex) : std::nullopt;
    if (!pinned)
        return ResolvedFeedingStage{*computed, computedIndex, *computed, computedIndex, false};
    // The stage to use and its index come first, then the computed pair, then whether a pin
    // applied. The computed pair stays in the result even under a pin, so a caller can show both.
    return ResolvedFeedingStage{*pinned, *pinnedIndex, *computed, computedIndex, true};
}

std::optional<ResolvedFeedingStage> resolveStageForPlanting(const QString& cropName,
                                                            std::optional<int> daysToMaturity,
                                                            const Planting& planting, QDate today) {
    const auto archetype = archetypeForCrop(cropName);
    if (!archetype)
        return std::nullopt;
    // A maturity of 0 or less counts as unknown; passed on, it would make currentStage return
    // nothing.
    const int days =
        daysToMaturity && *daysToMaturity >= 1 ? *daysToMaturity : defaultMaturityDaysFor(*archetype);
    // The transplant date, when there is one, restarts the count; otherwise it runs from the start
    // date.
    const QDateTime anchor = planting.transplantedDate.value_or(planting.startedDate);
    std::optional<int> pinned;
    if (planting.feedingStageOverride)
        pinned = static_cast<int>(*planting.feedingStageOverride);
    return resolveFeedingStage(*archetype, days, pinned, anchor, today);
}

QString feedingStageSuggestionNote(const FeedingStage& stage, bool organic) {
    return feedingStageSuggestionNote(stage, feedingStageProduct(stage.grade, stage.emphasis, organic));
}

QString feedingStageSuggestionNote(const FeedingStage& stage, const QString& product) {
    return stage.label + QStringLiteral(": ") + FeedingEmphasisDisplay::label(stage.emphasis) +
           QStringLiteral(" — ") + product;
}

std::optional<QString> feedingStageShopQuery(FeedingEmphasis emphasis, const QString& grade, bool organic) {
    if (emphasis == FeedingEmphasis::none || emphasis == FeedingEmphasis::kLead)
        return std::nullopt;
    static const std::pair<const char*, const char*> kNamed[] = {
        {"calcium nitrate", "calcium nitrate fertilizer"},
        {"ammonium sulfate", "ammonium sulfate fertilizer"},
        {"ammonium nitrate", "ammonium nitrate fertilizer"},
        {"potassium nitrate", "potassium nitrate fertilizer"},
        {"azalea", "azalea camellia acid fertilizer"},
    };
    const QString lower = grade.toLower();
    std::optional<QString> phrase;
    // Named products are tried before the numeric grade, in table order and not in the order they
    // appear in the text. "Calcium nitrate 15-0-0" therefore searches for the salt by name.
    for (const auto& [key, query] : kNamed)
        if (lower.contains(QLatin1String(key))) {
            phrase = QString::fromLatin1(query);
            break;
        }
    if (!phrase) {
        // Without a known name the first N-P-K figure is used: "side-dress 5-10-10" gives "5-10-10
        // fertilizer". Text with neither gives no query.
        static const QRegularExpression kGrade(QStringLiteral("\\d+(\\.\\d+)?-\\d+-\\d+"));
        const auto match = kGrade.match(grade);
        if (match.hasMatch())
            phrase = match.captured(0) + QStringLiteral(" fertilizer");
    }
    if (!phrase)
        return std::nullopt;
    return organic ? QStringLiteral("organic ") + *phrase : *phrase;
}

std::optional<QString> soilTestPkAdjustmentNote(std::optional<NutrientStatus> phosphorus,
                                                std::optional<NutrientStatus> potassium,
                                                const FeedingStage& stage) {
    // A potash-led stage on soil already high in potassium: the potash would only add to it.
    if (stage.emphasis == FeedingEmphasis::kLead && potassium == NutrientStatus::high)
        return QString::fromUtf8(
            "Your soil test shows potassium is already high — skip the potash this stage; just ease off "
            "nitrogen and let the soil's potassium carry the crop.");
    // A potash-led stage gets a note only for high potassium, above; optimum is not enough there.
    // Nitrogen-led and no-feeding stages get none.
    if (stage.emphasis != FeedingEmphasis::lowN && stage.emphasis != FeedingEmphasis::balanced)
        return std::nullopt;
    const bool p = isAdequate(phosphorus);
    const bool k = isAdequate(potassium);
    // Both must be tested first, or the phosphorus note alone would hide the potassium result.
    if (p && k)
        return QString::fromUtf8(
            "Your soil test shows phosphorus and potassium are already adequate — skip the P and K in the "
            "suggested grade and use a straight nitrogen source this stage. You'd only be adding nitrogen.");
    if (p)
        return QString::fromUtf8(
            "Your soil test shows phosphorus is already adequate — drop the phosphate; a "
            "low- or no-P grade covers this stage.");
    if (k)
        return QString::fromUtf8(
            "Your soil test shows potassium is already adequate — drop the potash; a low- "
            "or no-K grade covers this stage.");
    return std::nullopt;
}

QString feedingStageProduct(const QString& grade, FeedingEmphasis emphasis, bool organic) {
    struct OrganicProduct {
        const char* name;
        double nPct;
    };
    std::optional<OrganicProduct> product;
    // nPct must agree with the first figure in the product name, since the rate below is scaled by
    // it. Potash-led and no-feeding stages have no organic substitute and keep their grade text.
    switch (emphasis) {
    case FeedingEmphasis::nLead:
        product = OrganicProduct{"Blood meal 12-0-0", 12};
        break;
    case FeedingEmphasis::balanced:
        product = OrganicProduct{"All-purpose organic 4-4-4", 4};
        break;
    case FeedingEmphasis::lowN:
        product = OrganicProduct{"Organic bloom blend 2-8-4", 2};
        break;
    case FeedingEmphasis::kLead:
    case FeedingEmphasis::none:
        break;
    }
    static const QRegularExpression analysis(
        QStringLiteral("\\b(\\d+(?:\\.\\d+)?)-\\d+(?:\\.\\d+)?-\\d+(?:\\.\\d+)?\\b"));
    // Mineral salts some stages name without an analysis are products all the same.
    static const QRegularExpression namedSalt(
        QStringLiteral("\\b(ammonium sulfate|ammonium nitrate|calcium nitrate|potassium nitrate|urea)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // The text is replaced only when it names a fertilizer, by analysis or by salt. Other guidance
    // passes through unchanged, even for organic growers.
    if (!organic || !product || (!analysis.match(grade).hasMatch() && !namedSalt.match(grade).hasMatch()))
        return grade;
    // The first analysis with nitrogen and a weight per area or row.
    static const QRegularExpression rated(
        QStringLiteral("\\b(\\d+(?:\\.\\d+)?)-\\d+(?:\\.\\d+)?-\\d+(?:\\.\\d+)?\\b[^@,;]*@\\s*(\\d+(?:\\.\\d+"
                       ")?)(?:\\s*[–-]\\s*(\\d+(?:\\.\\d+)?))?\\s*lb\\s*/\\s*"
                       "(1,000 ft²|100 ft²|100 ft of row|100 ft)"));
    static const QRegularExpression wholeTenths(QStringLiteral("\\.0$"));
    // The longer units stand before "100 ft" in the pattern because the first alternative that
    // fits wins; otherwise "100 ft of row" would be cut short. No comma, semicolon or second @ may
    // lie between an analysis and its rate, which keeps a rate with its own product.
    for (auto it = rated.globalMatch(grade); it.hasNext();) {
        const auto m = it.next();
        const double n = m.captured(1).toDouble();
        // An analysis without nitrogen would scale to a rate of 0, so the search moves on to the
        // next one.
        if (n <= 0)
            continue;
        // Keeps the nitrogen equal: rate times its percentage, divided by that of the substitute.
        // For a balanced stage, "10-10-10 @ 2 lb / 100 ft²" becomes 2 × 10 / 4 = 5.0, shown as 5.
        const auto scaled = [&](const QString& rate) {
            return QString::number(rate.toDouble() * n / product->nPct, 'f', 1).remove(wholeTenths);
        };
        QString amount = scaled(m.captured(2));
        // A range has both ends scaled: 46-0-0 at 1–2 lb becomes 3.8–7.7 lb of blood meal.
        if (m.hasCaptured(3) && !m.captured(3).isEmpty())
            amount += QStringLiteral("–") + scaled(m.captured(3));
        return QString::fromUtf8(product->name) + QStringLiteral(" @ ") + amount + QStringLiteral(" lb / ") +
               m.captured(4) + QStringLiteral(" (the same nitrogen)");
    }
    // A fertilizer without a rate that the pattern can read gets no computed amount.
    return QString::fromUtf8(product->name) + QStringLiteral(", at the bag's rate");
}

std::optional<QString> feedingStageMismatch(const FeedingStage& stage, double nPct, double pPct,
                                            double kPct) {
    const QString grade = formatGrade(nPct, pPct, kPct);
    const QString quoted = u'"' + stage.label + u'"';
    // Nitrogen must exceed both others to count as leading: 20-5-10 warns, 10-10-10 does not.
    if ((stage.emphasis == FeedingEmphasis::kLead || stage.emphasis == FeedingEmphasis::lowN) && nPct > 0 &&
        nPct > pPct && nPct > kPct)
        return QStringLiteral("This stage (") + quoted +
               QStringLiteral(") calls for easing off nitrogen, but your recent feed (") + grade +
               QStringLiteral(
                   ") is nitrogen-led. Too much N now pushes leaf and vine growth at the expense of "
                   "the fruit, root, or bulb.");
    // Only a feed with no nitrogen at all warns here. One with all three at 0 says nothing about
    // the feeding and is left alone.
    if (stage.emphasis == FeedingEmphasis::nLead && nPct == 0 && (pPct > 0 || kPct > 0))
        return QStringLiteral("This stage (") + quoted +
               QStringLiteral(") wants steady nitrogen, but your recent feed (") + grade +
               QStringLiteral(") has none. Add a nitrogen source to keep growth moving.");
    return std::nullopt;
}

QString formatGrade(double n, double p, double k) {
    return numberText(n) + u'-' + numberText(p) + u'-' + numberText(k);
}

QStringList sourceUrlsForCitation(const QString& citation) {
    // Each sheet is kept with the position of its key in the citation, so the links follow the
    // order of the text and not that of the table.
    std::vector<std::pair<qsizetype, QString>> found;
    for (const auto& sheet : FeedingPrograms::factSheets()) {
        const auto at = citation.indexOf(sheet.key);
        if (at >= 0)
            found.emplace_back(at, sheet.url);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList links;
    // Several keys may lead to one address; it is listed once, at its earliest mention.
    for (const auto& [at, url] : found)
        if (!links.contains(url))
            links << url;
    return links;
}

} // namespace vd
