/*
 * Shows one year's review as a column of cards, filled from a single read that answers twice:
 * first the domains and the weather, then the whole year. listen() subscribes to both answers;
 * showFirstPage() may put early cards up, and show() adds the remaining ones or starts over.
 * addSections() builds cards directly until the view is full and queues the rest on m_later, so
 * m_built, m_above and m_deferring carry over between its calls. startSections() resets those and
 * drops the queue before the old cards go.
 */
#include "features/reports/season_in_review_screen.h"

#include "data/helpers/friendly_error.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/units.h"
#include "data/services/reports/public/report_texts.h"
#include "data/services/reports/public/reports_api.h"
#include "features/home/home_tab_pages.h"
#include "features/reports/after_first_paint.h"
#include "features/reports/season_review_views.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/answered.h"
#include "shared/charts/report_hues.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/report_frame.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/wrapped_label.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

namespace vd {

// Both page providers watch this one for the same year, so one call of seasonReview() serves them
// with its two futures.
const Family<Provider<ReportsApi::SeasonReviewAnswers>, int> seasonReviewAnswersProvider(
    QStringLiteral("seasonReviewAnswersProvider"),
    [](Ref& ref, const int& year) { return ref.watch(faceProvider<ReportsApi>())->seasonReview(year); },
    Lifetime::autoDispose);

namespace {

const Family<FutureProvider<SeasonInReviewData>, int> seasonReviewFirstPageProvider(
    QStringLiteral("seasonReviewFirstPageProvider"),
    [](Ref& ref, const int& year) -> QFuture<SeasonInReviewData> {
        return valueOrError(ref.watch(seasonReviewAnswersProvider(year)).firstPage);
    },
    Lifetime::autoDispose);

// The first page's sections: the domains and the weather.
constexpr std::size_t kReviewFirstPageSections = 5;

} // namespace

const Family<FutureProvider<SeasonInReviewData>, int> seasonInReviewProvider(
    QStringLiteral("seasonInReviewProvider"),
    [](Ref& ref, const int& year) -> QFuture<SeasonInReviewData> {
        return valueOrError(ref.watch(seasonReviewAnswersProvider(year)).whole);
    },
    Lifetime::autoDispose);

namespace {

constexpr double kReviewLbPerKg = 2.20462;
// The review's column at its widest (makeReportStates).
constexpr int kReviewColumnWidth = 840;
constexpr double kReviewLitresPerGallon = 3.78541;

const AppLocalizations& reviewTexts(const QWidget* w) {
    return AppLocalizations::ofOrTemplate(w);
}

// Kept left to right inside Arabic: a number beside its unit.
QString reviewIsolated(const QString& text) {
    // U+2066 opens a left-to-right isolate and U+2069 closes it; texts() strips both again.
    return QChar(0x2066) + text + QChar(0x2069);
}

// Formats in the app's language rather than the system's: 12345 becomes 12,345 in English.
QString reviewCount(int n, const AppLocalizations& t) {
    return QLocale(t.localeName()).toString(n);
}

QString reviewOneDecimal(double value) {
    return QString::number(value, 'f', 1);
}

// A wrapping line: one that shapes its text once however often the layout asks its height.
QLabel* reviewWrapped(const QString& text, TypeRole role, const QColor& color, QWidget* parent) {
    return typeLabel(new WrappedLabel(parent), text, role, color);
}

QLabel* reviewMuted(const QString& text, QWidget* parent) {
    return reviewWrapped(text, TypeRole::bodySmall, activeColorScheme().onSurfaceVariant, parent);
}

// Takes over pills made without a parent: each is reparented to the row, which then deletes it
// with itself. Callers therefore hand over the list and keep no ownership.
QWidget* reviewPills(QWidget* parent, const std::vector<SeasonStatPill*>& pills) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("seasonPills"));
    auto* flow = new FlowLayout(row, spacing::s, spacing::s);
    flow->setContentsMargins(0, 0, 0, 0);
    for (SeasonStatPill* pill : pills) {
        pill->setParent(row);
        flow->addWidget(pill);
    }
    return row;
}

