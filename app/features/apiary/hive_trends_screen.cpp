#include "features/apiary/hive_trends_screen.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/reports/public/reports_api.h"
#include "features/apiary/hive_providers.h"
#include "features/apiary/hive_seasonal_providers.h"
#include "features/apiary/hive_texts.h"
#include "features/apiary/hive_trend_labels.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/charts/chart_style_toggle.h"
#include "shared/charts/dot_timeline.h"
#include "shared/charts/severity_colors.h"
#include "shared/charts/sparkline_chart.h"
#include "shared/charts/toggleable_charts.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/report_frame.h"
#include "shared/scrolling_column.h"
#include "shared/segmented_button.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace vd {

namespace {

constexpr int kTrendsWidth = 760;
// The newest inspections the page reads; the verdict covers them whatever the range.
constexpr int kTrendsLimit = 200;
constexpr int kWeatherRows = 8;
constexpr int kChainLabelWidth = 96;
constexpr qint64 kDaySeconds = 24 * 3600;

const AppLocalizations& trendsTexts(const QObject* view = nullptr) {
    return AppLocalizations::ofOrTemplate(view);
}

QString rangeLabel(HiveTrendsScreen::Range range) {
    const AppLocalizations& t = trendsTexts();
    switch (range) {
    case HiveTrendsScreen::Range::last30:
        return t.hiveTrendsRange30();
    case HiveTrendsScreen::Range::last90:
        return t.hiveTrendsRange90();
    case HiveTrendsScreen::Range::year:
        return t.hiveTrendsRangeYear();
    case HiveTrendsScreen::Range::all:
        break;
    }
    return t.hiveTrendsRangeAll();
}

IntSeries chartSeries(const std::vector<std::optional<std::int64_t>>& values) {
    IntSeries out;
    out.reserve(values.size());
    for (const auto& v : values)
        out.push_back(v ? std::optional<int>(int(*v)) : std::nullopt);
    return out;
}

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

QFrame* thinDivider(QWidget* parent) {
    auto* divider = new QFrame(parent);
    divider->setFrameShape(QFrame::HLine);
    setLabelColor(divider, activeColorScheme().outlineVariant);
    return divider;
}

QLabel* footnote(const QString& text, QWidget* parent) {
    auto* label = typeLabel(text, TypeRole::bodySmall, activeColorScheme().onSurfaceVariant, parent);
    label->setObjectName(QStringLiteral("trendsFootnote"));
    return label;
}

QString shortDate(const QDateTime& at, DateFormats::Skeleton skeleton) {
    return DateFormats::formatIn(trendsTexts().localeName(), asPropertyTime(at), skeleton);
}

} // namespace

// One row of the queen-right chain: a dot per inspection, sharing the width equally.
class TriDotRow : public QWidget {
public:
    explicit TriDotRow(QWidget* parent)
        : QWidget(parent) {
        setFixedHeight(18);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setValues(std::vector<std::optional<TriBool>> values) {
        m_values = std::move(values);
        update();
    }
    const std::vector<std::optional<TriBool>>& values() const { return m_values; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_values.empty())
            return;
        const ColorScheme& s = activeColorScheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal cell = qreal(width()) / qreal(m_values.size());
        const qreal radius = std::clamp(cell / 2 - 1.5, 1.5, 6.0);
        for (std::size_t i = 0; i < m_values.size(); ++i) {
            // Oldest at the left, as in the charts above it.
            const QPointF centre(cell * (qreal(i) + 0.5), height() / 2.0);
            QColor fill = Qt::transparent;
            QColor line = s.outlineVariant;
            if (const auto& v = m_values[i]) {
                switch (*v) {
                case TriBool::yes:
                    fill = line = s.primary;
                    break;
                case TriBool::no:
                    line = s.error;
                    break;
                case TriBool::unknown:
                    fill = line = s.outlineVariant;
                    break;
                }
            }
            p.setPen(QPen(line, 1.5));
            p.setBrush(fill);
            p.drawEllipse(centre, radius, radius);
        }
    }

private:
    std::vector<std::optional<TriBool>> m_values;
};

