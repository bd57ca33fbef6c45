#include "features/planning/about_planting_dates_link.h"
#include "l10n/app_localizations.h"

#include "shared/buttons.h"
#include "shared/dialog_layout.h"
#include "shared/in_window_dialog.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

AboutPlantingDatesLink::AboutPlantingDatesLink(QWidget* parent)
    : QWidget(parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("aboutPlantingDates"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* link = textButton(t.planningAboutTheseDatesNumbers(), this, QStringLiteral("info_outline"));
    link->setObjectName(QStringLiteral("aboutPlantingDatesLink"));
    link->setFont(typeFont(TypeRole::bodySmall));
    setCompact(link);
    row->addWidget(link);
    connect(link, &QPushButton::clicked, this, [this] { showExplanation(this); });
}

void AboutPlantingDatesLink::showExplanation(QWidget* parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("aboutPlantingDatesDialog"));
    auto* layout = messageDialogLayout(&dialog, t.planningAboutTheseDatesNumbers());
    layout->addWidget(dialogText(t.planningSowingTransplantingHarvestWindows(), &dialog));
    layout->addWidget(
        dialogText(t.planningDaysMaturityNumbersCome(), &dialog, QStringLiteral("dialogMessage2")));
    auto* gotIt = dialogButton(t.planningGotIt(), "filled", "aboutGotIt", &dialog);
    layout->addLayout(dialogButtonRow({gotIt}));
    QObject::connect(gotIt, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.exec();
}

} // namespace vd
