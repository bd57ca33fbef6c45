#include "features/insights/biodiversity_detail_screen.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/insights/public/insights_api.h"
#include "features/insights/biodiversity_card.h"
#include "features/insights/insights_frame.h"
#include "features/insights/status_cards.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/answered.h"
#include "shared/dashboard_card.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/biodiversity_provider.h"
#include "shared/providers/face_provider.h"
#include "shared/rounded_box.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vd {

namespace {

const AppLocalizations& detailTexts(const QWidget* w) {
    return AppLocalizations::ofOrTemplate(w);
}

QLabel* detailHeading(const QString& text, const QColor& colour, QWidget* parent) {
    auto* l = typeLabel(text, TypeRole::labelMedium, colour, parent, true);
    spaceLetters(l, 1.0);
    return l;
}

QString bucketLabel(const AppLocalizations& t, TrophicBucket b) {
    switch (b) {
    case TrophicBucket::plants:
        return t.biodiversityGroupPlants();
    case TrophicBucket::invertebrates:
        return t.biodiversityGroupInvertebrates();
    case TrophicBucket::birds:
        return t.biodiversityGroupBirds();
    case TrophicBucket::fungiOther:
        return t.biodiversityGroupFungi();
    case TrophicBucket::vertebrates:
        break;
    }
    return t.biodiversityGroupVertebrates();
}

QString bucketIcon(TrophicBucket b) {
    switch (b) {
    case TrophicBucket::plants:
        return QStringLiteral("local_florist");
    case TrophicBucket::invertebrates:
        return QStringLiteral("bug_report");
    case TrophicBucket::birds:
        return QStringLiteral("flutter_dash");
    case TrophicBucket::fungiOther:
        return QStringLiteral("eco");
    case TrophicBucket::vertebrates:
        break;
    }
    return QStringLiteral("pets");
}

QString taxonIcon(const std::optional<QString>& taxon) {
    const QString t = taxon.value_or(QString());
    if (t == QLatin1String("Plantae"))
        return QStringLiteral("local_florist");
    if (t == QLatin1String("Insecta") || t == QLatin1String("Arachnida"))
        return QStringLiteral("bug_report");
    if (t == QLatin1String("Aves"))
        return QStringLiteral("flutter_dash");
    if (t == QLatin1String("Fungi"))
        return QStringLiteral("eco");
    if (t == QLatin1String("Mammalia"))
        return QStringLiteral("pets");
    if (t == QLatin1String("Reptilia") || t == QLatin1String("Amphibia"))
        return QStringLiteral("water_drop");
    return QStringLiteral("grass");
}

// The last 30 days' observations, read once per build; a failed read says why.
DashboardCard* recentObservationsCard(const InsightsApi& insights, QWidget* parent) {
    const auto& t = detailTexts(parent);
    const auto& c = activeColorScheme();
    auto* card = new DashboardCard(parent);
    card->setObjectName(QStringLiteral("recentObservationsCard"));
    card->content()->addWidget(detailHeading(t.biodiversityLast30Days(), c.primary, card));
    auto* body = new QWidget(card);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(insightsThinProgress(body));
    card->content()->addWidget(body);
    whenAnswered(
        body, insights.recentObservations(),
        [body](const std::vector<InatObservation>& list) {
            clearInsightsLayout(body);
            auto* l = static_cast<QVBoxLayout*>(body->layout());
            const auto& texts = detailTexts(body);
            const auto& scheme = activeColorScheme();
            if (list.empty())
                return l->addWidget(insightsMutedText(texts.biodiversityNoRecent(), body));
            for (const InatObservation& o : list) {
                auto* row = new QWidget(body);
                row->setObjectName(QStringLiteral("observationRow"));
                auto* h = new QHBoxLayout(row);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(Icons::label(taxonIcon(o.iconicTaxon), 16, scheme.primary, row));
                h->addWidget(
                    typeLabel(o.commonName && !o.commonName->isEmpty() ? *o.commonName : o.scientificName,
                              TypeRole::bodyMedium, scheme.onSurface, row, true),
                    1);
                h->addWidget(
                    typeLabel(DateFormats::format(asPropertyTime(o.observedOn), DateFormats::Skeleton::MMMd),
                              TypeRole::bodySmall, scheme.outline, row, true));
                l->addWidget(row);
            }
        },
        [body](const Failure& failure) {
            clearInsightsLayout(body);
            body->layout()->addWidget(insightsMutedText(readFailedText(failure), body));
        });
    return card;
}

} // namespace

