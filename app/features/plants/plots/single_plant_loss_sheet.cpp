#include "features/plants/plots/single_plant_loss_sheet.h"

#include "features/plants/plant_labels.h"
#include "features/plants/plots/plot_widget_parts.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

QWidget* sheetStepHeader(const QString& title, QWidget* parent, std::function<void()> onBack) {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (onBack) {
        auto* back =
            iconButton(QStringLiteral("arrow_back"), t.plantsBack(), QStringLiteral("stepBack"), row);
        QObject::connect(back, &QToolButton::clicked, row, [onBack] { onBack(); });
        layout->addWidget(back);
    }
    auto* label = typeLabel(title, TypeRole::titleLarge, activeColorScheme().onSurface, row);
    label->setObjectName(QStringLiteral("stepTitle"));
    layout->addWidget(label, 1);
    return row;
}

void addLossCategoryButtons(QVBoxLayout* column, QWidget* parent, std::function<void()> died,
                            std::function<void()> harvested, std::function<void()> madeRoom,
                            std::function<void()> archived) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const std::vector<std::tuple<ButtonRole, QString, QString, QString, std::function<void()>>> buttons{
        {ButtonRole::tonal, t.plantsPlantDied(), QStringLiteral("local_florist"),
         QStringLiteral("diedButton"), died},
        {ButtonRole::outlined, t.plantsHarvestedDoneSeason(), QStringLiteral("check_circle"),
         QStringLiteral("harvestedButton"), harvested},
        {ButtonRole::outlined, t.plantsReasonRemovedToMakeRoom(), QStringLiteral("swap_horiz"),
         QStringLiteral("madeRoomButton"), madeRoom},
        {ButtonRole::outlined, t.plantsArchiveButton(), QStringLiteral("archive"),
         QStringLiteral("archiveButton"), archived}};
    for (const auto& [role, text, icon, name, action] : buttons) {
        auto* b = kitButton(role, text, parent, icon, name);
        QObject::connect(b, &QPushButton::clicked, parent, [action] { action(); });
        column->addWidget(b);
    }
}

SinglePlantLossSheet::SinglePlantLossSheet(std::int64_t count,
                                           std::optional<std::vector<ArchivedReason>> preset, QWidget* parent)
    : QWidget(parent)
    , m_steps(count, std::move(preset)) {
    setObjectName(QStringLiteral("singlePlantLossSheet"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(20, spacing::s, 20, spacing::xl);
    m_column->setSpacing(spacing::s);
    showStep();
}

void SinglePlantLossSheet::showStep() {
    clearLayout(m_column);
    switch (m_steps.step()) {
    case SinglePlantLossSteps::Step::quantity:
        showQuantity();
        break;
    case SinglePlantLossSteps::Step::category:
        showCategory();
        break;
    case SinglePlantLossSteps::Step::reason:
        showReasons();
        break;
    }
    m_column->addStretch(1);
}

void SinglePlantLossSheet::showQuantity() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    m_column->addWidget(sheetStepHeader(t.plantsHowManyDied(), this, {}));
    auto* all = filledButton(t.plantsLossAllCount(static_cast<int>(m_steps.count())), this);
    all->setObjectName(QStringLiteral("allButton"));
    connect(all, &QPushButton::clicked, this, [this] {
        m_steps.all();
        showStep();
    });
    m_column->addWidget(all);
    if (!m_steps.partialMode()) {
        auto* some = outlinedButton(t.plantsSomeThem(), this);
        some->setObjectName(QStringLiteral("someButton"));
        connect(some, &QPushButton::clicked, this, [this] {
            m_steps.startPartial();
            showStep();
        });
        m_column->addWidget(some);
        return;
    }
    auto* line = new QHBoxLayout;
    line->addStretch(1);
    auto* minus = iconButton(QStringLiteral("remove_circle_outline"), t.plantsFewer(),
                             QStringLiteral("partialMinus"), this);
    minus->setEnabled(m_steps.partial() > 1);
    auto* value =
        typeLabel(QString::number(m_steps.partial()), TypeRole::headlineSmall, s.onSurface, this, true);
    value->setObjectName(QStringLiteral("partialValue"));
    auto* plus = iconButton(QStringLiteral("add_circle_outline"), t.plantsMoreActions(),
                            QStringLiteral("partialPlus"), this);
    plus->setEnabled(m_steps.partial() < m_steps.count());
    connect(minus, &QToolButton::clicked, this, [this] {
        m_steps.stepPartial(-1);
        showStep();
    });
    connect(plus, &QToolButton::clicked, this, [this] {
        m_steps.stepPartial(1);
        showStep();
    });
    line->addWidget(minus);
    line->addWidget(value);
    line->addWidget(plus);
    line->addStretch(1);
    m_column->addLayout(line);
    auto* hint = typeLabel(t.plantsLossStillActive(QString::number(m_steps.count() - m_steps.partial()),
                                                   static_cast<int>(m_steps.count())),
                           TypeRole::bodySmall, s.outline, this);
    hint->setObjectName(QStringLiteral("partialHint"));
    hint->setAlignment(Qt::AlignCenter);
    m_column->addWidget(hint);
    auto* log = tonalButton(t.plantsLossLogCount(QString::number(m_steps.partial())), this);
    log->setObjectName(QStringLiteral("logPartialButton"));
    connect(log, &QPushButton::clicked, this, [this] {
        m_steps.confirmPartial();
        showStep();
    });
    m_column->addWidget(log);
}

void SinglePlantLossSheet::showCategory() {
    const auto& t = AppLocalizations::ofOrTemplate();
    std::function<void()> back;
    if (m_steps.hasBackOnCategory())
        back = [this] {
            m_steps.back();
            showStep();
        };
    m_column->addWidget(sheetStepHeader(t.plantsWhatHappenedThesePlants(), this, back));
    addLossCategoryButtons(
        m_column, this,
        [this] {
            m_steps.showDeathCauses();
            showStep();
        },
        [this] { Q_EMIT answered(m_steps.pick(ArchivedReason::harvestedOut)); },
        [this] { Q_EMIT answered(m_steps.pick(ArchivedReason::removedToMakeRoom)); },
        [this] {
            m_steps.showArchiveReasons();
            showStep();
        });
}

void SinglePlantLossSheet::showReasons() {
    std::function<void()> back;
    if (m_steps.hasBackOnReason())
        back = [this] {
            m_steps.back();
            showStep();
        };
    m_column->addWidget(sheetStepHeader(m_steps.reasonTitle(), this, back));
    for (ArchivedReason reason : m_steps.reasons()) {
        auto* b = kitButton(ButtonRole::listRow, archiveReasonLabel(reason), this, {},
                            QStringLiteral("reason_") + enumName(reason));
        connect(b, &QPushButton::clicked, this, [this, reason] { Q_EMIT answered(m_steps.pick(reason)); });
        m_column->addWidget(b);
    }
}

} // namespace vd
