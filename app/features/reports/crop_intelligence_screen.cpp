#include "features/reports/crop_intelligence_screen.h"

#include "features/reports/crop_pressure_card.h"

#include "data/api/apis.h"
#include "data/helpers/friendly_error.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/units.h"
#include "data/services/reports/production_reports_api.h"
#include "data/services/reports/season_in_review_pdf_report.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/answered.h"
#include "shared/icons.h"
#include "shared/list_tile.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/insights_scope.h"
#include "shared/report_frame.h"
#include "shared/scrolling_column.h"
#include "shared/segmented_button.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

const Family<FutureProvider<CropIntelligenceData>, int> cropIntelligenceProvider(
    QStringLiteral("cropIntelligenceProvider"),
    [](Ref& ref, const int& year) -> QFuture<CropIntelligenceData> {
        const auto scope = ref.watch(insightsScopePropertyIdProvider);
        return valueOrError(ref.watch(apisProvider)->productionReports->cropReport(year, scope));
    },
    Lifetime::autoDispose);

namespace {

const AppLocalizations& cropTexts(const QWidget* w = nullptr) {
    return AppLocalizations::ofOrTemplate(w);
}

QLabel* cropLine(const QString& text, TypeRole role, const QColor& color, QWidget* parent) {
    auto* label = typeLabel(text, role, color, parent);
    label->setWordWrap(true);
    return label;
}

QString cropMonthName(int month, const AppLocalizations& t) {
    return DateFormats::formatIn(t.localeName(), QDateTime(QDate(2001, month, 1), QTime(12, 0)),
                                 DateFormats::Skeleton::MMM);
}

// A date in "MMMd", with the year when it is not this year's.
QString cropDate(const QDateTime& at, const AppLocalizations& t) {
    const bool thisYear = at.date().year() == propertyNow().date().year();
    return DateFormats::formatIn(t.localeName(), at,
                                 thisYear ? DateFormats::Skeleton::MMMd : DateFormats::Skeleton::yMMMd);
}

} // namespace

CropIntelligenceScreen::CropIntelligenceScreen(ProviderContainer* container, QWidget* parent)
    : Page(cropTexts(parent).reportsCropIntelligence(), parent)
    , m_container(container ? container : ProviderContainer::current())
    , m_year(Clock::now().toLocalTime().date().year()) {
    setObjectName(QStringLiteral("cropIntelligenceScreen"));
    const auto& t = cropTexts(parent);
    m_stepper = new ReportYearStepper(m_year, m_year, this);
    connect(m_stepper, &ReportYearStepper::yearChanged, this, [this](int y) { setShownYear(y); });
    addAction(m_stepper);

    auto* frame = new QWidget(this);
    auto* outer = new QVBoxLayout(frame);
    outer->setContentsMargins(spacing::l, spacing::s, spacing::l, 0);
    outer->setSpacing(spacing::s);
    m_tabs = new SegmentedButton(
        {{t.cropReportSeason(), {}, QStringLiteral("cropTabSeason")},
         {QString(t.cropReportSoil()).replace(u'&', QStringLiteral("&&")), {}, QStringLiteral("cropTabSoil")},
         {t.cropReportWeather(), {}, QStringLiteral("cropTabWeather")},
         {t.cropReportCrops(), {}, QStringLiteral("cropTabCrops")}},
        frame);
    m_tabs->setCurrent(0);
    outer->addWidget(m_tabs, 0, Qt::AlignLeading);
    m_pages = new QStackedWidget(frame);
    for (int i = 0; i < 4; ++i) {
        auto* page = new QWidget(m_pages);
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(0, 0, 0, 0);
        QVBoxLayout* column = nullptr;
        v->addWidget(
            makeScrollingColumn(page, column, QMargins(0, spacing::s, 0, spacing::xl), spacing::m, 840));
        column->addStretch(1);
        m_columns[std::size_t(i)] = column;
        m_pages->addWidget(page);
    }
    connect(m_tabs, &SegmentedButton::chosen, this, [this](int i) { showTab(i); });
    m_states = new ReportStateView(m_pages, frame);
    outer->addWidget(m_states, 1);
    setBody(frame);
    if (m_container)
        m_scopeSub = m_container->listen(
            insightsScopePropertyIdProvider, [this](const std::optional<QString>&) { listen(); }, false);
    listen();
}