std::array<int, 4> benchmarkReferences(const std::vector<int>& benchmark) {
    if (benchmark.empty())
        return {0, 0, 0, 0};
    std::vector<int> sorted = benchmark;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    const double last = double(sorted.size() - 1);
    std::array<int, 4> out{};
    const double fractions[4] = {0.01, 0.1, 0.25, 0.5};
    for (int i = 0; i < 4; ++i)
        out[i] = sorted[std::size_t(std::lround(last * fractions[i]))];
    return out;
}

QString benchmarkBand(const AppLocalizations& t, int s, const std::array<int, 4>& r) {
    if (s >= r[0])
        return t.biodiversityTop1();
    if (s >= r[1])
        return t.biodiversityTop10();
    if (s >= r[2])
        return t.biodiversityTop25();
    if (s < r[3])
        return t.biodiversityBelowMedian();
    return t.biodiversityAboveMedian();
}

BiodiversityDetailScreen::BiodiversityDetailScreen(ProviderContainer* container, QWidget* parent)
    : Page(detailTexts(parent).biodiversityTitle(), parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("biodiversityDetailScreen"));
    m_content = new QWidget(this);
    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    setBody(m_content);
    m_ref.listen(biodiversityProvider, [this](const AsyncValue<BiodiversityCardData>&) {
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
    });
    rebuild();
}

