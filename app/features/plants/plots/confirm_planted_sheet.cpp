/*
 * Lists planned plantings with a tick and a count each, and emits the ticked ones when the button
 * is pressed. Ticks are kept in m_checked and counts are read from their fields on demand. Each
 * change runs showButton, which uses results() to decide whether the button is enabled, and the
 * click calls results() again for what it emits.
 */
#include "features/plants/plots/confirm_planted_sheet.h"

#include "features/plants/plots/plot_widget_parts.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vd {

ConfirmPlantedSheet::ConfirmPlantedSheet(std::vector<ConfirmPlantedOption> options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("confirmPlantedSheet"));
    const auto& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, spacing::l, 20, spacing::xl);
    column->setSpacing(spacing::xs);
    auto* header = new QHBoxLayout;
    header->addWidget(Icons::label(QStringLiteral("local_florist"), 22, s.primary, this));
    header->addSpacing(spacing::s);
    header->addWidget(typeLabel(t.plantsConfirmWhatPlanted(), TypeRole::titleLarge, s.onSurface, this), 1);
    column->addLayout(header);
    column->addWidget(
        typeLabel(t.plantsUncheckAnythingSkippedAdjust(), TypeRole::bodySmall, s.outline, this));
    column->addSpacing(spacing::s);
    // Digits only, so a sign or a decimal point cannot be typed. An empty field is allowed, and so
    // is 0, which results() has to refuse.
    const auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    for (const auto& option : m_options) {
        m_checked << option.plantingId;
        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 2, 0, 2);
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("tick_") + option.plantingId);
        // Set before toggled is connected: the handler calls showButton, which uses m_error and
        // m_confirm, and those are made after this loop.
        box->setChecked(true);
        line->addWidget(box);
        line->addWidget(typeLabel(option.label, TypeRole::bodyMedium, s.onSurface, this), 1);
        auto* count = new QLineEdit(option.quantity ? QString::number(*option.quantity) : QString(), this);
        count->setObjectName(QStringLiteral("count_") + option.plantingId);
        count->setFixedWidth(60);
        count->setAlignment(Qt::AlignCenter);
        count->setValidator(digits);
        line->addWidget(count);
        m_counts[option.plantingId] = count;
        column->addLayout(line);
        connect(box, &QCheckBox::toggled, this, [this, id = option.plantingId, count](bool on) {
            // Removing first keeps an id in the list at most once, so its size can serve as the
            // number on the button.
            m_checked.removeAll(id);
            if (on)
                m_checked << id;
            count->setEnabled(on);
            showButton();
        });
        connect(count, &QLineEdit::textChanged, this, [this] { showButton(); });
    }
    m_error = typeLabel(t.plantsCountsStartUntickLine(), TypeRole::bodySmall, s.error, this);
    m_error->setObjectName(QStringLiteral("countError"));
    column->addSpacing(spacing::l);
    column->addWidget(m_error);
    m_confirm = filledButton(QString(), this, QStringLiteral("check"));
    m_confirm->setObjectName(QStringLiteral("markPlantedButton"));
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (const auto r = results(); r && !r->empty())
            Q_EMIT answered(*r);
    });
    column->addWidget(m_confirm);
    column->addStretch(1);
    // Gives the button its first text and state, and hides the error if the initial counts are
    // valid.
    showButton();
}

// Follows the order of m_options, not the order of ticking. With a ticked 5 and an unticked 0 the
// result is one entry of 5, since unticked lines are skipped before their count is read; ticking
// the second line turns the whole result into none. A ticked line without a number is kept and
// passed on without a count.
std::optional<std::vector<ConfirmPlantedResult>> ConfirmPlantedSheet::results() const {
    std::vector<ConfirmPlantedResult> out;
    for (const auto& option : m_options) {
        if (!m_checked.contains(option.plantingId))
            continue;
        const auto count = typedWholeNumber(m_counts.at(option.plantingId));
        if (count && *count < 1)
            return std::nullopt;
        out.push_back({option.plantingId, count});
    }
    return out;
}

// Nothing ticked is a valid but empty result: the error stays hidden, yet the button is disabled.
// A ticked count of 0 shows the error and disables it too.
void ConfirmPlantedSheet::showButton() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto n = m_checked.size();
    m_confirm->setText(n == 0   ? t.plantsMarkPlanted()
                       : n == 1 ? t.plantsMarkOnePlanted()
                                : t.plantsMarkCountPlanted(static_cast<int>(n)));
    const bool valid = results().has_value();
    m_error->setVisible(!valid);
    m_confirm->setEnabled(n > 0 && valid);
}

} // namespace vd