CropIntelligenceScreen::~CropIntelligenceScreen() = default;

void CropIntelligenceScreen::setShownYear(int year) {
    if (year == m_year)
        return;
    m_year = year;
    m_stepper->setYear(year);
    listen();
}

void CropIntelligenceScreen::showTab(int index) {
    m_tabs->setCurrent(index);
    m_pages->setCurrentIndex(index);
}

int CropIntelligenceScreen::tab() const {
    return m_pages->currentIndex();
}

void CropIntelligenceScreen::setCropFilter(std::optional<PlantingStatus> status) {
    m_filter = status;
    fillCrops();
}

void CropIntelligenceScreen::setCropSort(CropSort sort) {
    m_sort = sort;
    fillCrops();
}

void CropIntelligenceScreen::listen() {
    m_sub.reset();
    m_data.reset();
    m_states->showLoading();
    if (m_container)
        m_sub = m_container->listen(
            cropIntelligenceProvider(m_year), [this](const AsyncValue<CropIntelligenceData>& v) { show(v); },
            true);
}

void CropIntelligenceScreen::show(const AsyncValue<CropIntelligenceData>& value) {
    if (value.hasError() && !value.isLoading()) {
        m_states->showError(friendlyError(value.errorPtr()));
        return;
    }
    if (!value.hasValue())
        return;
    m_data = value.value();
    m_stepper->setCurrentYear(Clock::now().toLocalTime().date().year());
    // The tabs start again with a new report, as the list's filter and sort do.
    m_filter.reset();
    m_sort = CropSort::name;
    fillSeason(*m_data);
    fillSoil(*m_data);
    fillWeather(*m_data);
    fillCrops();
    m_states->showContent();
}

namespace {

QWidget* cropFreshBody(std::array<QWidget*, 4>& bodies, std::array<QVBoxLayout*, 4>& columns, int i,
                       QVBoxLayout*& into) {
    delete bodies[std::size_t(i)];
    QVBoxLayout* column = columns[std::size_t(i)];
    auto* body = new QWidget(column->parentWidget());
    into = new QVBoxLayout(body);
    into->setContentsMargins(0, 0, 0, 0);
    into->setSpacing(spacing::m);
    column->insertWidget(0, body);
    bodies[std::size_t(i)] = body;
    return body;
}

} // namespace