HiveTrendsScreen::HiveTrendsScreen(QString hiveId, ProviderContainer* container, QWidget* parent)
    : Page(trendsTexts(parent).hiveTrendsTitle(), parent)
    , m_hiveId(std::move(hiveId))
    , m_ref(container) {
    setObjectName(QStringLiteral("hiveTrendsScreen"));
    buildUi();
    if (!m_ref.hasContainer())
        return;
    m_ref.listen(hiveByIdProvider(m_hiveId), [this](const AsyncValue<std::optional<Hive>>& hive) {
        if (hive.hasValue() && !hive.hasError() && hive.value())
            setPdfWriter(hive.value()->name);
    });
    m_ref.listen(hiveTrendsProvider(HiveTrendsKey{.hiveId = m_hiveId, .limit = kTrendsLimit}),
                 [this](const AsyncValue<HiveTrends>& v) { showTrends(v); });
    m_ref.listen(hiveYearlyRollupProvider(m_hiveId),
                 [this](const AsyncValue<HiveYearlyRollup>& v) { showYearly(v); });
}

std::optional<QDateTime> HiveTrendsScreen::rangeStart(Range range, const QDateTime& now) {
    switch (range) {
    case Range::last30:
        return now.addSecs(-30 * kDaySeconds);
    case Range::last90:
        return now.addSecs(-90 * kDaySeconds);
    case Range::year:
        return propertyDateTime(QDate(asPropertyTime(now).date().year(), 1, 1), QTime(0, 0));
    case Range::all:
        break;
    }
    return std::nullopt;
}

int HiveTrendsScreen::miteScaleTop(int threshold) {
    return std::clamp(threshold * 2, 6, 100);
}

QString HiveTrendsScreen::snapshotText(const QString& json, UnitSystem units) {
    const QString none = QStringLiteral("—");
    const auto decoded = nlohmann::json::parse(json.toStdString(), nullptr, false);
    if (decoded.is_discarded() || !decoded.is_object())
        return none;
    const auto number = [&](const char* key) -> std::optional<double> {
        const auto it = decoded.find(key);
        if (it == decoded.end() || !it->is_number())
            return std::nullopt;
        return it->get<double>();
    };
    const AppLocalizations& t = trendsTexts();
    QStringList parts;
    if (const auto temp = number("tempF"))
        parts << formatTempF(*temp, units);
    if (const auto humidity = number("humidity"))
        parts << t.pdfHumidity(QString::number(*humidity, 'f', 0));
    if (const auto wind = number("windMph"); wind && *wind > 0)
        parts << t.hiveTrendsWind(formatWindMph(units, *wind));
    if (const auto rain = number("precipTodayIn"); rain && *rain > 0)
        parts << t.pdfRainToday(formatPrecipIn(*rain, units));
    return parts.isEmpty() ? none : parts.join(QStringLiteral("  ·  "));
}

QString HiveTrendsScreen::honeyText(const HiveYearlyRow& row) {
    const auto honey = row.honeyShown();
    if (!honey)
        return QStringLiteral("—");
    return honey->mixed ? trendsTexts().pdfMixed(honey->amount) : honey->amount;
}

