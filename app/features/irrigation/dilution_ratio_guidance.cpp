/*
 * Builds a foldable dial chart and a row of brand chips, and turns a tap on a chip into a signal
 * carrying the ratio as text, leaving the ratio field to whoever listens. The constructor creates
 * the widgets once; show() then sets texts and visibility from two pieces of state, the fold flag
 * and the checked state of the disc switch. The fold toggle and the disc switch both lead back to
 * show(), so the dial labels match the table that a tap reads.
 */
#include "features/irrigation/dilution_ratio_guidance.h"
#include "l10n/app_localizations.h"

#include "data/services/irrigation/public/dilution_ratio_advice.h"
#include "shared/buttons.h"
#include "shared/flow_layout.h"
#include "shared/plain_text_label.h"
#include "shared/settings_rows.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

QPushButton* ratioChip(const QString& text, const QString& name, QWidget* parent) {
    QPushButton* b = outlinedButton(text, parent);
    b->setObjectName(name);
    setCompact(b);
    return b;
}

} // namespace

DilutionRatioGuidance::DilutionRatioGuidance(QWidget* parent)
    : QWidget(parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("dilutionRatioGuidance"));
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);
    // Created without text because show() picks the wording and icon from m_expanded.
    m_toggle = textButton(QString(), this);
    m_toggle->setObjectName(QStringLiteral("ezfloHelperToggle"));
    column->addWidget(m_toggle, 0, Qt::AlignLeading);
    connect(m_toggle, &QPushButton::clicked, this, [this] {
        m_expanded = !m_expanded;
        show();
    });

    m_chart = new QWidget(this);
    m_chart->setObjectName(QStringLiteral("ezfloChart"));
    auto* chart = new QVBoxLayout(m_chart);
    chart->setContentsMargins(spacing::m, 0, 0, 0);
    chart->setSpacing(spacing::s);
    chart->addWidget(plainTextLabel(t.irrigationEzFloHoseBib(), TypeRole::titleSmall, {}, m_chart));
    m_disc = new SettingsSwitchRow(t.irrigationUsingColorFloDisc(), t.irrigationStockUnitNoDisc(), m_chart,
                                   QStringLiteral("floDisc"));
    chart->addWidget(m_disc);
    // The row's subtitle label is looked up by object name so that show() can reword it as the
    // switch flips. findChild gives null when no label has that name, hence the check in show().
    m_discNote = m_disc->findChild<QLabel*>(QStringLiteral("rowSubtitle"));
    connect(m_disc, &SettingsSwitchRow::toggled, this, [this] { show(); });
    chart->addWidget(plainTextLabel(t.irrigationFeedRatePositionDial(), TypeRole::bodyMedium, {}, m_chart));
    auto* dial = new QWidget(m_chart);
    auto* dialFlow = new FlowLayout(dial, spacing::s, spacing::s);
    // One chip per entry of kDial, with the chip's position as its table index. The same index is
    // used on kDialWithDisc, so both tables need to list the dial positions in the same order and
    // number.
    for (std::size_t i = 0; i < DilutionRatioAdvice::kDial.size(); ++i) {
        QPushButton* b = ratioChip(QString(), QStringLiteral("dialChip%1").arg(i), dial);
        dialFlow->addWidget(b);
        m_dialChips << b;
        // Captures the index, not the ratio: the table is chosen at the moment of the tap, so chip
        // 2 sends entry 2 of whichever table the switch selects then. Flipping the switch alone
        // emits nothing, and a ratio chosen earlier stays as it was.
        connect(b, &QPushButton::clicked, this, [this, i] {
            const auto& table =
                withFloDisc() ? DilutionRatioAdvice::kDialWithDisc : DilutionRatioAdvice::kDial;
            Q_EMIT ratioChosen(QString::number(table[i].ratio));
        });
    }
    chart->addWidget(dial);
    QLabel* mainline =
        plainTextLabel(t.irrigationMainlineEzFloUnits(), TypeRole::bodySmall, s.onSurfaceVariant, m_chart);
    QFont italic = mainline->font();
    italic.setItalic(true);
    mainline->setFont(italic);
    chart->addWidget(mainline);
    QPushButton* suggest = outlinedButton(t.irrigationSuggestSpeedMe(), m_chart);
    suggest->setObjectName(QStringLiteral("suggestSpeedButton"));
    chart->addWidget(suggest, 0, Qt::AlignLeading);
    connect(suggest, &QPushButton::clicked, this, [this] { Q_EMIT suggestRequested(withFloDisc()); });
    column->addWidget(m_chart);

    column->addWidget(plainTextLabel(t.irrigationOtherBrands(), TypeRole::bodyMedium, {}, this));
    auto* brands = new QWidget(this);
    auto* brandFlow = new FlowLayout(brands, spacing::s, spacing::s);
    for (std::size_t i = 0; i < DilutionRatioAdvice::kOtherBrands.size(); ++i) {
        const RatioChip& brand = DilutionRatioAdvice::kOtherBrands[i];
        QPushButton* b =
            ratioChip(QString::fromUtf8(brand.label), QStringLiteral("brandChip%1").arg(i), brands);
        brandFlow->addWidget(b);
        // Brand ratios don't depend on the disc, so the number is fixed here and copied into the
        // lambda.
        const int ratio = brand.ratio;
        connect(b, &QPushButton::clicked, this,
                [this, ratio] { Q_EMIT ratioChosen(QString::number(ratio)); });
    }
    column->addWidget(brands);
    // Has to come last: show() reads the switch and fills the chips created above, and it folds
    // the chart, as m_expanded starts false.
    show();
}

bool DilutionRatioGuidance::withFloDisc() const {
    return m_disc->isChecked();
}

// Refreshes the widgets from the current state and can be called repeatedly. It hides
// QWidget::show() by name, so an unqualified call inside this class lands here and does not make
// the widget itself visible.
void DilutionRatioGuidance::show() {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_toggle->setText(m_expanded ? t.irrigationHideEzFloHelper() : t.irrigationEzFloRatioHelper());
    setButtonIcon(m_toggle, m_expanded ? QStringLiteral("unfold_less") : QStringLiteral("tune"));
    m_chart->setVisible(m_expanded);
    if (m_discNote)
        m_discNote->setText(withFloDisc() ? t.irrigationStrongerConcentration()
                                          : t.irrigationStockUnitNoDisc());
    const auto& table = withFloDisc() ? DilutionRatioAdvice::kDialWithDisc : DilutionRatioAdvice::kDial;
    for (int i = 0; i < m_dialChips.size(); ++i)
        m_dialChips[i]->setText(DilutionRatioAdvice::dialChipLabel(table[std::size_t(i)]));
}

} // namespace vd
