#include "shared/charts/weight_history_card.h"

#include "l10n/date_formats.h"
#include "shared/charts/chart_style_toggle.h"
#include "shared/charts/toggleable_charts.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace vd {

namespace {
QLabel* styledLabel(const QString& text, TypeRole role, const QColor& color, const char* name,
                    QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(typeFont(role));
    setLabelColor(label, color);
    return label;
}
} // namespace

QString WeightHistoryCard::formatValue(double value) {
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    // Exact halves of the last decimal round away from zero.
    const double rounded = std::round(value * 10.0) / 10.0;
    return QString::number(rounded, 'f', 1);
}

QString WeightHistoryCard::formatChange(double change) {
    return change >= 0 ? QStringLiteral("+") + formatValue(change) : formatValue(change);
}

WeightHistoryCard::WeightHistoryCard(std::vector<WeightPoint> points, QString title, QWidget* parent,
                                     ProviderContainer* container)
    : QFrame(parent) {
    setObjectName(QStringLiteral("weightHistoryCard"));
    if (points.empty()) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    const ColorScheme& s = activeColorScheme();
    setSurfaceRole(this, SurfaceRole::container, radius::medium);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    layout->setSpacing(0);

    const WeightPoint& latest = points.back();
    const bool hasHistory = points.size() >= 2;
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(styledLabel(title, TypeRole::titleMedium, {}, "weightTitle", this), 0, Qt::AlignBottom);
    row->addStretch();
    if (hasHistory)
        row->addWidget(new ChartStyleToggle(this, container), 0, Qt::AlignBottom);
    row->addSpacing(spacing::s);
    QString latestText = formatValue(latest.value);
    if (latest.unit && !latest.unit->isEmpty())
        latestText += u' ' + *latest.unit;
    auto* value = styledLabel(latestText, TypeRole::titleMedium, {}, "weightLatest", this);
    QFont strong = value->font();
    strong.setWeight(QFont::DemiBold);
    value->setFont(strong);
    row->addWidget(value, 0, Qt::AlignBottom);
    if (hasHistory) {
        const double change = latest.value - points[points.size() - 2].value;
        row->addSpacing(6);
        row->addWidget(styledLabel(formatChange(change), TypeRole::bodySmall,
                                   change >= 0 ? s.primary : s.error, "weightChange", this),
                       0, Qt::AlignBottom);
    }
    layout->addLayout(row);
    layout->addWidget(
        styledLabel(DateFormats::yMMMd(latest.date), TypeRole::bodySmall, s.outline, "weightDate", this));
    if (hasHistory) {
        layout->addSpacing(spacing::m);
        RealSeries series;
        for (const WeightPoint& p : points)
            series.push_back(p.value);
        layout->addWidget(new ToggleablePlainChart(std::move(series), this, container));
    }
}

} // namespace vd