void HiveTrendsScreen::buildUi() {
    const AppLocalizations& t = trendsTexts(this);
    const ColorScheme& s = activeColorScheme();
    m_pdf = new ReportPdfAction(this);
    m_pdf->setObjectName(QStringLiteral("hiveTrendsPdf"));
    m_pdf->button()->setToolTip(t.hiveTrendsExport());
    m_pdf->button()->setAccessibleName(t.hiveTrendsExport());
    addAction(m_pdf);

    auto* content = new QWidget(this);
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // No inspection at all: a centred note instead of the page.
    m_empty = new QWidget(content);
    m_empty->setObjectName(QStringLiteral("hiveTrendsEmpty"));
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(Icons::label(QStringLiteral("insights"), 48, s.onSurfaceVariant, m_empty), 0,
                           Qt::AlignHCenter);
    auto* emptyTitle = typeLabel(t.hiveTrendsEmpty(), TypeRole::titleMedium, s.onSurface, m_empty);
    emptyTitle->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyTitle);
    auto* emptyHint = typeLabel(t.hiveTrendsEmptyHint(), TypeRole::bodyMedium, s.onSurfaceVariant, m_empty);
    emptyHint->setAlignment(Qt::AlignCenter);
    emptyHint->setMaximumWidth(420);
    emptyColumn->addWidget(emptyHint, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    outer->addWidget(m_empty);

    QVBoxLayout* column = nullptr;
    m_scroll = makeScrollingColumn(content, column, QMargins(spacing::l, spacing::m, spacing::l, spacing::xl),
                                   spacing::m, kTrendsWidth);
    m_scroll->setObjectName(QStringLiteral("hiveTrendsScroll"));
    outer->addWidget(m_scroll, 1);
    QWidget* page = column->parentWidget();

    m_rangePicker = new SegmentedButton({{t.hiveTrendsRange30(), {}, QStringLiteral("range30")},
                                         {t.hiveTrendsRange90(), {}, QStringLiteral("range90")},
                                         {t.hiveTrendsRangeYear(), {}, QStringLiteral("rangeYear")},
                                         {t.hiveTrendsRangeAll(), {}, QStringLiteral("rangeAll")}},
                                        page);
    m_rangePicker->setObjectName(QStringLiteral("hiveTrendsRange"));
    m_rangePicker->setCurrent(int(Range::all));
    connect(m_rangePicker, &SegmentedButton::chosen, this, [this](int index) { chooseRange(Range(index)); });
    column->addWidget(m_rangePicker, 0, Qt::AlignLeading);

    m_emptyRange = typeLabel(QString(), TypeRole::bodyLarge, s.onSurfaceVariant, page);
    m_emptyRange->setObjectName(QStringLiteral("hiveTrendsEmptyRange"));
    column->addWidget(m_emptyRange);

    // The verdict covers the newest inspections whatever the range.
    m_attention = new QFrame(page);
    m_attention->setObjectName(QStringLiteral("hiveTrendsAttention"));
    auto* attentionRow = new QHBoxLayout(m_attention);
    attentionRow->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    attentionRow->setSpacing(spacing::m);
    m_attentionIcon = new QLabel(m_attention);
    attentionRow->addWidget(m_attentionIcon, 0, Qt::AlignTop);
    m_attentionText = typeLabel(QString(), TypeRole::bodyMedium, {}, m_attention);
    m_attentionText->setObjectName(QStringLiteral("hiveTrendsAttentionText"));
    attentionRow->addWidget(m_attentionText, 1);
    m_attention->hide();
    column->addWidget(m_attention);

    m_yearly = new ReportSectionCard(t.pdfYearOverYear(), {}, page);
    m_yearly->setObjectName(QStringLiteral("hiveTrendsYearly"));
    m_yearlyTable = new QWidget(m_yearly);
    new QGridLayout(m_yearlyTable);
    m_yearly->body()->addWidget(m_yearlyTable);
    m_yearly->body()->addWidget(footnote(t.hiveTrendsYearlyNote(), m_yearly));
    m_yearly->hide();
    column->addWidget(m_yearly);

    // What depends on the range.
    m_inRange = new QWidget(page);
    m_inRange->setObjectName(QStringLiteral("hiveTrendsInRange"));
    auto* ranged = new QVBoxLayout(m_inRange);
    ranged->setContentsMargins(0, 0, 0, 0);
    ranged->setSpacing(spacing::m);
    column->addWidget(m_inRange);
    column->addStretch(1);

    m_weather = new ReportSectionCard(t.hiveTrendsWeatherTitle(), {}, m_inRange);
    m_weather->setObjectName(QStringLiteral("hiveTrendsWeather"));
    m_weatherRows = new QWidget(m_weather);
    auto* weatherLayout = new QVBoxLayout(m_weatherRows);
    weatherLayout->setContentsMargins(0, 0, 0, 0);
    weatherLayout->setSpacing(spacing::xs);
    m_weather->body()->addWidget(m_weatherRows);
    m_weather->body()->addWidget(footnote(t.hiveTrendsWeatherNote(), m_weather));
    ranged->addWidget(m_weather);

    m_mites = new ReportSectionCard(t.hiveTrendsMites(), {}, m_inRange);
    m_mites->setObjectName(QStringLiteral("hiveTrendsMites"));
    auto* toggle = new ChartStyleToggle(m_mites, m_ref.containerOrNull());
    toggle->setObjectName(QStringLiteral("hiveTrendsChartStyle"));
    m_mites->setHeaderControl(toggle);
    m_miteNote = footnote(QString(), m_mites);
    m_mites->body()->addWidget(m_miteNote);
    ranged->addWidget(m_mites);

    const auto dots = [&](const QString& title, const char* name, ValueColor color, DotTimeline*& timeline) {
        auto* card = new ReportSectionCard(title, {}, m_inRange);
        card->setObjectName(QString::fromLatin1(name));
        timeline = new DotTimeline({}, std::move(color), 28, 3, card);
        card->body()->addWidget(timeline);
        ranged->addWidget(card);
        return card;
    };
    m_brood = dots(
        t.hiveTrendsBrood(), "hiveTrendsBrood", [](int v) { return broodPatternColor(v); }, m_broodDots);
    m_temperament = dots(
        t.hiveTrendsTemperament(), "hiveTrendsTemperament", [](int v) { return temperamentColor(v); },
        m_temperamentDots);

    const QString lineTitles[] = {t.pdfFramesBees(), t.pdfFramesBrood(), t.pdfFramesHoney(),
                                  t.pdfFramesPollen(), t.pdfSupersOn()};
    for (const QString& title : lineTitles) {
        auto* card = new ReportSectionCard(title, {}, m_inRange);
        card->setObjectName(QStringLiteral("hiveTrendsLine"));
        auto* line = new SparklineChart({}, 100, s.primary, card);
        card->body()->addWidget(line);
        ranged->addWidget(card);
        m_lines.emplace_back(card, line);
    }

    m_queenRight = new ReportSectionCard(t.hiveTrendsQueenRight(), {}, m_inRange);
    m_queenRight->setObjectName(QStringLiteral("hiveTrendsQueenRight"));
    const QString chainLabels[] = {t.hiveTrendsQueen(), t.pdfEggs(), t.pdfLarvae(), t.pdfCappedBrood()};
    for (const QString& label : chainLabels) {
        auto* row = new QHBoxLayout;
        row->setSpacing(spacing::s);
        auto* name = typeLabel(label, TypeRole::bodySmall, s.onSurfaceVariant, m_queenRight, true);
        name->setFixedWidth(kChainLabelWidth);
        row->addWidget(name);
        auto* dotsRow = new TriDotRow(m_queenRight);
        dotsRow->setObjectName(QStringLiteral("hiveTrendsChainRow"));
        row->addWidget(dotsRow, 1);
        m_queenRight->body()->addLayout(row);
        m_chain.push_back(dotsRow);
    }
    m_queenRight->body()->addWidget(footnote(t.hiveTrendsQueenRightNote(), m_queenRight));
    ranged->addWidget(m_queenRight);

    // The charts run oldest to newest from left to right in either reading direction; the dates
    // under them follow the charts.
    auto* legendRow = new QWidget(m_inRange);
    legendRow->setLayoutDirection(Qt::LeftToRight);
    auto* legend = new QHBoxLayout(legendRow);
    legend->setContentsMargins(0, 0, 0, 0);
    m_earliest = typeLabel(QString(), TypeRole::bodySmall, s.onSurfaceVariant, legendRow, true);
    m_earliest->setObjectName(QStringLiteral("hiveTrendsEarliest"));
    m_latest = typeLabel(QString(), TypeRole::bodySmall, s.onSurfaceVariant, legendRow, true);
    m_latest->setObjectName(QStringLiteral("hiveTrendsLatest"));
    legend->addWidget(m_earliest);
    legend->addStretch(1);
    legend->addWidget(m_latest);
    ranged->addWidget(legendRow);

    m_states = new ReportStateView(content, this);
    m_states->showLoading();
    setBody(m_states);
}

