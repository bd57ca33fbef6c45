#include "shared/chores/watered_sheet.h"

#include "l10n/app_localizations.h"
#include "shared/awaiting.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/chores/chore_sheet_column.h"
#include "shared/icons.h"
#include "shared/sheet_answer.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace vd {

namespace {
struct LightPass {
    const char* name; // object name
    QString (AppLocalizations::*label)() const;
    const char* metric;
    const char* imperial;
    double inches;
};
constexpr LightPass kLightPasses[] = {
    {"wateredQuickSplash", &AppLocalizations::wateredQuickSplash, "6 mm", "\u00BC\"", 0.25},
    {"wateredGoodSoak", &AppLocalizations::wateredGoodSoak, "13 mm", "\u00BD\"", 0.5},
    {"wateredDeepSoak", &AppLocalizations::wateredDeepSoak, "25 mm", "1\"", 1.0},
};

QLabel* wateredCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(inReadingDirection(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(typeFont(TypeRole::bodySmall));
    setLabelColor(label, activeColorScheme().onSurfaceVariant);
    alignToReadingEdge(label);
    return label;
}

QFrame* wateredDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    setLabelColor(line, activeColorScheme().outlineVariant);
    return line;
}
} // namespace

QString waterAmountText(double inches, Units units) {
    if (units == Units::metric)
        return QString::number(inches * 25.4, 'f', 1) + QStringLiteral(" mm");
    return QString::number(inches, 'f', 2) + QLatin1Char('"');
}

WateredSheet::WateredSheet(std::vector<WaterPlantOption> options, Units units, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options)) {
    setObjectName(QStringLiteral("wateredSheet"));
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    auto* column = choreSheetColumn(this, QStringLiteral("water_drop"), t.wateredTitle());

    if (!m_options.empty()) {
        column->addWidget(wateredCaption(t.wateredUncheckHint(), this));
        for (const WaterPlantOption& option : m_options) {
            m_checked << option.plantingId;
            auto* row = new QWidget(this);
            auto* rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(0, spacing::xs, 0, spacing::xs);
            rowLayout->setSpacing(spacing::m);
            auto* box = new QCheckBox(row);
            box->setObjectName(QStringLiteral("wateredPlant_") + option.plantingId);
            box->setChecked(true);
            box->setAccessibleName(option.label);
            rowLayout->addWidget(box, 0, Qt::AlignTop);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(2);
            auto* name = new QLabel(option.label, row);
            name->setFont(typeFont(TypeRole::bodyLarge));
            name->setWordWrap(true);
            alignToReadingEdge(name);
            texts->addWidget(name);
            auto* need = wateredCaption(t.wateredNeeds(waterAmountText(option.neededInches, units)), row);
            texts->addWidget(need);
            rowLayout->addLayout(texts, 1);
            column->addWidget(row);
            const QString id = option.plantingId;
            connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
                m_checked.removeAll(id);
                if (on)
                    m_checked << id;
                showEnabled();
            });
        }
        column->addWidget(wateredDivider(this));
    }

    auto* main = kitButton(ButtonRole::filled, m_options.empty() ? t.wateredEverything() : t.wateredChecked(),
                           this, QStringLiteral("check"), QStringLiteral("wateredMainButton"));
    column->addWidget(main);
    m_logButtons.push_back(main);
    connect(main, &QPushButton::clicked, this, [this] { finish(std::nullopt); });
    column->addWidget(wateredCaption(t.wateredResetsClock(), this));

    column->addWidget(wateredCaption(t.wateredLightPass(), this));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(spacing::s);
    for (const LightPass& pass : kLightPasses) {
        const QString amount = QString::fromUtf8(units == Units::metric ? pass.metric : pass.imperial);
        auto* chip = kitButton(ButtonRole::outlined, t.wateredChip((t.*pass.label)(), amount), this,
                               QStringLiteral("water_drop"), QString::fromLatin1(pass.name));
        setCompact(chip);
        chips->addWidget(chip);
        m_logButtons.push_back(chip);
        const double inches = pass.inches;
        connect(chip, &QPushButton::clicked, this, [this, inches] { finish(inches); });
    }
    chips->addStretch(1);
    column->addLayout(chips);
    showEnabled();
}

void WateredSheet::showEnabled() {
    const bool canLog = m_options.empty() || !m_checked.isEmpty();
    for (QPushButton* b : m_logButtons)
        b->setEnabled(canLog);
}

void WateredSheet::finish(std::optional<double> depth) {
    if (!m_options.empty() && m_checked.isEmpty())
        return;
    Q_EMIT finished({depth, m_options.empty() ? std::nullopt : std::optional(m_checked)});
}

std::optional<WateredResult> showWateredSheet(QWidget* context, std::vector<WaterPlantOption> options,
                                              Units units) {
    return askInSheet(context, new WateredSheet(std::move(options), units), &WateredSheet::finished);
}

QCoro::Task<std::optional<WateredResult>> askWatered(QWidget* context, std::vector<WaterPlantOption> options,
                                                     Units units) {
    auto* content = new WateredSheet(std::move(options), units);
    auto* sheet = new BottomSheet(content, context);
    auto answer = std::make_shared<std::optional<WateredResult>>();
    QObject::connect(content, &WateredSheet::finished, sheet, [answer, sheet](const WateredResult& result) {
        *answer = result;
        sheet->accept();
    });
    const int code = co_await execAsync(sheet);
    co_return code == QDialog::Accepted ? *answer : std::nullopt;
}

} // namespace vd