// The months come as one translated string separated by spaces, so a translation must not have a
// space inside a month name. `month` counts from 1: 3 reads index 2. An index outside the list
// gives an empty string.
QString reviewMonthShort(int month, const AppLocalizations& t) {
    return t.seasonReviewMonthsShort().split(u' ', Qt::SkipEmptyParts).value(month - 1);
}

// The amount is stored in pounds and converted only for display: 22.0462 lb shows as 10.0 with the
// kg unit, or as 22.0 with the lb unit.
QString reviewHoney(double lb, Units units, const AppLocalizations& t) {
    const bool metric = units == Units::metric;
    return reviewIsolated(t.seasonReviewAmount(reviewOneDecimal(metric ? lb / kReviewLbPerKg : lb),
                                               metric ? t.seasonReviewUnitKg() : t.seasonReviewUnitLb()));
}

QString reviewKindLabel(LivestockKind kind, const AppLocalizations& t) {
    switch (kind) {
    case LivestockKind::goat:
        return t.seasonReviewKindGoat();
    case LivestockKind::sheep:
        return t.seasonReviewKindSheep();
    case LivestockKind::pig:
        return t.seasonReviewKindPig();
    case LivestockKind::cow:
        return t.seasonReviewKindCow();
    case LivestockKind::rabbit:
        return t.seasonReviewKindRabbit();
    case LivestockKind::other:
        break;
    }
    return t.seasonReviewKindOther();
}

// `opens` stays empty for a card that leads nowhere, as with weather, journal and the counts.
struct ReviewCardSpec {
    const char* icon;
    QString title;
    std::optional<ShellPage> opens{};
};

} // namespace

// `year` falls back to the current year at the property, and a null `container` to the current
// one. If that is null as well, listen() leaves the page in its loading state.
SeasonInReviewScreen::SeasonInReviewScreen(std::optional<int> year, ProviderContainer* container,
                                           QWidget* parent)
    : Page(reviewTexts(parent).seasonReviewTitle(), parent)
    , m_container(container ? container : ProviderContainer::current())
    , m_year(year.value_or(propertyNow().date().year()))
    , m_later(new AfterFirstPaint(this)) {
    setObjectName(QStringLiteral("seasonInReviewScreen"));
    const int currentYear = propertyNow().date().year();
    m_stepper = new ReportYearStepper(m_year, currentYear, this);
    connect(m_stepper, &ReportYearStepper::yearChanged, this, [this](int y) { setShownYear(y); });
    addAction(m_stepper);
    m_pdf = new ReportPdfAction(this);
    addAction(m_pdf);

    // Sets m_column, into which startSections() later inserts the cards at index 0, above the
    // stretch added next.
    m_states = makeReportStates(this, m_column, QMargins(spacing::l, spacing::m, spacing::l, spacing::xl),
                                spacing::m);
    m_column->addStretch(1);
    setBody(m_states);
    listen();
}

SeasonInReviewScreen::~SeasonInReviewScreen() = default;

void SeasonInReviewScreen::setShownYear(int year) {
    if (year == m_year)
        return;
    // Set before the stepper is told, so that a yearChanged sent back for the same year ends at
    // the check above.
    m_year = year;
    m_stepper->setYear(year);
    listen();
}

void SeasonInReviewScreen::listen() {
    // The old subscriptions go first, so no answer for the previous year can reach the flags once
    // they are cleared.
    m_firstSub.reset();
    m_sub.reset();
    // m_firstBuilt: the early cards were begun; m_firstShown: they are on display; m_firstPainted:
    // the queue behind them has run; m_wholeIn: the whole answer, or its failure, has come.
    m_firstBuilt = m_firstShown = m_firstPainted = m_wholeIn = false;
    setTitle(reviewTexts(this).seasonReviewTitle());
    m_stepper->hide();
    m_pdf->setWriter({}, {});
    m_states->showLoading();
    if (!m_container)
        return;
    // Both answers of the one read are listened to from the start.
    m_firstSub = m_container->listen(
        seasonReviewFirstPageProvider(m_year),
        [this](const AsyncValue<SeasonInReviewData>& v) { showFirstPage(v); }, true);
    m_sub = m_container->listen(
        seasonInReviewProvider(m_year), [this](const AsyncValue<SeasonInReviewData>& v) { show(v); }, true);
}