void CropIntelligenceScreen::fillSeason(const CropIntelligenceData& d) {
    const auto& t = cropTexts(this);
    const auto& s = activeColorScheme();
    QVBoxLayout* v = nullptr;
    QWidget* body = cropFreshBody(m_bodies, m_columns, 0, v);
    if (d.plantings.empty()) {
        v->addWidget(cropLine(t.cropReportNoPlantings(), TypeRole::bodyMedium, s.outline, body));
        return;
    }
    auto* overview = new ReportSectionCard(t.cropReportOverview(), QString::number(d.year), body);
    const QLocale locale(t.localeName());
    const auto stat = [&](const QString& label, const QString& value) {
        overview->body()->addWidget(
            cropLine(label + QStringLiteral(": ") + value, TypeRole::bodyMedium, s.onSurface, overview));
    };
    stat(t.cropReportPlantings(), locale.toString(qint64(d.plantings.size())));
    stat(t.cropReportStillActive(), locale.toString(d.stillActive()));
    stat(t.cropReportArchived(), locale.toString(d.archived()));
    if (const auto avg = d.avgPerformanceScore())
        stat(t.cropReportAvgScore(), QString::number(*avg, 'f', 1) + QStringLiteral(" / 5"));
    v->addWidget(overview);
    for (const auto& [title, rows] : {std::pair{t.cropReportTopPerformers(), d.topPerformers()},
                                      std::pair{t.cropReportBottomPerformers(), d.bottomPerformers()}}) {
        if (rows.empty())
            continue;
        auto* card = new ReportSectionCard(title, {}, body);
        for (const PlantingWithContext& p : rows)
            card->body()->addWidget(cropLine(p.displayName() + QStringLiteral(" · ") +
                                                 QString::number(p.perfScore().value_or(0)) +
                                                 QStringLiteral(" / 5"),
                                             TypeRole::bodyMedium, s.onSurface, card));
        v->addWidget(card);
    }
    std::vector<const PlantingWithContext*> lost;
    for (const PlantingWithContext& p : d.plantings)
        if (!p.isAlive())
            lost.push_back(&p);
    if (!lost.empty()) {
        auto* card = new ReportSectionCard(t.cropReportLost(), locale.toString(qint64(lost.size())), body);
        std::shared_ptr<const Apis> apis = m_container ? m_container->read(apisProvider) : nullptr;
        for (const PlantingWithContext* p : lost)
            card->body()->addWidget(new CropPressureCard(*p, apis, card));
        v->addWidget(card);
    }
}

void CropIntelligenceScreen::fillSoil(const CropIntelligenceData& d) {
    const auto& t = cropTexts(this);
    const auto& s = activeColorScheme();
    QVBoxLayout* v = nullptr;
    QWidget* body = cropFreshBody(m_bodies, m_columns, 1, v);
    auto* soil = new ReportSectionCard(t.cropReportSoilTests(), QString::number(d.soilTests.size()), body);
    if (d.soilTests.empty())
        soil->body()->addWidget(cropLine(t.cropReportNoSoilTests(), TypeRole::bodyMedium, s.outline, soil));
    for (const SoilTest& test : d.soilTests) {
        QString line = test.sampleLabel;
        if (test.completedAt)
            line = DateFormats::formatIn(t.localeName(), asPropertyTime(*test.completedAt),
                                         DateFormats::Skeleton::MMMd) +
                   QStringLiteral(" · ") + line;
        if (test.ph)
            line += QStringLiteral(" · pH ") + QString::number(*test.ph, 'f', 1);
        soil->body()->addWidget(cropLine(line, TypeRole::bodyMedium, s.onSurface, soil));
    }
    v->addWidget(soil);
    auto* fert = new ReportSectionCard(t.cropReportFertilizer(), {}, body);
    if (!d.hasFertData())
        fert->body()->addWidget(cropLine(t.cropReportNoFertilizer(), TypeRole::bodyMedium, s.outline, fert));
    UnitSystem units;
    if (m_container)
        if (const auto profile = m_container->read(userProfileProvider).valueOrNull(); profile && *profile)
            units = (*profile)->units;
    for (int m : cropSeasonMonths(1, 12)) {
        const FertilizerMonthly& f = d.fertilizerByMonth[std::size_t(m - 1)];
        if (f.applications == 0)
            continue;
        fert->body()->addWidget(
            cropLine(t.cropReportFertilizerLine(cropMonthName(m, t), formatAppliedNutrientLb(units, f.lbN),
                                                QString::number(f.applications)),
                     TypeRole::bodyMedium, s.onSurface, fert));
    }
    v->addWidget(fert);
}

