#include "features/planning/about_planting_dates_link.h"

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
    setObjectName(QStringLiteral("aboutPlantingDates"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* link =
        textButton(QStringLiteral("About these dates & numbers"), this, QStringLiteral("info_outline"));
    link->setObjectName(QStringLiteral("aboutPlantingDatesLink"));
    link->setFont(typeFont(TypeRole::bodySmall));
    setCompact(link);
    row->addWidget(link);
    connect(link, &QPushButton::clicked, this, [this] { showExplanation(this); });
}

void AboutPlantingDatesLink::showExplanation(QWidget* parent) {
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("aboutPlantingDatesDialog"));
    auto* layout = messageDialogLayout(&dialog, QStringLiteral("About these dates & numbers"));
    layout->addWidget(dialogText(
        QStringLiteral(
            "Sowing, transplanting, and harvest windows are typical ranges for each crop's type, based on "
            "general planting-calendar guidance (including Penn State Extension and Johnny's Selected "
            "Seeds). They're not confirmed date-by-date for every crop \u2014 use them as a starting point "
            "and adjust for your local weather and soil."),
        &dialog));
    layout->addWidget(dialogText(
        QStringLiteral(
            "Days-to-maturity numbers come from seed catalog listings for each variety. They can vary by "
            "grower, climate, and whether they're counted from seed or from transplant \u2014 treat them "
            "as a typical range, not a guarantee."),
        &dialog, QStringLiteral("dialogMessage2")));
    auto* gotIt = dialogButton(QStringLiteral("Got it"), "filled", "aboutGotIt", &dialog);
    layout->addLayout(dialogButtonRow({gotIt}));
    QObject::connect(gotIt, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.exec();
}

} // namespace vd