void SeasonInReviewScreen::showFirstPage(const AsyncValue<SeasonInReviewData>& value) {
    // A failure is the whole answer's to say; once that is in, a first page is no news.
    if (m_wholeIn || m_firstBuilt || value.isLoading() || !value.hasValue())
        return;
    const SeasonInReviewData& data = value.value();
    // The weather alone never fills the page: the whole answer follows at once.
    if (!data.garden && !data.bees && !data.flock && !data.livestock)
        return;
    startSections();
    m_firstBuilt = true;
    // The data is copied to shared ownership because queued cards are built after this call has
    // returned, when `value` may be gone.
    if (!addSections(std::make_shared<const SeasonInReviewData>(data), kReviewFirstPageSections))
        return; // kept out of sight until the rest fills the page
    m_firstShown = true;
    showYear(data);
    m_states->showContent();
    // Queued behind the cards that addSections() deferred, so by the time the flag is set those
    // are built as well.
    m_later->add([this] { m_firstPainted = true; });
    m_later->watch(m_sections);
    // The PDF is of the whole year: asked before that is in, it reads the year for itself (a
    // future takes one continuation, and the whole answer's is the provider's).
    if (std::shared_ptr<const ReportsApi> reports = m_container->read(faceProvider<ReportsApi>())) {
        const QString language = reviewTexts(this).localeName();
        m_pdf->setWriter(
            [reports, year = data.year, language] {
                return reports->seasonReview(year)
                    .whole
                    .then([reports, language](Result<SeasonInReviewData> answer) {
                        // A failed read is passed on as the result of the PDF, wrapped in a ready
                        // future so that both branches return the same type; unwrap() then
                        // flattens the nested future.
                        if (!answer.ok())
                            return QtFuture::makeReadyFuture(Result<QString>(answer.failure()));
                        return reports->writeSeasonReviewPdf(std::move(answer).value(), language);
                    })
                    .unwrap();
            },
            seasonReviewPdfSubject(data.year, reviewTexts(this)));
    }
}

void SeasonInReviewScreen::show(const AsyncValue<SeasonInReviewData>& value) {
    // An error counts once nothing is loading any more. Setting m_wholeIn keeps a late first page
    // out and makes the next good answer rebuild the cards.
    if (value.hasError() && !value.isLoading()) {
        m_wholeIn = true;
        setTitle(reviewTexts(this).seasonReviewTitle());
        m_stepper->hide();
        m_pdf->setWriter({}, {});
        m_states->showError(friendlyError(value.errorPtr()));
        return;
    }
    if (!value.hasValue())
        return;
    const SeasonInReviewData& data = value.value();
    // The first page's cards stay: they came of the same read. Another answer starts anew.
    if (!m_firstBuilt || m_wholeIn) {
        // m_firstShown must fall too, or the new cards would be added without showContent(),
        // leaving an earlier error on screen.
        m_firstBuilt = m_firstShown = m_firstPainted = false;
        startSections();
    }
    m_wholeIn = true;
    // The limit is cut to the number of sections, and counting goes on from m_built: after a first
    // page of 5 the journal and the counts are left, otherwise all 7 are handled here.
    addSections(std::make_shared<const SeasonInReviewData>(data), std::numeric_limits<std::size_t>::max());
    if (m_deferring) {
        // The bottom gap has to take its turn in the queue, or it would end up above the cards
        // still waiting there.
        m_later->add([column = m_sectionsColumn] { column->addSpacing(32); });
        m_later->watch(m_sections);
    } else {
        m_sectionsColumn->addSpacing(32);
    }
    if (!m_firstShown) {
        showYear(data);
        m_states->showContent();
    } else if (m_firstPainted) {
        // The first paint is over, so nothing is gained by waiting: the cards just queued are
        // built now. Before that paint they stay queued.
        m_later->finish();
    }
    const auto& t = reviewTexts(this);
    if (m_container)
        if (std::shared_ptr<const ReportsApi> reports = m_container->read(faceProvider<ReportsApi>())) {
            const QString language = t.localeName();
            // Replaces the early writer, if there was one: this one holds the data shown, so the
            // PDF needs no second read of the year.
            m_pdf->setWriter(
                [reports, data, language] { return reports->writeSeasonReviewPdf(data, language); },
                seasonReviewPdfSubject(data.year, t));
        }
}