UnitSystem HiveTrendsScreen::units() {
    if (!m_ref.hasContainer())
        return std::nullopt;
    const auto profile = m_ref.read(userProfileProvider);
    if (profile.hasValue() && !profile.hasError() && profile.value())
        return profile.value()->units;
    return std::nullopt;
}

void HiveTrendsScreen::setPdfWriter(const QString& hiveName) {
    const auto reports = m_ref.read(faceProvider<ReportsApi>());
    const QString language = trendsTexts(this).localeName();
    const QString id = m_hiveId;
    // The range is read when the export starts, so the file follows the range shown then.
    m_pdf->setWriter(
        [this, reports, id, language] {
            return reports->writeHiveInspectionPdf(id, rangeStart(m_range, Clock::now()), language);
        },
        trendsTexts(this).pdfSubject(hiveName));
}

void HiveTrendsScreen::chooseRange(Range range) {
    if (range == m_range)
        return;
    m_range = range;
    m_rangePicker->setCurrent(int(range));
    showRange();
}

void HiveTrendsScreen::showTrends(const AsyncValue<HiveTrends>& trends) {
    if (trends.hasError()) {
        m_trends.reset();
        m_states->showError(trendsTexts(this).hiveSomethingWrong());
        return;
    }
    if (!trends.hasValue()) {
        m_states->showLoading();
        return;
    }
    m_trends = trends.value();
    showAttention(m_trends->attention);
    showRange();
    m_states->showContent();
}

