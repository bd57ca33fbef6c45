/*
 * Estimates a system's flow from a typed count and a chosen rate per emitter or head, and hands
 * the result to its owner as field text. Each input change updates a member or the count field and
 * then calls show(), which rebuilds the visible state from the system type, the expanded flag and
 * a fresh estimate. No estimate is stored, so display and button cannot disagree. Estimates are in
 * gallons per hour and are converted to the user's unit only when applied.
 */
#include "features/irrigation/flow_rate_calculator.h"
#include "l10n/app_localizations.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/units.h"
#include "data/services/irrigation/public/flow_rate_estimator.h"
#include "shared/buttons.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/segmented_button.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace vd {

namespace {

// Chip labels and the values used in the estimate both come from these arrays by index, so a rate
// changed here changes in both places. Emitters are in gallons per hour, heads in gallons per
// minute.
constexpr std::array<double, 3> kEmitterGph{0.5, 1.0, 2.0};
constexpr std::array<double, 4> kHeadGpm{1.0, 2.0, 3.0, 4.0};

QWidget* chipRow(const QString& caption, SegmentedButton* chips, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing::s);
    layout->addWidget(plainTextLabel(caption, TypeRole::bodyMedium, {}, row));
    // The chips are created without a parent, so this is where the row takes ownership of them.
    chips->setParent(row);
    layout->addWidget(chips);
    layout->addStretch(1);
    return row;
}

// Labels have one decimal, so 0.5, 1.0 and 2.0 line up, and names are the prefix plus the index,
// as in emitterGph0 to emitterGph2.
template <std::size_t N>
SegmentedButton* valueChips(const std::array<double, N>& values, const QString& prefix) {
    std::vector<SegmentedButton::Segment> segments;
    for (std::size_t i = 0; i < N; ++i)
        segments.push_back({DecimalText::fixed(values[i], 1), {}, prefix + QString::number(i)});
    return new SegmentedButton(std::move(segments));
}

} // namespace

FlowRateCalculator::FlowRateCalculator(Units units, QWidget* parent)
    : QWidget(parent)
    , m_units(units) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("flowRateCalculator"));
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);

    m_pickNote = plainTextLabel(t.irrigationPickSystemTypeAbove(), TypeRole::bodySmall, s.onSurfaceVariant,
                                this, QStringLiteral("flowPickSystemNote"));
    column->addWidget(m_pickNote);
    m_toggle = textButton(QString(), this);
    m_toggle->setObjectName(QStringLiteral("flowCalculatorToggle"));
    column->addWidget(m_toggle, 0, Qt::AlignLeading);
    connect(m_toggle, &QPushButton::clicked, this, [this] {
        m_expanded = !m_expanded;
        show();
    });

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("flowCalculatorPanel"));
    auto* panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(spacing::m, 0, 0, 0);
    panel->setSpacing(spacing::s);
    m_count = new OutlinedField(QString(), m_panel);
    m_count->edit()->setObjectName(QStringLiteral("flowCountField"));
    m_count->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    panel->addWidget(m_count);
    // Recalculates on each keystroke. show() changes the label of this field but not its text, so
    // it does not set itself off again.
    connect(m_count->edit(), &QLineEdit::textChanged, this, [this] { show(); });

    m_emitterChips = valueChips(kEmitterGph, QStringLiteral("emitterGph"));
    // Highlights 1.0 before the handler is connected, so m_perEmitterGph is not written here. That
    // member has to start at 1.0 to agree with the chip; likewise m_perHeadGpm at 2.0 for the head
    // chips below.
    m_emitterChips->setCurrent(1);
    m_emitterRow = chipRow(t.irrigationPerEmitterGph(), m_emitterChips, m_panel);
    panel->addWidget(m_emitterRow);
    connect(m_emitterChips, &SegmentedButton::chosen, this, [this](int index) {
        m_perEmitterGph = kEmitterGph[std::size_t(index)];
        show();
    });
    m_headChips = valueChips(kHeadGpm, QStringLiteral("headGpm"));
    m_headChips->setCurrent(1);
    m_headRow = chipRow(t.irrigationPerHeadGpm(), m_headChips, m_panel);
    panel->addWidget(m_headRow);
    connect(m_headChips, &SegmentedButton::chosen, this, [this](int index) {
        m_perHeadGpm = kHeadGpm[std::size_t(index)];
        show();
    });
    m_soakerNote = plainTextLabel(FlowRateEstimator::soakerNote(units), TypeRole::bodySmall,
                                  s.onSurfaceVariant, m_panel, QStringLiteral("soakerNote"));
    panel->addWidget(m_soakerNote);
    m_estimate = plainTextLabel({}, TypeRole::bodyMedium, {}, m_panel, QStringLiteral("flowEstimate"));
    m_estimate->setTextFormat(Qt::RichText); // the number in semi-bold; every part is our own text
    panel->addWidget(m_estimate);
    m_metricNote = plainTextLabel(t.irrigationEstimatorUsesUsHardware(), TypeRole::bodySmall,
                                  s.onSurfaceVariant, m_panel, QStringLiteral("flowMetricNote"));
    QFont italic = m_metricNote->font();
    italic.setItalic(true);
    m_metricNote->setFont(italic);
    m_metricNote->setVisible(units == Units::metric);
    panel->addWidget(m_metricNote);
    m_use = filledButton(t.irrigationUseValue(), m_panel);
    m_use->setObjectName(QStringLiteral("useFlowEstimateButton"));
    panel->addWidget(m_use, 0, Qt::AlignLeading);
    // The estimate is taken anew and converted on the way out. The panel is folded before the
    // signal is emitted, so listeners find the calculator already closed.
    connect(m_use, &QPushButton::clicked, this, [this] {
        const auto gph = estimateGph();
        if (!gph)
            return;
        m_expanded = false;
        show();
        Q_EMIT applied(flowRateFieldText(m_units, *gph));
    });
    column->addWidget(m_panel);
    show();
}