void CropIntelligenceScreen::fillWeather(const CropIntelligenceData& d) {
    const auto& t = cropTexts(this);
    const auto& s = activeColorScheme();
    QVBoxLayout* v = nullptr;
    QWidget* body = cropFreshBody(m_bodies, m_columns, 2, v);
    std::optional<Units> units;
    if (m_container)
        if (const auto profile = m_container->read(userProfileProvider).valueOrNull(); profile && *profile)
            units = (*profile)->units;
    const bool metric = units == Units::metric;
    if (!d.hasWeather()) {
        v->addWidget(Icons::label(QStringLiteral("cloud_off"), 48, s.outline, body), 0, Qt::AlignHCenter);
        auto* none = cropLine(t.reportsNoWeatherDataForYear(QString::number(d.year)), TypeRole::titleMedium,
                              s.onSurface, body);
        none->setAlignment(Qt::AlignCenter);
        v->addWidget(none);
        auto* hint = cropLine(t.cropReportConnectWeather(), TypeRole::bodySmall, s.onSurfaceVariant, body);
        hint->setAlignment(Qt::AlignCenter);
        v->addWidget(hint);
        return;
    }
    if (cropWeatherIsLimited(d)) {
        auto* banner = new ReportStatusBanner(body);
        banner->set(t.reportsLimitedWeatherData(QString::number(cropWeatherSamples(d))), s.error,
                    QStringLiteral("info"));
        v->addWidget(banner);
    }
    const std::vector<int> months = cropSeasonMonths(d.seasonStartMonth, d.seasonEndMonth);
    auto* temp = new ReportSectionCard(
        t.cropReportTemperature(),
        t.reportsMonthlyMinMax(metric ? QStringLiteral("°C") : QStringLiteral("°F")), body);
    for (int m : months) {
        const MonthlyWeather& w = d.weatherByMonth[std::size_t(m - 1)];
        if (!w.minTempF || !w.maxTempF)
            continue;
        temp->body()->addWidget(cropLine(
            t.cropReportMonthLine(cropMonthName(m, t), t.cropReportRange(formatTempF(w.minTempF, units),
                                                                         formatTempF(w.maxTempF, units))),
            TypeRole::bodyMedium, s.onSurface, temp));
    }
    v->addWidget(temp);
    auto* rain = new ReportSectionCard(
        t.cropReportRainfall(), t.reportsMonthlyTotal(metric ? QStringLiteral("mm") : QStringLiteral("in")),
        body);
    for (int m : months)
        rain->body()->addWidget(cropLine(
            t.cropReportMonthLine(cropMonthName(m, t),
                                  formatPrecipIn(d.weatherByMonth[std::size_t(m - 1)].rainIn, units, 1)),
            TypeRole::bodyMedium, s.onSurface, rain));
    v->addWidget(rain);
    if (d.frostDates) {
        auto* frost = new ReportSectionCard(t.cropReportFrostDates(), {}, body);
        frost->body()->addWidget(cropLine(
            t.cropReportLastSpringFrost() + QStringLiteral(": ") +
                DateFormats::formatIn(t.localeName(), asPropertyTime(d.frostDates->lastSpringFrostAvg),
                                      DateFormats::Skeleton::MMMd),
            TypeRole::bodyMedium, s.onSurface, frost));
        frost->body()->addWidget(cropLine(
            t.cropReportFirstFallFrost() + QStringLiteral(": ") +
                DateFormats::formatIn(t.localeName(), asPropertyTime(d.frostDates->firstFallFrostAvg),
                                      DateFormats::Skeleton::MMMd),
            TypeRole::bodyMedium, s.onSurface, frost));
        frost->body()->addWidget(
            cropLine(t.cropReportGrowingSeason() + QStringLiteral(": ") +
                         t.cropReportDays(QString::number(d.frostDates->growingSeasonDays)),
                     TypeRole::bodyMedium, s.onSurface, frost));
        v->addWidget(frost);
    }
    auto* extreme =
        new ReportSectionCard(t.cropReportExtremeDays(),
                              metric ? t.cropReportExtremeMetric() : t.cropReportExtremeImperial(), body);
    for (int m : months) {
        const MonthlyWeather& w = d.weatherByMonth[std::size_t(m - 1)];
        if (w.frostDays + w.hotDays > 0)
            extreme->body()->addWidget(
                cropLine(t.cropReportExtremeLine(cropMonthName(m, t), QString::number(w.frostDays),
                                                 QString::number(w.hotDays)),
                         TypeRole::bodyMedium, s.onSurface, extreme));
    }
    v->addWidget(extreme);
}