void HiveTrendsScreen::showRange() {
    if (!m_trends)
        return;
    const auto& all = m_trends->inspections;
    const bool none = all.empty();
    m_empty->setVisible(none);
    m_scroll->setVisible(!none);
    if (none)
        return;
    std::vector<HiveInspection> inRange;
    const auto start = rangeStart(m_range, Clock::now());
    for (const HiveInspection& i : all)
        if (!start || i.inspectedAt >= *start)
            inRange.push_back(i);
    const bool emptyRange = m_rangeEmpty = inRange.empty();
    m_emptyRange->setVisible(emptyRange);
    m_inRange->setVisible(!emptyRange);
    showSteadySections();
    if (emptyRange) {
        m_emptyRange->setText(trendsTexts(this).hiveTrendsNoneInRange(rangeLabel(m_range).toLower()));
        return;
    }
    const HiveTrendSeries series = HiveTrendFigures::seriesFor(inRange);
    showWeather(inRange);
    showCharts(series);
    showQueenRight(series);
    const AppLocalizations& t = trendsTexts(this);
    m_earliest->setText(t.hiveTrendsEarliest(shortDate(series.dates.front(), DateFormats::Skeleton::yMMMd)));
    m_latest->setText(t.hiveTrendsLatest(shortDate(series.dates.back(), DateFormats::Skeleton::yMMMd)));
}

void HiveTrendsScreen::showSteadySections() {
    const bool shown = m_trends && !m_trends->inspections.empty() && !m_rangeEmpty;
    m_attention->setVisible(shown && m_trends->attention.urgency != HiveAttentionUrgency::none);
    m_yearly->setVisible(shown && m_hasYears);
}

void HiveTrendsScreen::showAttention(const HiveAttention& attention) {
    if (attention.urgency == HiveAttentionUrgency::none)
        return;
    const bool red = attention.urgency == HiveAttentionUrgency::red;
    const ColorScheme& s = activeColorScheme();
    const QColor ink = red ? s.onErrorContainer : s.onTertiaryContainer;
    setSurfaceRole(m_attention, red ? SurfaceRole::errorContainer : SurfaceRole::tertiaryContainer);
    m_attentionIcon->setPixmap(
        Icons::pixmap(red ? QStringLiteral("error") : QStringLiteral("schedule"), 22, ink));
    QStringList lines;
    for (HiveAttentionReason reason : attention.reasons)
        lines << QStringLiteral("• ") + HiveTexts::reason(reason);
    m_attentionText->setText(lines.join(u'\n'));
    setLabelColor(m_attentionText, ink);
}

void HiveTrendsScreen::showYearly(const AsyncValue<HiveYearlyRollup>& rollup) {
    auto* grid = static_cast<QGridLayout*>(m_yearlyTable->layout());
    const bool shown =
        rollup.hasValue() && !rollup.hasError() && !rollup.isLoading() && !rollup.value().isEmpty();
    if (rollup.isLoading() && rollup.hasValue())
        return; // a refresh keeps the table shown until the new one lands
    clearLayout(grid);
    m_hasYears = shown;
    showSteadySections();
    if (!shown)
        return;
    const AppLocalizations& t = trendsTexts(this);
    const ColorScheme& s = activeColorScheme();
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(spacing::s);
    grid->setVerticalSpacing(spacing::xs);
    // The year column is half as wide as each of the others.
    grid->setColumnStretch(0, 1);
    for (int c = 1; c < 5; ++c)
        grid->setColumnStretch(c, 2);
    const QString heads[] = {t.pdfYear(), t.pdfHoney(), t.pdfMitesAvg(), t.pdfBroodAvg(), t.pdfTempAvg()};
    for (int c = 0; c < 5; ++c)
        grid->addWidget(typeLabel(heads[c], TypeRole::labelMedium, s.onSurfaceVariant, m_yearlyTable), 0, c);
    const auto mean = [&t](const std::optional<double>& avg, int n) {
        return avg ? t.pdfMean(QString::number(*avg, 'f', 1), n) : QStringLiteral("—");
    };
    int r = 1;
    const auto& rows = rollup.value().rows;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        grid->addWidget(thinDivider(m_yearlyTable), r++, 0, 1, 5);
        auto* year = typeLabel(QString::number(it->year), TypeRole::labelLarge, s.primary, m_yearlyTable);
        year->setObjectName(QStringLiteral("hiveTrendsYear"));
        grid->addWidget(year, r, 0);
        const QString cells[] = {honeyText(*it), mean(it->miteAvg, it->miteSamples),
                                 mean(it->broodAvg, it->broodSamples),
                                 mean(it->temperamentAvg, it->temperamentSamples)};
        for (int c = 0; c < 4; ++c) {
            auto* cell = typeLabel(cells[c], TypeRole::bodySmall, s.onSurface, m_yearlyTable);
            cell->setObjectName(QStringLiteral("hiveTrendsYearCell"));
            grid->addWidget(cell, r, c + 1);
        }
        ++r;
    }
}