void FlowRateCalculator::setSystem(std::optional<IrrigationType> type) {
    m_type = type;
    show();
}

std::optional<double> FlowRateCalculator::estimateGph() const {
    // This test must come first: the type is dereferenced below, which relies on
    // offersCalculator() refusing an empty one.
    if (!FlowRateEstimator::offersCalculator(m_type))
        return std::nullopt;
    return FlowRateEstimator::estimateGph(*m_type, m_count->edit()->text(), m_perEmitterGph, m_perHeadGpm);
}

// Hides the non-virtual QWidget::show(). Called on a FlowRateCalculator it refreshes the contents
// and does not make the widget itself visible; called through a QWidget pointer it is the ordinary
// Qt method.
void FlowRateCalculator::show() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const bool offered = FlowRateEstimator::offersCalculator(m_type);
    m_pickNote->setVisible(!offered);
    m_toggle->setVisible(offered);
    m_panel->setVisible(offered && m_expanded);
    m_toggle->setText(m_expanded ? t.irrigationHideCalculator() : t.irrigationHelpMeCalculate());
    setButtonIcon(m_toggle, m_expanded ? QStringLiteral("unfold_less") : QStringLiteral("calculate"));
    // Everything below needs a type. Stopping here leaves old texts in the panel, but the panel
    // has just been hidden.
    if (!offered)
        return;
    const IrrigationType type = *m_type;
    m_count->setLabel(FlowRateEstimator::countLabel(type));
    // Drip and micro-spray share the emitter chips, sprinklers use the head chips, and a soaker
    // hose has a note instead of a rate to pick.
    m_emitterRow->setVisible(type == IrrigationType::drip || type == IrrigationType::microSpray);
    m_headRow->setVisible(type == IrrigationType::sprinkler);
    m_soakerNote->setVisible(type == IrrigationType::soakerHose);
    const auto gph = estimateGph();
    m_estimate->setVisible(gph.has_value());
    if (gph)
        m_estimate->setText(t.irrigationEstimatedFlowBGph(DecimalText::fixed(*gph, 1)));
    // Without an estimate the button is greyed out but stays in place, while the estimate line
    // disappears.
    m_use->setEnabled(gph.has_value());
}

} // namespace vd