QString BiodiversityDetailScreen::text() const {
    QStringList texts;
    for (const QLabel* l : m_content->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            texts << l->text();
    return texts.join(u'\n');
}

void BiodiversityDetailScreen::addSpeciesList(QVBoxLayout* column, const QString& title,
                                              const std::vector<SpeciesEntry>& species,
                                              const QString& emptyText, const QColor& colour, bool invasive) {
    const auto& t = detailTexts(this);
    const auto& c = activeColorScheme();
    QWidget* parent = column->parentWidget();
    column->addWidget(detailHeading(title, colour, parent));
    if (species.empty() && !emptyText.isEmpty()) {
        auto* empty = insightsMutedText(emptyText, parent);
        QFont f = empty->font();
        f.setItalic(true);
        empty->setFont(f);
        column->addWidget(empty);
        return;
    }
    const std::size_t shown = std::min<std::size_t>(species.size(), 15);
    for (std::size_t i = 0; i < shown; ++i) {
        const SpeciesEntry& e = species[i];
        auto* row = new QWidget(parent);
        row->setObjectName(QStringLiteral("speciesRow"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(spacing::s);
        h->addWidget(invasive ? Icons::label(QStringLiteral("warning"), 14, c.error, row)
                              : Icons::label(bucketIcon(e.bucket), 14, c.outline, row),
                     0, Qt::AlignTop);
        auto* names = new QVBoxLayout();
        names->setSpacing(0);
        names->addWidget(typeLabel(e.name, TypeRole::bodyMedium, c.onSurface, row));
        if (!e.latinName.isEmpty() && e.latinName != e.name) {
            auto* latin = typeLabel(e.latinName, TypeRole::bodySmall, c.outline, row);
            QFont f = latin->font();
            f.setItalic(true);
            latin->setFont(f);
            names->addWidget(latin);
        }
        h->addLayout(names, 1);
        if (e.alsoPlanted) {
            auto* tag = new RoundedBox(c.primaryContainer, 4, row);
            auto* tl = new QHBoxLayout(tag);
            tl->setContentsMargins(6, 1, 6, 1);
            tl->addWidget(
                typeLabel(t.biodiversityPlanted(), TypeRole::labelSmall, c.onPrimaryContainer, tag, true));
            h->addWidget(tag, 0, Qt::AlignTop);
        }
        column->addWidget(row);
    }
    if (species.size() > 15) {
        auto* more = insightsMutedText(t.biodiversityMoreCount(int(species.size() - 15)), parent);
        more->setObjectName(QStringLiteral("speciesMore"));
        column->addWidget(more);
    }
}

void BiodiversityDetailScreen::rebuild() {
    clearInsightsLayout(m_content);
    auto* outer = static_cast<QVBoxLayout*>(m_content->layout());
    if (!m_ref.hasContainer())
        return;
    const auto& t = detailTexts(this);
    const auto& c = activeColorScheme();
    const auto value = m_ref.readAsync(biodiversityProvider);
    if (value.hasError() && !value.isLoading())
        return outer->addWidget(insightsFailureText(value.errorPtr(), m_content), 0, Qt::AlignCenter);
    if (!value.hasValue())
        return outer->addWidget(insightsThinProgress(m_content), 0, Qt::AlignTop);
    const BiodiversityCardData& d = value.value();
    if (!d.hasUsername)
        return outer->addWidget(insightsMutedText(t.biodiversityDetailNoUsername(), m_content), 0,
                                Qt::AlignCenter);
    if (!d.score)
        return outer->addWidget(insightsMutedText(t.biodiversityDetailNoData(), m_content), 0,
                                Qt::AlignCenter);
    const BiodiversityScore& s = *d.score;
    auto* holder = new QWidget(m_content);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    holderLayout->addWidget(makeScrollingColumn(
        holder, column, QMargins(spacing::l, spacing::m, spacing::l, spacing::xl), spacing::m, 840));
    outer->addWidget(holder);
    QWidget* page = column->parentWidget();

    // Summary.
    auto* summary = new DashboardCard(page);
    summary->content()->addWidget(detailHeading(t.biodiversityYourScore(), c.primary, summary));
    auto* scoreRow = new QHBoxLayout();
    auto* score = typeLabel(QString::number(s.score), TypeRole::displaySmall, c.primary, summary, true);
    scoreRow->addWidget(score);
    scoreRow->addWidget(typeLabel(biodiversityBand(t, s.score), TypeRole::bodyMedium, c.onSurface, summary),
                        1);
    summary->content()->addLayout(scoreRow);
    summary->content()->addWidget(
        insightsMutedText(t.biodiversityStatsLine(s.nativeCount, int(s.bucketsPresent.size()),
                                                  s.multiSeasonCount, s.invasiveCount),
                          summary));
    auto* formula = insightsMutedText(t.biodiversityFormula(), summary);
    QFont ff = formula->font();
    ff.setItalic(true);
    formula->setFont(ff);
    summary->content()->addWidget(formula);
    auto* about = new RoundedBox(c.surfaceContainerHigh, 8, summary);
    auto* aboutLayout = new QVBoxLayout(about);
    aboutLayout->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    auto* aboutHead = new QHBoxLayout();
    aboutHead->addWidget(Icons::label(QStringLiteral("info"), 16, c.onSurfaceVariant, about));
    aboutHead->addWidget(
        typeLabel(t.biodiversityAboutTitle(), TypeRole::titleSmall, c.onSurface, about, true), 1);
    aboutLayout->addLayout(aboutHead);
    aboutLayout->addWidget(insightsMutedText(t.biodiversityAboutText(), about));
    summary->content()->addWidget(about);
    column->addWidget(summary);

    // Benchmark.
    auto* bench = new DashboardCard(page);
    bench->setObjectName(QStringLiteral("benchmarkCard"));
    bench->content()->addWidget(detailHeading(t.biodiversityRankTitle(), c.primary, bench));
    if (d.countyBenchmark.empty()) {
        bench->content()->addWidget(insightsMutedText(t.biodiversityNoBenchmark(), bench));
    } else {
        const auto refs = benchmarkReferences(d.countyBenchmark);
        const int largest = *std::max_element(d.countyBenchmark.begin(), d.countyBenchmark.end());
        const QString band = benchmarkBand(t, s.speciesCount, refs);
        const auto bar = [&](const QString& label, int v, bool highlighted) {
            const QColor fill = highlighted ? c.primary : c.outlineVariant;
            auto* b = new InsightsBar(label, v, largest, QString::number(v), 8, fill, bench);
            b->setObjectName(highlighted ? QStringLiteral("yourYardBar") : QStringLiteral("benchBar"));
            bench->content()->addWidget(b);
        };
        bar(t.biodiversityMedianUser(), refs[3], false);
        bar(t.biodiversityTop25(), refs[2], false);
        bar(t.biodiversityTop10(), refs[1], false);
        bar(t.biodiversityTop1(), refs[0], false);
        bar(t.biodiversityYourYard(band), s.speciesCount, true);
        auto* pill = new RoundedBox(c.primaryContainer, 4, bench);
        auto* pl = new QHBoxLayout(pill);
        pl->setContentsMargins(8, 2, 8, 2);
        auto* bandLabel = typeLabel(band, TypeRole::labelMedium, c.onPrimaryContainer, pill, true);
        bandLabel->setObjectName(QStringLiteral("benchmarkBand"));
        pl->addWidget(bandLabel);
        bench->content()->addWidget(pill, 0, startAlignment());
    }
    auto* note = insightsMutedText(t.biodiversityBenchmarkNote(), bench);
    QFont nf = note->font();
    nf.setItalic(true);
    note->setFont(nf);
    bench->content()->addWidget(note);
    column->addWidget(bench);

    // Breakdown.
    auto* breakdown = new DashboardCard(page);
    breakdown->setObjectName(QStringLiteral("breakdownCard"));
    auto* bl = breakdown->content();
    bl->addWidget(detailHeading(t.biodiversityBreakdownTitle(), c.primary, breakdown));
    const auto row = [&](const char* icon, const QColor& colour, const QString& label, const QString& points,
                         const QString& formulaText) {
        auto* r = new QWidget(breakdown);
        r->setObjectName(QStringLiteral("breakdownRow"));
        auto* h = new QHBoxLayout(r);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(Icons::label(QString::fromLatin1(icon), 18, colour, r), 0, Qt::AlignTop);
        auto* v = new QVBoxLayout();
        v->setSpacing(0);
        v->addWidget(typeLabel(label, TypeRole::bodyMedium, c.onSurface, r, true));
        v->addWidget(typeLabel(formulaText, TypeRole::bodySmall, c.outline, r, true));
        h->addLayout(v, 1);
        auto* p = typeLabel(points, TypeRole::titleMedium, colour, r, true);
        QFont pf = p->font();
        pf.setWeight(QFont::Bold);
        p->setFont(pf);
        h->addWidget(p);
        bl->addWidget(r);
    };
    const int groups = int(s.bucketsPresent.size());
    row("eco", c.primary, t.biodiversityNativeSpecies(),
        t.biodiversityPointsPlus(QString::number(s.nativeCount * 1.5, 'f', 1)),
        t.biodiversityTimesOneAndHalf(s.nativeCount));
    row("layers", c.primary, t.biodiversityTrophicLevels(),
        t.biodiversityPointsPlus(QString::number(groups * 2)), t.biodiversityTrophicFormula(groups));
    row("repeat", c.primary, t.biodiversityRecurringWildlife(),
        t.biodiversityPointsPlus(QString::number(s.multiSeasonCount)),
        t.biodiversityTimesOne(s.multiSeasonCount));
    row("warning", c.error, t.biodiversityInvasives(),
        t.biodiversityPointsMinus(QString::number(s.invasiveCount * 1.5, 'f', 1)),
        t.biodiversityTimesOneAndHalf(s.invasiveCount));
    addSpeciesList(bl, t.biodiversityNativesTitle(s.nativeCount), s.natives,
                   s.lastSyncedAt ? t.biodiversityNoNatives() : t.biodiversityNoNativesYet(), c.primary,
                   false);
    if (!s.invasives.empty())
        addSpeciesList(bl, t.biodiversityInvasivesTitle(s.invasiveCount), s.invasives, QString(), c.error,
                       true);
    bl->addWidget(detailHeading(t.biodiversityTrophicSpread(groups), c.primary, breakdown));
    for (TrophicBucket b : {TrophicBucket::plants, TrophicBucket::invertebrates, TrophicBucket::birds,
                            TrophicBucket::fungiOther, TrophicBucket::vertebrates}) {
        const bool present = s.bucketsPresent.count(b) > 0;
        int n = 0;
        for (const auto& [bucket, list] : s.byBucket)
            if (bucket == b)
                n = int(list.size());
        auto* r = new QWidget(breakdown);
        auto* h = new QHBoxLayout(r);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(
            Icons::label(present ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"),
                         16, present ? c.primary : c.outline, r));
        h->addWidget(
            typeLabel(bucketLabel(t, b), TypeRole::bodySmall, present ? c.onSurface : c.outline, r, true), 1);
        h->addWidget(typeLabel(QString::number(n), TypeRole::bodySmall, c.outline, r, true));
        bl->addWidget(r);
    }
    if (!s.multiSeason.empty())
        addSpeciesList(bl, t.biodiversityRecurringTitle(int(s.multiSeason.size())), s.multiSeason, QString(),
                       c.primary, false);
    column->addWidget(breakdown);
    column->addWidget(recentObservationsCard(*m_ref.read(faceProvider<InsightsApi>()), page));
    column->addStretch(1);
}

} // namespace vd