void SeasonInReviewScreen::showYear(const SeasonInReviewData& data) {
    setTitle(reviewTexts(this).seasonReviewYearTitle(QString::number(data.year)));
    // Asked again whenever a year is put up, since the calendar year may have turned while the
    // page was open.
    m_stepper->setCurrentYear(propertyNow().date().year());
    m_stepper->show();
}

void SeasonInReviewScreen::startSections() {
    // Must come before the delete: queued cards hold plain pointers to the old widget and its
    // layout.
    m_later->clear();
    delete m_sections;
    m_sections = new QWidget(m_column->parentWidget());
    m_sectionsColumn = new QVBoxLayout(m_sections);
    m_sectionsColumn->setContentsMargins(0, 0, 0, 0);
    m_sectionsColumn->setSpacing(spacing::m);
    m_column->insertWidget(0, m_sections);
    m_built = 0;
    // Starts at the column's top margin, so that m_above measures from the top of the view.
    m_above = spacing::m;
    m_deferring = false;
}

// Handles the sections from m_built up to `end` and tells whether the cards fill the view. The
// full list is made again on each call, so a section's position must stay the same between calls,
// and the first kReviewFirstPageSections of them may use only what the first answer holds.
bool SeasonInReviewScreen::addSections(const std::shared_ptr<const SeasonInReviewData>& kept,
                                       std::size_t end) {
    QVBoxLayout* column = m_sectionsColumn;
    QWidget* sectionsWidget = m_sections;
    // Copies the two pointers instead of reading the members, and is itself copied into each
    // section, since a deferred section runs after this function has returned.
    const auto addCard = [this, column, sectionsWidget](const ReviewCardSpec& spec) {
        // A card is tappable only if its page is mounted; the page itself is made at the tap, and
        // a null one opens nothing.
        const bool opens = spec.opens && HomeTabPages::hasPage(*spec.opens);
        auto* card = new SeasonDomainCard(QString::fromLatin1(spec.icon), spec.title, opens, sectionsWidget);
        if (opens) {
            const ShellPage page = *spec.opens;
            connect(card, &SeasonDomainCard::tapped, this, [this, page] {
                if (Page* opened = HomeTabPages::createPage(page))
                    HomeTabPages::pushFrom(this, opened);
            });
        }
        column->addWidget(card);
        return card;
    };

    // The cards in their order: garden, bees, flock, livestock, weather, journal, the counts.
    std::vector<std::function<void(const SeasonInReviewData&)>> sections;
    // Like the next three, this section adds no card at all when its domain has no data.
    sections.push_back([this, addCard](const SeasonInReviewData& data) {
        const auto& t = reviewTexts(this);
        const auto& s = activeColorScheme();
        if (const auto& g = data.garden) {
            auto* card = addCard({"eco", t.seasonReviewGarden(), ShellPage::cropIntelligenceReport});
            std::vector<SeasonStatPill*> pills{
                new SeasonStatPill(t.seasonReviewStarted(), reviewCount(g->started, t), s.primary),
                new SeasonStatPill(t.seasonReviewActive(), reviewCount(g->active, t), s.secondary)};
            if (g->lost > 0)
                pills.push_back(new SeasonStatPill(t.seasonReviewLost(), reviewCount(g->lost, t), s.error));
            card->body()->addWidget(reviewPills(card, pills));
            if (g->carriedOver > 0)
                card->body()->addWidget(reviewMuted(t.seasonReviewCarriedOver(g->carriedOver), card));
            if (!g->topPerformers.isEmpty())
                card->body()->addWidget(reviewMuted(
                    t.seasonReviewTopPerformers(g->topPerformers.join(QStringLiteral(", "))), card));
            if (g->mostCommonPressure)
                card->body()->addWidget(reviewMuted(
                    t.seasonReviewMostCommonPressure(seasonPressureLabel(g->mostCommonPressure, t)), card));
            if (!g->spans.empty()) {
                auto* arc = new SeasonArcChart(g->spans, data.year, card);
                // Spans may exist while the chart has nothing to draw, which is known only after
                // it has been built; an empty one is deleted before the card's layout sees it.
                if (!arc->isEmpty())
                    card->body()->addWidget(arc);
                else
                    delete arc;
            }
        }
    });
    sections.push_back([this, addCard](const SeasonInReviewData& data) {
        const auto& t = reviewTexts(this);
        const auto& s = activeColorScheme();
        const Units units = data.units;
        if (const auto& b = data.bees) {
            auto* card = addCard({"hive", t.seasonReviewBees(), ShellPage::honeyYieldReport});
            card->body()->addWidget(reviewPills(
                card,
                {new SeasonStatPill(t.seasonReviewActiveHives(), reviewCount(b->activeHives, t), s.primary),
                 new SeasonStatPill(t.seasonReviewTotalHoney(), reviewHoney(b->totalHoneyLb, units, t),
                                    reportAmber())}));
            // Both a name and some honey are needed, so a year without a harvest names no best
            // hive.
            if (b->bestHiveName && b->totalHoneyLb > 0)
                card->body()->addWidget(reviewMuted(
                    t.seasonReviewBestHive(*b->bestHiveName, reviewHoney(b->bestHiveLb, units, t)), card));
            if (b->topVarietal && b->topVarietalLb > 0)
                card->body()->addWidget(reviewMuted(
                    t.seasonReviewTopVarietal(*b->topVarietal, reviewHoney(b->topVarietalLb, units, t)),
                    card));
            if (b->hiveTreatments > 0)
                card->body()->addWidget(reviewMuted(t.seasonReviewTreatmentEvents(b->hiveTreatments), card));
        }
    });
    sections.push_back([this, addCard](const SeasonInReviewData& data) {
        const auto& t = reviewTexts(this);
        const auto& s = activeColorScheme();
        if (const auto& f = data.flock) {
            auto* card = addCard({"egg", t.seasonReviewFlock(), ShellPage::eggProductionReport});
            card->body()->addWidget(reviewPills(
                card, {new SeasonStatPill(t.seasonReviewTotalEggs(), reviewCount(f->totalEggs, t), s.primary),
                       new SeasonStatPill(t.seasonReviewAvgPerDayOver(f->eggDays),
                                          reviewOneDecimal(f->eggsPerDay), s.secondary)}));
            if (f->bestMonth)
                card->body()->addWidget(
                    reviewMuted(t.seasonReviewBestMonth(reviewMonthShort(*f->bestMonth, t)), card));
            if (f->broodyEvents > 0)
                card->body()->addWidget(reviewMuted(t.seasonReviewBroodyEvents(f->broodyEvents), card));
        }
    });
    sections.push_back([this, addCard](const SeasonInReviewData& data) {
        const auto& t = reviewTexts(this);
        const auto& s = activeColorScheme();
        const bool metric = data.units == Units::metric;
        if (const auto& l = data.livestock) {
            auto* card = addCard({"pets", t.seasonReviewLivestock(), ShellPage::livestockProductionReport});
            QStringList kinds;
            for (const auto& [kind, count] : l->countByKind)
                kinds << reviewCount(count, t) + u' ' + reviewKindLabel(kind, t);
            auto* line =
                reviewWrapped(kinds.join(QStringLiteral(" · ")), TypeRole::bodyMedium, s.onSurface, card);
            card->body()->addWidget(line);
            std::vector<SeasonStatPill*> pills;
            // Milk is stored in gallons: 10 shows as 37.9 with the litre unit under metric, or as
            // 10.0 with the gallon unit.
            if (l->milkGallons > 0)
                pills.push_back(new SeasonStatPill(
                    t.seasonReviewMilk(),
                    reviewIsolated(metric ? t.seasonReviewAmount(
                                                reviewOneDecimal(l->milkGallons * kReviewLitresPerGallon),
                                                t.seasonReviewUnitL())
                                          : t.seasonReviewAmount(reviewOneDecimal(l->milkGallons),
                                                                 t.seasonReviewUnitGal())),
                    s.secondary));
            // When the scheme has no valid tertiary colour, the secondary one stands in for this
            // pill.
            if (l->offspringBorn > 0)
                pills.push_back(new SeasonStatPill(t.seasonReviewOffspringBorn(),
                                                   reviewCount(l->offspringBorn, t),
                                                   s.tertiary.isValid() ? s.tertiary : s.secondary));
            if (!pills.empty())
                card->body()->addWidget(reviewPills(card, pills));
        }
    });
    sections.push_back([this, addCard](const SeasonInReviewData& data) {
        const auto& t = reviewTexts(this);
        const auto& s = activeColorScheme();
        const Units units = data.units;
        {
            // This card is added whether or not there are readings, unlike the domain cards; an
            // empty record gets a line saying so.
            const WeatherHighlights& w = data.weather;
            auto* card = addCard({"sunny", t.seasonReviewWeather()});
            // The date follows the value only when the reading has one, and is shown in the
            // property's time, so a reading near midnight falls on the local day.
            const auto reading = [&](double f, const std::optional<QDateTime>& at) {
                const QString value = reviewIsolated(formatTempF(f, units));
                return at ? t.seasonReviewWithDate(value,
                                                   DateFormats::formatIn(t.localeName(), asPropertyTime(*at),
                                                                         DateFormats::Skeleton::MMMd))
                          : value;
            };
            if (w.hottestF)
                card->body()->addWidget(
                    reviewMuted(t.seasonReviewHottest(reading(*w.hottestF, w.hottestAt)), card));
            if (w.coldestF)
                card->body()->addWidget(
                    reviewMuted(t.seasonReviewColdest(reading(*w.coldestF, w.coldestAt)), card));
            if (w.wettestMonth)
                card->body()->addWidget(
                    reviewMuted(t.seasonReviewWettest(t.seasonReviewWithDate(
                                    reviewMonthShort(*w.wettestMonth, t),
                                    reviewIsolated(formatPrecipIn(w.wettestMonthRainIn, units, 1)))),
                                card));
            if (w.growingSeasonDays)
                card->body()->addWidget(
                    reviewMuted(t.seasonReviewGrowingSeason(reviewCount(*w.growingSeasonDays, t)), card));
            if (w.isEmpty())
                card->body()->addWidget(
                    typeLabel(t.seasonReviewNoWeather(), TypeRole::bodySmall, s.outline, card));
        }
    });
    sections.push_back([this, addCard](const SeasonInReviewData& data) {
        const auto& t = reviewTexts(this);
        const auto& s = activeColorScheme();
        // A year without entries gets no journal card. The label and the excerpt are each
        // optional, while the heatmap is there whenever the card is.
        if (data.journal.totalEntries > 0) {
            const JournalSummary& j = data.journal;
            auto* card = addCard({"menu_book", t.seasonReviewJournal()});
            if (j.mostNotedLabel)
                card->body()->addWidget(reviewMuted(
                    t.seasonReviewMostNoted(*j.mostNotedLabel, reviewCount(j.mostNotedCount, t)), card));
            if (j.excerpt) {
                auto* box = new QFrame(card);
                box->setObjectName(QStringLiteral("seasonExcerpt"));
                setSurfaceRole(box, SurfaceRole::containerHighest, 6);
                auto* inner = new QVBoxLayout(box);
                inner->setContentsMargins(spacing::s, spacing::s, spacing::s, spacing::s);
                auto* quote =
                    typeLabel(t.seasonReviewQuoted(*j.excerpt), TypeRole::bodySmall, s.onSurface, box);
                quote->setWordWrap(true);
                QFont italic = quote->font();
                italic.setItalic(true);
                quote->setFont(italic);
                inner->addWidget(quote);
                card->body()->addWidget(box);
            }
            card->body()->addWidget(new ActivityHeatmap(j.entriesByDay, data.year, card));
        }
    });
    sections.push_back([this, addCard](const SeasonInReviewData& data) {
        const auto& t = reviewTexts(this);
        const auto& s = activeColorScheme();
        {
            // Added without a condition, with zeros if need be, so a year without records still
            // ends on this card.
            const AtAGlance& a = data.atAGlance;
            auto* card = addCard({"bar_chart", t.seasonReviewAtAGlance()});
            auto* row = new QWidget(card);
            auto* flow = new FlowLayout(row, spacing::xl, spacing::s);
            flow->setContentsMargins(0, 0, 0, 0);
            // The three tuples must have the same type for the braced list to be looped over, so a
            // further count needs the same field types.
            for (const auto& [icon, label, value] :
                 {std::tuple{"menu_book", t.seasonReviewJournalEntries(), a.journalEntries},
                  std::tuple{"medical_services", t.seasonReviewTreatments(), a.treatmentsApplied},
                  std::tuple{"task_alt", t.seasonReviewTasksDone(), a.tasksCompleted}}) {
                auto* cell = new QWidget(row);
                auto* v = new QVBoxLayout(cell);
                v->setContentsMargins(0, 0, 0, 0);
                v->setSpacing(2);
                v->addWidget(Icons::label(QString::fromLatin1(icon), 20, s.secondary, cell), 0,
                             Qt::AlignHCenter);
                v->addWidget(typeLabel(reviewCount(value, t), TypeRole::titleMedium, s.onSurface, cell, true),
                             0, Qt::AlignHCenter);
                v->addWidget(typeLabel(label, TypeRole::labelSmall, s.outline, cell, true), 0,
                             Qt::AlignHCenter);
                flow->addWidget(cell);
            }
            card->body()->addWidget(row);
        }
    });

    // Once the cards built fill the page's view (the state view's size: its scroll area is not
    // laid out before the first answer), the rest are built after the first paint, in order.
    const int viewHeight = m_states->isVisible() ? m_states->height() : 0;
    // The width a card will get: at 1000 wide the column stays at 840, less the margin on both
    // sides. A state view that is not visible counts as 0 high; filled() is then false, so cards
    // are built directly instead of waiting for a paint.
    const int width = std::min(m_states->width(), kReviewColumnWidth) - 2 * spacing::l;
    const auto filled = [&] { return viewHeight > 0 && width > 0 && m_above >= viewHeight; };
    for (; m_built < std::min(end, sections.size()); ++m_built) {
        // Once one card is deferred the later ones are too, since building one directly would put
        // it above those waiting. With a view 700 high and m_above at 400, the next card is built;
        // if that brings it to 720, the one after is queued.
        if (m_deferring || filled()) {
            m_deferring = true;
            // Holds its own copies of the section and the shared pointer, as `sections` ends with
            // this call. m_built still goes up, so a later call does not add the section twice.
            m_later->add([section = sections[m_built], kept] { section(*kept); });
            continue;
        }
        const int before = column->count();
        sections[m_built](*kept);
        // A section that added no card leaves both the count and m_above unchanged. Heights are
        // asked for at the width worked out above because the new cards have not been laid out
        // yet.
        for (int i = before; i < column->count(); ++i)
            if (QWidget* w = column->itemAt(i)->widget())
                m_above +=
                    (w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height()) + spacing::m;
    }
    return filled();
}

