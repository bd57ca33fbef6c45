#include "features/plants/plots/no_longer_growing_sheet.h"

#include "features/plants/plant_labels.h"
#include "features/plants/plots/plot_widget_parts.h"
#include "features/plants/plots/single_plant_loss_sheet.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

NoLongerGrowingSheet::NoLongerGrowingSheet(std::vector<NoLongerGrowingOption> options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options)) {
    setObjectName(QStringLiteral("noLongerGrowingSheet"));
    for (const auto& o : m_options)
        m_checked << o.plantingId;
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(20, spacing::s, 20, spacing::xl);
    m_column->setSpacing(spacing::s);
    showStep();
}

void NoLongerGrowingSheet::chooseReason(ArchivedReason reason) {
    m_reason = reason;
    m_step = Step::checklist;
    showStep();
}

void NoLongerGrowingSheet::showReasonList(const std::vector<ArchivedReason>& reasons) {
    m_reasons = reasons;
    m_step = Step::reason;
    showStep();
}

void NoLongerGrowingSheet::showStep() {
    const auto& t = AppLocalizations::ofOrTemplate();
    clearLayout(m_column);
    const auto& s = activeColorScheme();
    switch (m_step) {
    case Step::category: {
        m_column->addWidget(sheetStepHeader(t.plantsWhatHappenedThesePlants(), this, {}));
        auto* count = typeLabel(t.plantsActiveInPlotCount(static_cast<int>(m_options.size())),
                                TypeRole::bodySmall, s.outline, this);
        count->setObjectName(QStringLiteral("activeCount"));
        m_column->addWidget(count);
        addLossCategoryButtons(
            m_column, this, [this] { showReasonList(deathReasons()); },
            [this] { chooseReason(ArchivedReason::harvestedOut); },
            [this] { chooseReason(ArchivedReason::removedToMakeRoom); },
            [this] { showReasonList(otherArchiveReasons()); });
        break;
    }
    case Step::reason: {
        const QString title = m_reasons == deathReasons() ? t.plantsCauseDeath() : t.plantsWhyArchivePlant();
        m_column->addWidget(sheetStepHeader(title, this, [this] {
            m_step = Step::category;
            showStep();
        }));
        for (ArchivedReason reason : m_reasons) {
            auto* b = kitButton(ButtonRole::listRow, archiveReasonLabel(reason), this, {},
                                QStringLiteral("reason_") + enumName(reason));
            connect(b, &QPushButton::clicked, this, [this, reason] { chooseReason(reason); });
            m_column->addWidget(b);
        }
        break;
    }
    case Step::checklist: {
        m_column->addWidget(
            sheetStepHeader(t.plantsWhichPlantsReason(archiveReasonLabel(*m_reason)), this, [this] {
                m_step = Step::reason;
                showStep();
            }));
        auto* confirm = filledButton(QString(), this, QStringLiteral("check"));
        confirm->setObjectName(QStringLiteral("markDoneButton"));
        const auto showCount = [this, confirm] {
            confirm->setText(
                AppLocalizations::ofOrTemplate().plantsMarkCountDone(static_cast<int>(m_checked.size())));
            confirm->setEnabled(!m_checked.isEmpty());
        };
        for (const auto& option : m_options) {
            auto* box = new QCheckBox(option.label, this);
            box->setObjectName(QStringLiteral("option_") + option.plantingId);
            box->setChecked(m_checked.contains(option.plantingId));
            connect(box, &QCheckBox::toggled, this, [this, id = option.plantingId, showCount](bool on) {
                m_checked.removeAll(id);
                if (on)
                    m_checked << id;
                showCount();
            });
            m_column->addWidget(box);
        }
        m_column->addSpacing(spacing::s);
        connect(confirm, &QPushButton::clicked, this, [this] {
            if (m_reason && !m_checked.isEmpty())
                Q_EMIT answered(NoLongerGrowingResult{m_checked, *m_reason});
        });
        m_column->addWidget(confirm);
        showCount();
        break;
    }
    }
    m_column->addStretch(1);
}

} // namespace vd