void HiveTrendsScreen::showWeather(const std::vector<HiveInspection>& inRange) {
    auto* rows = m_weatherRows->layout();
    clearLayout(rows);
    std::vector<const HiveInspection*> withWeather;
    for (auto it = inRange.rbegin(); it != inRange.rend() && int(withWeather.size()) < kWeatherRows; ++it)
        if (it->weatherSnapshotJson && !it->weatherSnapshotJson->trimmed().isEmpty())
            withWeather.push_back(&*it);
    m_weather->setVisible(!withWeather.empty());
    const ColorScheme& s = activeColorScheme();
    const UnitSystem shownUnits = units();
    for (std::size_t i = 0; i < withWeather.size(); ++i) {
        if (i > 0)
            rows->addWidget(thinDivider(m_weatherRows));
        auto* row = new QWidget(m_weatherRows);
        row->setObjectName(QStringLiteral("hiveTrendsWeatherRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, spacing::xs, 0, spacing::xs);
        line->setSpacing(spacing::s);
        line->addWidget(typeLabel(shortDate(withWeather[i]->inspectedAt, DateFormats::Skeleton::MMMd),
                                  TypeRole::labelLarge, s.primary, row),
                        1);
        auto* text = typeLabel(snapshotText(*withWeather[i]->weatherSnapshotJson, shownUnits),
                               TypeRole::bodySmall, s.onSurface, row);
        text->setObjectName(QStringLiteral("hiveTrendsWeatherText"));
        line->addWidget(text, 3);
        rows->addWidget(row);
    }
}

void HiveTrendsScreen::showCharts(const HiveTrendSeries& series) {
    const bool anyMites = HiveTrendSeries::anyHas(series.varroa);
    m_mites->setVisible(anyMites);
    delete m_miteChart;
    m_miteChart = nullptr;
    if (anyMites) {
        const int threshold = m_trends->thresholds.varroa;
        auto* chart = new ToggleableSeverityChart(
            chartSeries(series.varroa), [threshold](int v) { return varroaColor(v, threshold); }, 120,
            miteScaleTop(threshold), m_mites, m_ref.containerOrNull());
        chart->setObjectName(QStringLiteral("hiveTrendsMiteChart"));
        chart->bars()->setEntryLabels(trendsTexts(this).hiveTrendsMites(), HiveTrendLabels::mites(series));
        m_miteChart = chart;
        m_mites->body()->insertWidget(0, m_miteChart);
        m_miteNote->setText(trendsTexts(this).hiveTrendsMitesNote(threshold));
    }
    m_brood->setVisible(HiveTrendSeries::anyHas(series.broodPattern));
    m_broodDots->setSeries(chartSeries(series.broodPattern));
    m_broodDots->setEntryLabels(trendsTexts(this).hiveTrendsBrood(),
                                HiveTrendLabels::ratings(series.broodPattern, series.dates));
    m_temperament->setVisible(HiveTrendSeries::anyHas(series.temperament));
    m_temperamentDots->setSeries(chartSeries(series.temperament));
    m_temperamentDots->setEntryLabels(trendsTexts(this).hiveTrendsTemperament(),
                                      HiveTrendLabels::ratings(series.temperament, series.dates));
    const std::vector<std::optional<std::int64_t>>* lines[] = {&series.framesOfBees, &series.framesOfBrood,
                                                               &series.framesOfHoney, &series.framesOfPollen,
                                                               &series.supers};
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        m_lines[i].first->setVisible(HiveTrendSeries::anyHas(*lines[i]));
        m_lines[i].second->setSeries(toReal(chartSeries(*lines[i])));
    }
}

void HiveTrendsScreen::showQueenRight(const HiveTrendSeries& series) {
    const std::vector<std::optional<TriBool>>* chain[] = {&series.queenSeen, &series.eggsSeen,
                                                          &series.larvaeSeen, &series.cappedBroodSeen};
    bool any = false;
    for (std::size_t i = 0; i < m_chain.size(); ++i) {
        any = any || HiveTrendSeries::anyHas(*chain[i]);
        m_chain[i]->setValues(*chain[i]);
    }
    m_queenRight->setVisible(any);
}

} // namespace vd
