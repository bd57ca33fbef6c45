#include "features/apiary/hives_weather_section.h"

#include "data/enums/enum_support.h"
#include "features/apiary/hive_texts.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/charts/month_strip_chart.h"
#include "shared/icons.h"
#include "shared/info/info_dot.h"
#include "shared/list_tile.h"
#include "shared/plain_text_label.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

namespace {

constexpr double kMmPerInch = 25.4;

const AppLocalizations& weatherTexts() {
    return AppLocalizations::ofOrTemplate();
}

QWidget* weatherMetric(const QString& value, const QString& caption, const char* name, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* v = plainTextLabel(value, TypeRole::titleMedium, {}, box, QStringLiteral("metricValue"));
    v->setAlignment(Qt::AlignCenter);
    column->addWidget(v);
    auto* c = plainTextLabel(caption, TypeRole::labelSmall, activeColorScheme().onSurfaceVariant, box);
    c->setAlignment(Qt::AlignCenter);
    column->addWidget(c);
    return box;
}

QWidget* weatherNote(const QString& icon, const QColor& color, const QString& text, const char* name,
                     QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QString::fromLatin1(name));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Icons::label(icon, 18, color, row), 0, Qt::AlignTop);
    layout->addWidget(plainTextLabel(text, TypeRole::bodySmall, {}, row, QStringLiteral("noteText")), 1);
    return row;
}

} // namespace

HivesWeatherSection::HivesWeatherSection(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("hivesWeatherSection"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(spacing::s);
    hide();
}

void HivesWeatherSection::setSurface(std::optional<HiveWeatherSurface> surface, bool metric) {
    m_surface = std::move(surface);
    m_metric = metric;
    rebuild();
}

void HivesWeatherSection::setNotes(std::optional<SeasonalNotes> notes) {
    m_notes = std::move(notes);
    rebuild();
}

QString HivesWeatherSection::figureText(std::optional<int> days, std::optional<int> normal) {
    if (!days)
        return QStringLiteral("\u2014");
    if (!normal)
        return QString::number(*days);
    return weatherTexts().hiveWeatherFigure(*days, *normal);
}

QString HivesWeatherSection::moistureText(const MoistureReadout& moisture, bool metric) {
    const AppLocalizations& t = weatherTexts();
    QStringList parts;
    if (moisture.drought != DroughtLevel::none)
        parts << t.hiveWeatherDrought(enumName(moisture.drought).toUpper());
    if (moisture.rainIn) {
        const double rain = *moisture.rainIn;
        // Millimetres for a metric profile; inches keep two decimals below one inch.
        const QString amount = metric ? QString::number(rain * kMmPerInch, 'f', 1)
                                      : QString::number(rain, 'f', rain >= 1 ? 1 : 2);
        const QString unit = metric ? t.hiveWeatherUnitMm() : t.hiveWeatherUnitIn();
        if (!moisture.normalIn || *moisture.normalIn <= 0) {
            parts << t.hiveWeatherRainPlain(amount, unit);
        } else {
            const double ratio = rain / *moisture.normalIn;
            parts << (ratio >= 1.4  ? t.hiveWeatherRainAbove(amount, unit)
                      : ratio > 0.6 ? t.hiveWeatherRainNormal(amount, unit)
                                    : t.hiveWeatherRainBelow(amount, unit));
        }
    }
    return parts.join(HiveTexts::dot());
}

void HivesWeatherSection::rebuild() {
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    setVisible(m_surface.has_value());
    if (!m_surface)
        return;
    const AppLocalizations& t = weatherTexts();
    const ColorScheme& s = activeColorScheme();
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    setSurfaceRole(divider, SurfaceRole::outlineVariant, 0);
    m_column->addWidget(divider);
    const auto line = [&](const QString& text, const char* name) {
        m_column->addWidget(
            plainTextLabel(text, TypeRole::bodyMedium, s.onSurfaceVariant, this, QString::fromLatin1(name)));
    };
    if (m_surface->noCoordinates) {
        line(t.hiveWeatherAway(), "weatherAway");
        return;
    }
    if (!m_surface->foraging && !m_surface->moisture) {
        line(t.hiveWeatherUnavailable(), "weatherUnavailable");
        return;
    }
    if (const auto& f = m_surface->foraging) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("foragingRow"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(
            plainTextLabel(t.hiveWeatherForagingDays(), TypeRole::labelMedium, s.onSurfaceVariant, row));
        const QString info =
            (m_metric ? t.hiveWeatherForagingInfoMetric() : t.hiveWeatherForagingInfoImperial()) +
            QStringLiteral("\n\n") +
            (f->noNormals ? t.hiveWeatherNoNormalsInfo() : t.hiveWeatherNormalsInfo());
        auto* dot = new InfoDot(t.hiveWeatherForagingDays(), info, {}, row);
        dot->setObjectName(QStringLiteral("foragingInfo"));
        layout->addWidget(dot);
        layout->addStretch(1);
        const QString month =
            DateFormats::format(QDateTime(f->asOf.isValid() ? f->asOf : QDate(2001, 1, 1), QTime(12, 0)),
                                DateFormats::Skeleton::MMM);
        layout->addWidget(weatherMetric(figureText(f->monthDays, f->monthNormal), month, "monthFigure", row));
        layout->addSpacing(spacing::l);
        layout->addWidget(weatherMetric(figureText(f->seasonDays, f->seasonNormal), t.hiveWeatherSeason(),
                                        "seasonFigure", row));
        m_column->addWidget(row);
        if (!f->strip.empty()) {
            auto* strip = new MonthStripChart(f->strip, {}, 30, this);
            strip->setObjectName(QStringLiteral("foragingStrip"));
            m_column->addWidget(strip);
        }
    }
    if (const auto& m = m_surface->moisture) {
        const QString text = moistureText(*m, m_metric);
        if (!text.isEmpty()) {
            auto* row = new QWidget(this);
            row->setObjectName(QStringLiteral("moistureLine"));
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(Icons::label(QStringLiteral("water_drop"), 18, s.primary, row));
            layout->addWidget(
                plainTextLabel(text, TypeRole::bodySmall, {}, row, QStringLiteral("moistureText")), 1);
            layout->addWidget(new InfoDot(t.hiveWeatherMoisture(), t.hiveWeatherMoistureInfo(), {}, row));
            m_column->addWidget(row);
        }
    }
    if (m_notes) {
        if (m_notes->hotAndDry)
            m_column->addWidget(weatherNote(QStringLiteral("local_florist"), s.tertiary,
                                            t.hiveWeatherHotDry(), "hotDryNote", this));
        if (m_notes->warmPastFirstFrost)
            m_column->addWidget(weatherNote(QStringLiteral("pest_control"), s.outline,
                                            t.hiveWeatherWarmPastFrost(), "warmPastFrostNote", this));
    }
    if (HomeTabPages::hasPage(ShellPage::apiaryReport)) {
        auto* report = makeListTile({.icon = QStringLiteral("insights"),
                                     .title = t.hiveWeatherReport(),
                                     .subtitle = t.hiveWeatherReportHint(),
                                     .objectName = QStringLiteral("weatherReportLink")},
                                    this);
        connect(report, &QPushButton::clicked, this, [this] {
            if (Page* page = HomeTabPages::createPage(ShellPage::apiaryReport))
                HomeTabPages::pushFrom(this, page);
        });
        m_column->addWidget(report);
    }
}

} // namespace vd