void CropIntelligenceScreen::fillCrops() {
    if (!m_data)
        return;
    const auto& t = cropTexts(this);
    const auto& s = activeColorScheme();
    QVBoxLayout* v = nullptr;
    QWidget* body = cropFreshBody(m_bodies, m_columns, 3, v);
    auto* filter = new SegmentedButton({{t.cropReportAll(), {}, QStringLiteral("cropFilterAll")},
                                        {t.cropReportActive(), {}, QStringLiteral("cropFilterActive")},
                                        {t.cropReportArchived(), {}, QStringLiteral("cropFilterArchived")}},
                                       body);
    filter->setCurrent(!m_filter ? 0 : *m_filter == PlantingStatus::active ? 1 : 2);
    connect(filter, &SegmentedButton::chosen, this, [this](int i) {
        setCropFilter(i == 0 ? std::nullopt
                             : std::optional(i == 1 ? PlantingStatus::active : PlantingStatus::archived));
    });
    v->addWidget(filter, 0, Qt::AlignLeading);
    auto* sort = new SegmentedButton({{t.cropReportSortName(), {}, QStringLiteral("cropSortName")},
                                      {t.cropReportSortStart(), {}, QStringLiteral("cropSortStart")},
                                      {t.cropReportSortDuration(), {}, QStringLiteral("cropSortDuration")},
                                      {t.cropReportSortRating(), {}, QStringLiteral("cropSortRating")}},
                                     body);
    sort->setCurrent(int(m_sort));
    connect(sort, &SegmentedButton::chosen, this,
            [this](int i) { setCropSort(CropSort(std::clamp(i, 0, 3))); });
    v->addWidget(sort, 0, Qt::AlignLeading);
    m_rows = cropListRows(m_data->plantings, m_filter, m_sort, Clock::now());
    if (m_rows.empty()) {
        auto* none = cropLine(t.cropReportNoMatch(), TypeRole::bodyMedium, s.outline, body);
        none->setAlignment(Qt::AlignCenter);
        v->addWidget(none);
    }
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const PlantingWithContext& p = m_rows[std::size_t(i)];
        QString caption = cropDate(asPropertyTime(p.planting.startedDate), t);
        if (p.planting.archivedAt)
            caption = t.cropReportSpan(caption, cropDate(*p.planting.archivedAt, t));
        if (const auto score = p.perfScore())
            caption += QStringLiteral(" · ") + QString(QChar(0x2605)).repeated(*score) +
                       QString(QChar(0x2606)).repeated(5 - *score);
        auto* tile =
            makeListTile({.icon = p.planting.status == PlantingStatus::archived ? QStringLiteral("archive")
                                                                                : QStringLiteral("eco"),
                          .title = p.displayName(),
                          .subtitle = caption,
                          .objectName = QStringLiteral("cropRow")},
                         body);
        connect(tile, &QPushButton::clicked, this, [this, i] { openCropRow(i); });
        v->addWidget(tile);
    }
}

QString CropIntelligenceScreen::state() const {
    return m_states->state();
}

QStringList CropIntelligenceScreen::tabTexts(int index) const {
    QStringList out;
    if (QWidget* body = m_bodies[std::size_t(std::clamp(index, 0, 3))])
        for (QLabel* label : body->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                out << label->text();
    return out;
}

QStringList CropIntelligenceScreen::cropRows() const {
    QStringList out;
    for (const PlantingWithContext& p : m_rows)
        out << p.planting.id;
    return out;
}

void CropIntelligenceScreen::openCropRow(int row) {
    if (row < 0 || row >= int(m_rows.size()))
        return;
    const auto& open = HomeTabPages::recordPage(RecordPage::planting);
    if (!open)
        return;
    if (Page* page = open(m_rows[std::size_t(row)].planting.id, m_container))
        HomeTabPages::pushFrom(this, page);
}

} // namespace vd
