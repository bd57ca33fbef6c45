#include "shared/date_picker.h"

#include "l10n/app_localizations.h"
#include "shared/dialog_layout.h"
#include "shared/in_window_dialog.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

std::optional<QDate> pickDate(QWidget* parent, const QDate& initial, const QDate& first, const QDate& last) {
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("datePicker"));
    dialog.setWindowTitle(AppLocalizations::ofOrTemplate().datePickerTitle());
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::m);
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName(QStringLiteral("calendar"));
    const QDate latest = std::max(first, last);
    calendar->setMinimumDate(first);
    calendar->setMaximumDate(latest);
    calendar->setSelectedDate(std::clamp(initial, first, latest));
    calendar->setGridVisible(false);
    column->addWidget(calendar);
    auto* cancel =
        dialogButton(AppLocalizations::ofOrTemplate().datePickerCancel(), "text", "cancelButton", &dialog);
    auto* ok =
        dialogButton(AppLocalizations::ofOrTemplate().datePickerOk(), "filled", "confirmButton", &dialog);
    column->addLayout(dialogButtonRow({cancel, ok}));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return calendar->selectedDate();
}

} // namespace vd