QString SeasonInReviewScreen::state() const {
    return m_states->state();
}

QString SeasonInReviewScreen::errorText() const {
    return m_states->errorText();
}

// Runs the queue first, so the list is complete even before the first paint. Only direct children
// count, which is why addCard makes the cards with the section widget as parent.
QList<SeasonDomainCard*> SeasonInReviewScreen::cards() const {
    m_later->finish();
    QList<SeasonDomainCard*> out;
    if (m_sections)
        out = m_sections->findChildren<SeasonDomainCard*>(QString(), Qt::FindDirectChildrenOnly);
    return out;
}

SeasonDomainCard* SeasonInReviewScreen::card(const QString& title) const {
    for (SeasonDomainCard* c : cards())
        if (c->title() == title)
            return c;
    return nullptr;
}

QStringList SeasonInReviewScreen::texts(const QString& title) const {
    QStringList out;
    SeasonDomainCard* c = card(title);
    if (!c)
        return out;
    for (QWidget* w : c->findChildren<QWidget*>()) {
        QString text;
        if (auto* pill = qobject_cast<SeasonStatPill*>(w))
            text = pill->value() + u' ' + pill->label();
        else if (auto* label = qobject_cast<QLabel*>(w);
                 label && label->objectName() != QStringLiteral("seasonDomainTitle"))
            text = label->text();
        // Drops the marks reviewIsolated() added, so the result compares equal to plain text.
        text.remove(QChar(0x2066)).remove(QChar(0x2069));
        if (!text.isEmpty() && !w->isHidden())
            out << text;
    }
    return out;
}

} // namespace vd
