/*
 * Edits a plot's width, length and area override and shows the area worked out from them. Typing
 * restarts a single-shot timer; when it runs out, save() turns the three texts into optional
 * numbers and writes them in one call if they differ from m_plot. A save leaves m_plot alone:
 * setPlot() brings in the stored sizes, and both the area line and the next comparison follow
 * those.
 */
#include "features/plants/plots/plot_dimensions_card.h"

#include "data/services/plants/public/plants_api.h"
#include "data/services/plots/public/plot_area.h"
#include "features/plants/plant_style.h"
#include "features/plants/plots/plot_widget_parts.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/failure_reason.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

namespace vd {

namespace {
// At least one decimal, as the stored real reads: 4 shows as 4.0.
QString storedText(const std::optional<double>& v) {
    if (!v)
        return {};
    // Up to 12 significant digits: 2.5 stays "2.5" and 4 gains its ".0" below. An exponent form
    // such as "1e+15" is left alone, since a suffix after it would no longer read as a number.
    QString t = QString::number(*v, 'g', 12);
    if (!t.contains(u'.') && !t.contains(u'e'))
        t += QStringLiteral(".0");
    return t;
}

// The column's new value: the parsed number, none for blank text, the stored value when the text
// is not a number.
std::optional<double> typedOr(const QLineEdit* field, const std::optional<double>& stored) {
    // Blank must be told apart from unreadable text, because blank clears the column while
    // unreadable text falls back to the stored value.
    if (field->text().trimmed().isEmpty())
        return std::nullopt;
    const auto v = parseSizeText(field->text());
    return v ? v : stored;
}
} // namespace

PlotDimensionsCard::PlotDimensionsCard(const Zone& plot, ProviderContainer& container, QWidget* parent)
    : PlotSectionCard(QStringLiteral("sizeCard"),
                      AppLocalizations::ofOrTemplate().plantsPlotDimensionsCaption(), parent)
    , m_plot(plot)
    , m_container(container) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* column = this->column();
    auto* header = this->header();
    m_area = typeLabel({}, TypeRole::labelLarge, s.onSurface, this, true);
    m_area->setObjectName(QStringLiteral("plotAreaText"));
    header->addWidget(m_area);
    const auto field = [&](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // textEdited comes from the user's typing and not from setText(), so filling the fields in
        // setPlot() starts no save. Starting a running timer begins its delay again.
        connect(e, &QLineEdit::textEdited, this, [this] { m_pause.start(); });
        return e;
    };
    m_width = field(QStringLiteral("plotWidth"));
    m_length = field(QStringLiteral("plotLength"));
    m_override = field(QStringLiteral("plotArea"));
    auto* sides = new QHBoxLayout;
    sides->addWidget(labelledField(t.plantsWidthFt(), m_width, this), 1);
    sides->addWidget(typeLabel(QStringLiteral("\u00D7"), TypeRole::titleMedium, s.onSurface, this, true), 0,
                     Qt::AlignBottom);
    sides->addWidget(labelledField(t.plantsLengthFt(), m_length, this), 1);
    column->addLayout(sides);
    column->addWidget(labelledField(t.plantsAreaInSqftIrregularShapes(), m_override, this));
    m_problem = typeLabel({}, TypeRole::bodySmall, s.error, this);
    m_problem->setObjectName(QStringLiteral("sizeProblem"));
    m_problem->hide();
    column->addWidget(m_problem);
    m_pause.setSingleShot(true);
    m_pause.setInterval(kSaveDelayMs);
    connect(&m_pause, &QTimer::timeout, this, &PlotDimensionsCard::save);
    // m_plot already holds this plot, so setPlot() would take it for the same one and leave the
    // fields empty. Without an id it counts as another plot and the fields are filled.
    m_plot.id.clear();
    setPlot(plot);
}

void PlotDimensionsCard::setPlot(const Zone& plot) {
    const bool other = plot.id != m_plot.id;
    m_plot = plot;
    if (other) {
        // The pending save was started for the previous plot's text, which is replaced below,
        // while m_plot already carries the new id.
        m_pause.stop();
        m_width->setText(storedText(plot.widthFt));
        m_length->setText(storedText(plot.lengthFt));
        m_override->setText(storedText(plot.areaSqftOverride));
    }
    showArea();
}

void PlotDimensionsCard::showArea() {
    const auto area = plotAreaSqft(m_plot);
    m_area->setText(area ? sqftText(*area) : QString());
}

void PlotDimensionsCard::save() {
    const auto& t = AppLocalizations::ofOrTemplate();
    // A direct call may come while the timer still runs; stopping it avoids a second save of the
    // same text.
    m_pause.stop();
    const auto width = typedOr(m_width, m_plot.widthFt);
    const auto length = typedOr(m_length, m_plot.lengthFt);
    const auto area = typedOr(m_override, m_plot.areaSqftOverride);
    // One negative size holds back all three, so the columns are not written in part. Zero passes.
    for (const auto& v : {width, length, area})
        if (v && *v < 0) {
            m_problem->setText(t.plantsPlotSizesNegative());
            m_problem->show();
            return;
        }
    m_problem->hide();
    // Compares optionals: none equals none but differs from 0. With 4 stored, "4.0" is no change,
    // and neither is a text that fell back to the stored value.
    if (width == m_plot.widthFt && length == m_plot.lengthFt && area == m_plot.areaSqftOverride)
        return;
    // After a failure m_plot still has the stored sizes, so the next save finds the same
    // difference and sends it again.
    whenAnswered(this,
                 m_container.read(faceProvider<PlantsApi>())->resizePlot(m_plot.id, width, length, area),
                 [](const Result<void>& saved) {
                     if (!saved)
                         showSnackBarNow(SnackBarMessenger::root(), writeFailedText(saved.failure()));
                 });
}

} // namespace vd
