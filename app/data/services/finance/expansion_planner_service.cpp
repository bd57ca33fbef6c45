/*
 * Works out when each finance domain has paid for itself, how far its started investments are
 * recovered, and how long the rest may take. readRows loads tagged entries and started scenarios
 * in time order into PlannerRows, and the calculations then work on those rows without touching
 * the database. That order is a precondition: running totals, the merge in ledgerOf and the choice
 * of the newest scenario all rely on it. Amounts are signed, sales positive and other entries
 * negative, and only those in the service's currency are summed. Rows in other currencies or with
 * unreadable amounts are counted per domain instead.
 */
#include "data/services/finance/expansion_planner_service.h"

#include "data/db/garden_database.h"
#include "data/enums/column_converters.h"
#include "data/services/finance/finance_entry_rows.h"
#include "platform/clock.h"

#include <algorithm>
#include <cmath>

namespace vd {

namespace {

// A twelfth of a 365.25-day year. savingsCreditForDays uses the same month length in whole
// numbers, so the two have to change together.
constexpr double kPlannerDaysPerMonth = 30.4375;
constexpr int kPlannerRateWindowDays = 182;

// When the sum cannot be formed, the left operand stands. The running total therefore goes first
// and the amount to add second.
Money plannerSum(const Money& a, const Money& b) {
    return a.plus(b).value_or(a);
}

Money plannerDifference(const Money& a, const Money& b) {
    return a.minus(b).value_or(a);
}

// A stored scenario amount in its currency; zero when absent or unreadable.
Money plannerStored(const std::optional<double>& amount, const QString& currency) {
    if (!amount)
        return Money(currency);
    return Money::fromStored(*amount, currency).value_or(Money(currency));
}

// Holds one pair per domain. A domain that lost no rows has no pair, and leftOutFor answers 0 for
// it.
void countPlannerLeftOut(std::vector<std::pair<FinanceDomain, int>>& counts, FinanceDomain domain) {
    for (auto& [d, n] : counts)
        if (d == domain) {
            ++n;
            return;
        }
    counts.emplace_back(domain, 1);
}

QDateTime plannerTime(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

} // namespace

int PlannerRows::leftOutFor(FinanceDomain domain) const {
    for (const auto& [d, n] : leftOut)
        if (d == domain)
            return n;
    return 0;
}

// Counts by the local calendar rather than in blocks of 24 hours, so a day shortened or lengthened
// by a clock change still counts as one. From 1 March 10:00 to 3 March 09:00 the dates differ by
// 2, but 09:00 is before 10:00, so the result is 1.
int wholeCalendarDays(const QDateTime& from, const QDateTime& to, const QTimeZone& zone) {
    if (!from.isValid() || !to.isValid() || to <= from)
        return 0;
    const QDateTime a = from.toTimeZone(zone);
    const QDateTime b = to.toTimeZone(zone);
    qint64 days = a.date().daysTo(b.date());
    if (b.time() < a.time())
        --days;
    // The count can reach -1 when clocks go back: from 01:50 to the second 01:10 of the same date,
    // time has moved on but the clock reads earlier. That is held at 0.
    return static_cast<int>(std::max<qint64>(days, 0));
}

namespace {

// The credit for a number of whole days since the last revision.
Money savingsCreditForDays(const ExpansionScenario& scenario, int days) {
    const QString& currency = scenario.currencyCode;
    const Money accrued = plannerStored(scenario.savingsAccruedBeforeRevision, currency);
    const Money yearly = plannerStored(scenario.annualHouseholdSavings, currency);
    if (days <= 0 || yearly.isZero())
        return accrued;
    // yearly / 12 per month of 30.4375 days: yearly × days / 365.25 = yearly × days × 4 / 1461,
    // rounded half away from zero in minor units.
    const __int128 scaled = static_cast<__int128>(yearly.minorUnits()) * days * 4;
    // For example, 12000 minor units a year over 30 days gives 1440000 / 1461 = 985, rest 915.
    // Twice the rest reaches 1461, so the credit is 986. The product is formed in 128 bits so that
    // a large amount over many days does not overflow before the division.
    __int128 minor = scaled / 1461;
    // The remainder takes the sign of the dividend, which is why negative amounts need their own
    // rounding branch.
    const __int128 rest = scaled % 1461;
    if (rest * 2 >= 1461)
        ++minor;
    else if (rest * 2 <= -1461)
        --minor;
    const auto credit = Money::ofMinor(static_cast<std::int64_t>(minor), currency);
    return credit ? plannerSum(accrued, *credit) : accrued;
}

// Needs startedAt or savingsRevisedAt to be set. savingsCreditAsOf checks startedAt first, and
// withSavings gets scenarios that were selected for having one.
QDateTime savingsCountedFrom(const ExpansionScenario& scenario) {
    return scenario.savingsRevisedAt ? *scenario.savingsRevisedAt : *scenario.startedAt;
}

// C++ division rounds toward zero, which would put instants just before 1970 on the wrong day. For
// -1 and 86400 the quotient is 0, the remainder is not zero and the signs differ, so the result is
// -1. `b` must not be zero.
std::int64_t plannerFloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Local clock seconds of instants walked forward in time: the zone's offset is looked up again
// only past its next transition, so a series of many points costs a few zone lookups.
class PlannerLocalSeconds {
public:
    explicit PlannerLocalSeconds(QTimeZone zone)
        : m_zone(std::move(zone)) {}
    std::int64_t of(const QDateTime& at) {
        const std::int64_t utc = at.toSecsSinceEpoch();
        // An instant before the last lookup also causes a new one, so walking backwards costs more
        // but gives the same result.
        if (utc < m_from || utc >= m_until) {
            m_offset = m_zone.offsetFromUtc(at);
            m_from = utc;
            const auto next = m_zone.nextTransition(at);
            // Without a further transition the offset holds for the rest of the walk.
            m_until = next.atUtc.isValid() ? next.atUtc.toSecsSinceEpoch() : INT64_MAX;
        }
        return utc + m_offset;
    }

private:
    QTimeZone m_zone;
    // The starting range is empty, with its lower end above its upper end, so the first call has
    // to look up the offset.
    std::int64_t m_from = INT64_MAX;
    std::int64_t m_until = INT64_MIN;
    int m_offset = 0;
};

// Whole calendar days between two local clock readings: a day ends at the same clock time of the
// next date.
int plannerDaysBetween(std::int64_t fromLocal, std::int64_t toLocal) {
    if (toLocal <= fromLocal)
        return 0;
    // Follows the rule of wholeCalendarDays on plain seconds. Day 10 at 36000 s to day 12 at 32400
    // s is 2 dates apart, less one because the later clock time is earlier, so 1. Both readings
    // must be in the same zone.
    std::int64_t days = plannerFloorDiv(toLocal, 86400) - plannerFloorDiv(fromLocal, 86400);
    if (toLocal - plannerFloorDiv(toLocal, 86400) * 86400 <
        fromLocal - plannerFloorDiv(fromLocal, 86400) * 86400)
        --days;
    return static_cast<int>(std::max<std::int64_t>(days, 0));
}

} // namespace

Money savingsCreditAsOf(const ExpansionScenario& scenario, const QDateTime& at, const QTimeZone& zone) {
    if (!scenario.startedAt)
        return Money(scenario.currencyCode);
    return savingsCreditForDays(scenario, wholeCalendarDays(savingsCountedFrom(scenario), at, zone));
}

// An invalid zone is replaced by the system's, so the day counts have a usable calendar to work
// with.
ExpansionPlannerService::ExpansionPlannerService(GardenDatabase& db, QTimeZone zone, QString currencyCode)
    : m_db(db)
    , m_zone(zone.isValid() ? std::move(zone) : QTimeZone::systemTimeZone())
    , m_currency(std::move(currencyCode)) {}

// The row id settles equal creation times, so scenarios stored in the same second keep a fixed
// order.
std::vector<ExpansionScenario> ExpansionPlannerService::all() const {
    return m_db.expansionScenarios().select({}, {}, QStringLiteral("\"created_at\" DESC, \"rowid\" DESC"));
}

// Reads all that the calculations need in one go. The property narrows the finance entries only:
// started scenarios are chosen by domain alone, so an investment counts for whichever property is
// asked about.
PlannerRows ExpansionPlannerService::readRows(const std::optional<QString>& propertyId,
                                              const std::optional<FinanceDomain>& domain) const {
    PlannerRows rows;
    rows.currencyCode = m_currency;
    // Through the index of tagged entries: the untagged many are never walked.
    QString sql = QStringLiteral("SELECT \"entry_type\", \"amount\", \"currency_code\", \"occurred_at\", "
                                 "\"domain_tag\" FROM \"finance_entries\" INDEXED BY "
                                 "idx_finance_entries_domain_order WHERE ");
    SqlValues binds;
    // SQLite rejects a statement whose INDEXED BY index cannot be used instead of choosing another
    // plan, so a changed condition must still fit that index. Values are bound in the order their
    // question marks are appended.
    if (domain) {
        sql += QStringLiteral("\"domain_tag\" = ?");
        binds.push_back(enumName(*domain));
    } else {
        sql += QStringLiteral("\"domain_tag\" IS NOT NULL");
    }
    if (propertyId) {
        sql += QStringLiteral(" AND \"property_id\" = ?");
        binds.push_back(*propertyId);
    }
    // breakevenOf adds up in this order and ledgerOf stops at the first entry past its date, so
    // time has to come first. The other two keys give entries of the same second a fixed order.
    sql += QStringLiteral(" ORDER BY \"occurred_at\" ASC, \"created_at\" ASC, \"id\" ASC");
    const QByteArray currency = m_currency.toUtf8();
    // A view into `currency`, which must outlive the loop below. Comparing bytes spares building a
    // QString for every row in the counted currency.
    const std::string_view counted(currency.constData(), std::size_t(currency.size()));
    // Domain names map to their value by a short scan; there are nine.
    std::vector<std::pair<std::string, FinanceDomain>> domainNames;
    for (const FinanceDomain d : enumValues<FinanceDomain>())
        domainNames.emplace_back(enumName(d).toStdString(), d);
    FinanceEntryRows::forEach(m_db, sql, binds, [&](const FinanceRawRow& row) {
        // Column numbers follow the SELECT list: 0 type, 1 amount, 2 currency, 3 time, 4 tag. A
        // change there has to be carried over here.
        const std::string_view tag = row.text(4);
        const auto named = std::find_if(domainNames.begin(), domainNames.end(),
                                        [&](const auto& p) { return p.first == tag; });
        // A tag that names no known domain is skipped uncounted, since there is no domain to count
        // it under.
        if (named == domainNames.end())
            return;
        const FinanceDomain d = named->second;
        // Only a sale counts as income. Every other entry type is negated below and weighs as a
        // cost.
        const bool sale = row.text(0) == "sale";
        const std::string_view code = row.text(2);
        const double amount = row.real(1);
        const auto money =
            amount >= 0
                ? Money::fromStored(amount, code == counted
                                                ? m_currency
                                                : QString::fromUtf8(code.data(), qsizetype(code.size())))
                : std::nullopt;
        if (!money) {
            countPlannerLeftOut(rows.leftOut, d);
            return;
        }
        const QDateTime at = plannerTime(row.integer(3));
        // An entry in another currency is both kept aside and counted as left out, so leftOutRows
        // includes the entries that notConverted adds up.
        if (code != counted) {
            rows.otherEntries.push_back({d, at, sale ? *money : money->negated()});
            countPlannerLeftOut(rows.leftOut, d);
            return;
        }
        rows.entries.push_back({d, at, sale ? *money : money->negated()});
    });
    readStartedInto(rows, domain);
    return rows;
}

void ExpansionPlannerService::readStartedInto(PlannerRows& rows,
                                              const std::optional<FinanceDomain>& domain) const {
    // These two conditions are what allow later code to read startedAt and domainHint of a started
    // scenario without checking them.
    QString where = QStringLiteral("\"started_at\" IS NOT NULL AND \"domain_hint\" IS NOT NULL");
    SqlValues scenarioBinds;
    if (domain) {
        where += QStringLiteral(" AND \"domain_hint\" = ?");
        scenarioBinds.push_back(enumName(*domain));
    }
    // Oldest start first: newestStarted walks this from the back, and ledgerOf pays investments
    // off in this order.
    for (ExpansionScenario& s : m_db.expansionScenarios().select(
             where, scenarioBinds, QStringLiteral("\"started_at\" ASC, \"created_at\" ASC, \"rowid\" ASC"))) {
        if (s.currencyCode != m_currency) {
            countPlannerLeftOut(rows.leftOut, *s.domainHint);
            continue;
        }
        rows.started.push_back(std::move(s));
    }
}

// Each entry of the domain adds one point holding the net after it. Amounts of -100, +60 and +70
// give -100, -40 and 30, so the crossing falls on the third entry's date.
DomainBreakeven ExpansionPlannerService::breakevenOf(FinanceDomain domain, const PlannerRows& rows) {
    DomainBreakeven out;
    out.domain = domain;
    out.netToDate = Money(rows.currencyCode);
    for (const PlannerEntry& e : rows.entries) {
        if (e.domain != domain)
            continue;
        out.netToDate = plannerSum(out.netToDate, e.signedAmount);
        out.points.push_back({e.at, out.netToDate});
    }
    out.crossedAt = breakevenCrossingOf(out.points);
    out.leftOutRows = rows.leftOutFor(domain);
    for (const PlannerEntry& e : rows.otherEntries)
        if (e.domain == domain)
            out.notConverted.add(e.signedAmount);
    return out;
}

std::optional<ExpansionScenario> ExpansionPlannerService::newestStarted(FinanceDomain domain,
                                                                        const PlannerRows& rows) {
    // `started` runs oldest first; at equal starts the later created wins.
    for (auto it = rows.started.rbegin(); it != rows.started.rend(); ++it)
        if (it->domainHint == domain)
            return *it;
    return std::nullopt;
}

// Redraws the domain's line from the investment's start, less its cost and plus the savings
// credited up to each point. The plain figures in `base` are passed on unchanged, and without a
// started scenario both crossings are the same.
DomainBreakevenWithSavings
ExpansionPlannerService::withSavings(DomainBreakeven base, const std::optional<ExpansionScenario>& started,
                                     const QDateTime& now, const QTimeZone& zone) {
    DomainBreakevenWithSavings out;
    if (!started) {
        out.crossedAtWithSavings = base.crossedAt;
        out.breakeven = std::move(base);
        return out;
    }
    const QDateTime start = *started->startedAt;
    const Money cost = plannerStored(started->oneTimeCost, base.netToDate.currencyCode());
    // The cost counts from the start on: the series begins at the start, carrying the net so far,
    // so the domain cannot pay for the investment before it was made.
    std::vector<CumulativePoint> series;
    Money before(base.netToDate.currencyCode());
    std::size_t i = 0;
    // Stops at the first point not before the start. An entry at the very moment of the start
    // therefore comes after the opening point, not inside its net.
    for (; i < base.points.size() && base.points[i].date < start; ++i)
        before = base.points[i].cumulative;
    series.reserve(base.points.size() - i + 2);
    // With 200 earned before the start and a cost of 500, the line opens at -300. No savings are
    // credited at this point.
    series.push_back({start, plannerDifference(before, cost)});
    PlannerLocalSeconds local(zone);
    // Savings count from the last revision if there is one. Points before it get zero days, and so
    // only the amount accrued before the revision.
    const std::int64_t countedFrom = local.of(savingsCountedFrom(*started));
    const auto creditAt = [&](const QDateTime& at) {
        return savingsCreditForDays(*started, plannerDaysBetween(countedFrom, local.of(at)));
    };
    for (; i < base.points.size(); ++i)
        series.push_back(
            {base.points[i].date,
             plannerDifference(plannerSum(base.points[i].cumulative, creditAt(base.points[i].date)), cost)});
    // Savings grow between entries too, so a closing point at `now` is added when it is later than
    // everything else. Without it, a line that savings alone lifted above zero after the last
    // entry would show no crossing.
    const QDateTime last = base.points.empty() ? start : std::max(start, base.points.back().date);
    if (now > last)
        series.push_back({now, plannerDifference(plannerSum(base.netToDate, creditAt(now)), cost)});
    out.crossedAtWithSavings = breakevenCrossingOf(series);
    out.breakeven = std::move(base);
    return out;
}

// Replays the domain's entries up to `asOf` against its investments. Income pays the oldest open
// investment first, costs raise what is left on it, and each step adds a point with the total
// still owed as a negative amount.
DomainRecoveryLedger ExpansionPlannerService::ledgerOf(FinanceDomain domain, const PlannerRows& rows,
                                                       const QDateTime& asOf) {
    DomainRecoveryLedger ledger;
    ledger.asOf = asOf;
    ledger.currencyCode = rows.currencyCode;
    ledger.leftOutRows = rows.leftOutFor(domain);
    // These point into rows.started, so `rows` must stay unchanged while the ledger is built.
    std::vector<const ExpansionScenario*> investments;
    for (const ExpansionScenario& s : rows.started)
        if (s.domainHint == domain && *s.startedAt <= asOf)
            investments.push_back(&s);
    // Both lists run in time order: merge them, an investment first at an equal time.
    std::size_t next = 0;
    const auto openNext = [&] {
        const ExpansionScenario& s = *investments[next++];
        ledger.recoveries.push_back({s, plannerStored(s.oneTimeCost, rows.currencyCode), std::nullopt});
    };
    const auto appendPoint = [&](const QDateTime& at) {
        ledger.points.push_back({at, ledger.totalRemaining().negated()});
    };
    for (const PlannerEntry& e : rows.entries) {
        if (e.domain != domain)
            continue;
        // Entries run in time order, so nothing after this one can fall within the date.
        if (e.at > asOf)
            break;
        // The comparison includes equality so that an investment is already open when income of
        // the same moment arrives and can be paid from it.
        while (next < investments.size() && *investments[next]->startedAt <= e.at) {
            const QDateTime at = *investments[next]->startedAt;
            openNext();
            appendPoint(at);
        }
        // Income left after settling one investment flows on to the next. With 100 and 300 open,
        // an income of 150 closes the first and leaves 200 on the second. Income beyond all open
        // investments is not carried forward to later ones.
        if (!e.signedAmount.isNegative()) {
            Money income = e.signedAmount;
            for (InvestmentRecovery& r : ledger.recoveries) {
                if (income.isZero() || income.isNegative())
                    break;
                if (r.remaining.isZero() || r.remaining.isNegative())
                    continue;
                // Paying the smaller of the two keeps a payment from pushing the remaining amount
                // below zero.
                const Money paid = income.compare(r.remaining) < 0 ? income : r.remaining;
                income = plannerDifference(income, paid);
                r.remaining = plannerDifference(r.remaining, paid);
                // Settled investments are skipped from here on, so this date is set once and later
                // costs do not reopen them.
                if (r.remaining.isZero() || r.remaining.isNegative())
                    r.paidBackAt = e.at;
            }
        } else {
            // The amount is negative, so it is negated before being added. With 200 open, a cost
            // of 50 leaves 250. The break confines it to the oldest open investment, and with none
            // open the cost changes no balance.
            for (InvestmentRecovery& r : ledger.recoveries)
                if (!r.remaining.isZero() && !r.remaining.isNegative()) {
                    r.remaining = plannerSum(r.remaining, e.signedAmount.negated());
                    break;
                }
        }
        appendPoint(e.at);
    }
    // Opens the investments that started after the last entry used, so the ledger shows them with
    // their full cost still to recover.
    while (next < investments.size()) {
        const QDateTime at = *investments[next]->startedAt;
        openNext();
        appendPoint(at);
    }
    // Runs after the points are drawn, so it changes the reported balances but not the line.
    for (InvestmentRecovery& r : ledger.recoveries)
        if (r.remaining.isNegative())
            r.remaining = Money(rows.currencyCode);
    return ledger;
}

// Divides what is left on the oldest unpaid investment by the domain's recent net per month. There
// is no estimate when nothing is open, when less than a whole day has passed, or when the recent
// net is not above zero.
std::optional<double> ExpansionPlannerService::monthsRemainingOf(const DomainRecoveryLedger& ledger,
                                                                 FinanceDomain domain,
                                                                 const PlannerRows& rows,
                                                                 const QTimeZone& zone) {
    const InvestmentRecovery* active = ledger.active();
    if (!active)
        return std::nullopt;
    // The window: the last 182 calendar days, but only since the investment started.
    const QDateTime asOfLocal = ledger.asOf.toTimeZone(zone);
    // Built from a local date and clock time rather than by subtracting seconds, so the window
    // stays 182 calendar days across a clock change.
    const QDateTime windowFloor(asOfLocal.date().addDays(-kPlannerRateWindowDays), asOfLocal.time(), zone);
    const QDateTime windowStart = std::max(*active->scenario.startedAt, windowFloor);
    const int days = wholeCalendarDays(windowStart, ledger.asOf, zone);
    // Also keeps the division below from having zero days in it.
    if (days <= 0)
        return std::nullopt;
    Money net(rows.currencyCode);
    for (const PlannerEntry& e : rows.entries)
        if (e.domain == domain && e.at >= windowStart && e.at <= ledger.asOf)
            net = plannerSum(net, e.signedAmount);
    if (!(net.minorUnits() > 0))
        return std::nullopt;
    // A net of 59800 minor units over 182 days, or about 5.98 months, is roughly 10000 a month.
    // With 25000 remaining, the answer is about 2.5 months.
    const double monthly = double(net.minorUnits()) / (double(days) / kPlannerDaysPerMonth);
    return double(active->remaining.minorUnits()) / monthly;
}

DomainBreakeven
ExpansionPlannerService::cumulativeNetForDomain(FinanceDomain domain,
                                                const std::optional<QString>& propertyId) const {
    return breakevenOf(domain, readRows(propertyId, domain));
}

std::optional<ExpansionScenario>
ExpansionPlannerService::startedScenarioForDomain(FinanceDomain domain) const {
    // Only the scenarios are read. The currency has to be in place first, as every PlannerRows
    // carries the one its figures are in.
    PlannerRows rows;
    rows.currencyCode = m_currency;
    readStartedInto(rows, domain);
    return newestStarted(domain, rows);
}

DomainBreakevenWithSavings
ExpansionPlannerService::breakevenWithSavings(FinanceDomain domain,
                                              const std::optional<QString>& propertyId) const {
    const PlannerRows rows = readRows(propertyId, domain);
    return withSavings(breakevenOf(domain, rows), newestStarted(domain, rows), Clock::now(), m_zone);
}

std::vector<DomainBreakevenWithSavings>
ExpansionPlannerService::allDomainBreakevens(const std::optional<QString>& propertyId) const {
    // One read without a domain filter serves all domains, instead of one query for each.
    PlannerRows rows = readRows(propertyId);
    // The domains in the order met among the entries, then those of started scenarios.
    std::vector<FinanceDomain> domains;
    const auto meet = [&](FinanceDomain d) {
        if (std::find(domains.begin(), domains.end(), d) == domains.end())
            domains.push_back(d);
    };
    for (const PlannerEntry& e : rows.entries)
        meet(e.domain);
    for (const ExpansionScenario& s : rows.started)
        meet(*s.domainHint);
    // One pass groups the entries per domain, so each domain walks its own rows only.
    std::vector<PlannerRows> perDomain(domains.size());
    for (std::size_t i = 0; i < domains.size(); ++i) {
        perDomain[i].currencyCode = rows.currencyCode;
        // The whole list of counts is copied to each domain, and breakevenOf picks out its own
        // through leftOutFor.
        perDomain[i].leftOut = rows.leftOut;
        for (const ExpansionScenario& s : rows.started)
            if (s.domainHint == domains[i])
                perDomain[i].started.push_back(s);
    }
    // Each entry's domain was collected above, so the lookup finds a slot. Entries are moved in
    // their existing order, which keeps each group in time order, and rows.entries must not be
    // used after this.
    for (PlannerEntry& e : rows.entries) {
        const auto at = std::find(domains.begin(), domains.end(), e.domain) - domains.begin();
        perDomain[static_cast<std::size_t>(at)].entries.push_back(std::move(e));
    }
    for (const PlannerEntry& e : rows.otherEntries) {
        const auto at = std::find(domains.begin(), domains.end(), e.domain) - domains.begin();
        // A domain met only through entries in other currencies has no slot. The search then ends
        // at the list's size, and the entry is passed over.
        if (std::size_t(at) < domains.size())
            perDomain[static_cast<std::size_t>(at)].otherEntries.push_back(e);
    }
    // Read once so that all domains are credited with savings up to the same instant.
    const QDateTime now = Clock::now();
    std::vector<DomainBreakevenWithSavings> out;
    out.reserve(domains.size());
    for (std::size_t i = 0; i < domains.size(); ++i)
        out.push_back(withSavings(breakevenOf(domains[i], perDomain[i]),
                                  newestStarted(domains[i], perDomain[i]), now, m_zone));
    return out;
}

DomainRecoveryLedger
ExpansionPlannerService::domainRecoveryLedger(FinanceDomain domain, const std::optional<QString>& propertyId,
                                              const std::optional<QDateTime>& asOf) const {
    return ledgerOf(domain, readRows(propertyId, domain), asOf.value_or(Clock::now()));
}

std::optional<double>
ExpansionPlannerService::monthsRemainingForActive(FinanceDomain domain,
                                                  const std::optional<QString>& propertyId) const {
    const PlannerRows rows = readRows(propertyId, domain);
    // The ledger and the monthly rate use the same rows, so the balance and the pace cannot come
    // from different states of the database.
    return monthsRemainingOf(ledgerOf(domain, rows, Clock::now()), domain, rows, m_zone);
}

} // namespace vd
