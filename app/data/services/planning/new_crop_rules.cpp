/*
 * Turns the answers of a new-crop form into a crop with lifecycle rules, each a window of day
 * offsets from a reference event. The answers are meant to pass newCropProblem first, because the
 * rule builders don't call it and replace unreadable week numbers with 0. The sowing rule comes
 * first and the transplant rule derives its offsets from it. The harvest rule is counted from
 * whichever event puts the plant in its final spot.
 */
#include "data/services/planning/public/new_crop_rules.h"

#include <QDate>
#include <algorithm>
#include <array>

namespace vd {

namespace {

constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Offsets of the months mode count from 15 February of a leap year, so February always has 29 days.
const QDate kMonthsReference(2024, 2, 15);

// Accepts surrounding spaces but no other text: " 6 " gives 6, while "6.5" and an empty field give
// none.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool validMonth(int month) {
    return month >= 1 && month <= 12;
}

// Negative for months up to February: January gives -45, March gives 15.
int daysToFirstOf(int month) {
    return int(kMonthsReference.daysTo(QDate(2024, month, 1)));
}

// Steps to the first of the next month and back one day, so month lengths need no table. March
// gives 45, and December passes through January 2025 to reach 31 December.
int daysToLastOf(int month) {
    return int(kMonthsReference.daysTo(QDate(2024, month, 1).addMonths(1).addDays(-1)));
}

// Builds the one sowing rule for the chosen timing. The notes quote the weeks as typed, trimmed,
// while the offsets use the parsed numbers.
NewCropRule sowingRule(const NewCropAnswers& a, const QString& name, bool indoors) {
    NewCropRule rule{};
    rule.action = indoors ? LifecycleAction::sowIndoor : LifecycleAction::sowOutdoor;
    rule.label = (indoors ? QStringLiteral("Sow ") : QStringLiteral("Direct sow ")) + name;
    const QString verb = indoors ? QStringLiteral("Sow indoors") : QStringLiteral("Direct sow");
    const QString weeks = a.minWeeks.trimmed() + u'-' + a.maxWeeks.trimmed();
    const int min = wholeNumber(a.minWeeks).value_or(0);
    const int max = wholeNumber(a.maxWeeks).value_or(0);
    switch (a.timing) {
    case NewCropAnswers::Timing::lastFrost: {
        const int sign = a.beforeLastFrost ? -1 : 1;
        rule.reference = LifecycleReference::lastFrost;
        // Negating the weeks reverses their order, so min and max are taken again to keep the
        // window's start before its end. For 6-8 weeks before the frost, -42 and -56 become -56 to
        // -42; after the frost it is 42 to 56.
        rule.offsetMinDays = std::min(min * 7 * sign, max * 7 * sign);
        rule.offsetMaxDays = std::max(min * 7 * sign, max * 7 * sign);
        rule.notes = verb + u' ' + weeks + QStringLiteral(" weeks ") +
                     (a.beforeLastFrost ? QStringLiteral("before") : QStringLiteral("after")) +
                     QStringLiteral(" last spring frost");
        break;
    }
    case NewCropAnswers::Timing::firstFrost:
        rule.reference = LifecycleReference::firstFrost;
        // Sowing for fall is counted back from the frost, so the larger week count gives the
        // earlier edge: 6-8 weeks gives -56 to -42.
        rule.offsetMinDays = -7 * max;
        rule.offsetMaxDays = -7 * min;
        rule.notes = verb + u' ' + weeks + QStringLiteral(" weeks before first fall frost");
        break;
    case NewCropAnswers::Timing::months:
        rule.reference = LifecycleReference::fixedCalendarDate;
        // Runs from the first day of one month to the last day of the other. March to April gives
        // 15 to 75.
        rule.offsetMinDays = daysToFirstOf(a.fromMonth);
        rule.offsetMaxDays = daysToLastOf(a.toMonth);
        rule.notes = verb + QStringLiteral(" in ") + shortMonthName(a.fromMonth) + QChar(0x2013) +
                     shortMonthName(a.toMonth);
        break;
    }
    return rule;
}

} // namespace

QString shortMonthName(int month) {
    return validMonth(month) ? QString::fromLatin1(kMonths[std::size_t(month - 1)]) : QString();
}

// Returns the first problem as text for the user, or nothing when the answers can be used. The
// maturity field isn't checked here, since newCropRules treats it as optional.
std::optional<QString> newCropProblem(const NewCropAnswers& a) {
    if (a.name.trimmed().isEmpty())
        return QStringLiteral("Enter a crop name.");
    if (a.timing == NewCropAnswers::Timing::months) {
        if (!validMonth(a.fromMonth) || !validMonth(a.toMonth))
            return QStringLiteral("Pick a month range.");
        // A window whose start lies after its end would never come round.
        if (a.fromMonth > a.toMonth)
            return QStringLiteral("The From month should not come after the To month.");
        // The week fields play no part in months mode, so they may be blank.
        return std::nullopt;
    }
    const auto min = wholeNumber(a.minWeeks);
    const auto max = wholeNumber(a.maxWeeks);
    if (!min || !max)
        return QStringLiteral("Enter the week range (min and max).");
    if (*max < *min)
        return QStringLiteral("Min weeks should be \u2264 max.");
    return std::nullopt;
}

std::vector<NewCropRule> newCropRules(const NewCropAnswers& a) {
    const QString name = a.name.trimmed();
    const bool indoors = a.start == NewCropAnswers::Start::startIndoors;
    std::vector<NewCropRule> rules{sowingRule(a, name, indoors)};
    if (indoors) {
        const NewCropRule& sow = rules.front();
        // Both edges are counted from the earliest sowing day: sowing from -56 gives -28 to -14.
        // `sow` refers into the vector and is read before push_back can reallocate it, so don't
        // use it afterwards.
        rules.push_back(
            NewCropRule{.action = LifecycleAction::transplantOut,
                        .reference = sow.reference,
                        .offsetMinDays = sow.offsetMinDays + 28,
                        .offsetMaxDays = sow.offsetMinDays + 42,
                        .label = QStringLiteral("Transplant ") + name + QStringLiteral(" outside"),
                        .notes = QStringLiteral("Roughly 4-6 weeks after sowing \u2014 adjust when "
                                                "seedlings look ready")});
    }
    // A blank, unreadable or non-positive maturity simply leaves out the harvest rule. 70 days
    // gives a window of 70 to 84, counted from transplanting for crops started indoors and from
    // planting otherwise.
    if (const auto days = wholeNumber(a.daysToMaturity); days && *days > 0)
        rules.push_back(NewCropRule{
            .action = LifecycleAction::harvestWindowOpen,
            .reference = indoors ? LifecycleReference::transplantDate : LifecycleReference::plantDate,
            .offsetMinDays = *days,
            .offsetMaxDays = *days + 14,
            .label = name + QStringLiteral(" harvest begins"),
            .notes = QStringLiteral("Approximate \u2014 actual maturity depends on variety and weather")});
    return rules;
}

NewCrop newCropFrom(const NewCropAnswers& a) {
    return NewCrop{a.name.trimmed(), a.plantUse, newCropRules(a)};
}

} // namespace vd
