/*
 * Asks the modal questions of the plant features and hands each answer back as a plain value,
 * where false or an empty optional means the user backed out. The two confirmations, the plot
 * picker and the quantity question all end in runConfirmDialog, which adds the buttons, connects
 * them and blocks in exec; the reason sheet closes on a row click instead. Dialogs live on the
 * stack, so handlers may refer to locals of the same function until exec returns. Other events
 * keep running meanwhile, so callers should check that their own objects still exist afterwards.
 */
#include "features/plants/plant_dialogs.h"

#include "features/plants/plant_labels.h"
#include "features/plants/plant_style.h"
#include "l10n/app_localizations.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/in_window_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vd {

namespace {
bool confirmWith(QWidget* parent, const QString& title, const QString& body, QPushButton* confirm) {
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("confirmDialog"));
    dialog.setWindowTitle(title);
    dialog.setMinimumWidth(360);
    dialog.setMaximumWidth(560);
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::l);
    column->setSpacing(spacing::l);
    column->addWidget(styledLabel(title, TypeRole::headlineSmall, &dialog));
    auto* text = styledLabel(body, TypeRole::bodyMedium, &dialog, activeColorScheme().onSurfaceVariant);
    text->setWordWrap(true);
    column->addWidget(text);
    // The caller made the button before this dialog existed, so it is adopted here; the dialog
    // then deletes it with its other children when the function returns.
    confirm->setParent(&dialog);
    return runConfirmDialog(dialog, column, confirm);
}
} // namespace

QPushButton* addDialogButtons(QDialog& dialog, QVBoxLayout* column, QPushButton* confirm) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = textButton(plantTexts().plantsCancel(), &dialog);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    confirm->setObjectName(QStringLiteral("confirmButton"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    // Appended at the end of `column`, so callers have to add the rest of their content first.
    column->addLayout(buttons);
    return cancel;
}

bool runConfirmDialog(QDialog& dialog, QVBoxLayout* column, QPushButton* confirm) {
    auto* cancel = addDialogButtons(dialog, column, confirm);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, &dialog, &QDialog::accept);
    // Blocks until the dialog closes; a result other than Accepted counts as a no.
    return dialog.exec() == QDialog::Accepted;
}

bool confirmDestructive(QWidget* parent, const QString& title, const QString& body,
                        const QString& confirmText) {
    return confirmWith(parent, title, body, dangerButton(confirmText));
}

bool confirmAction(QWidget* parent, const QString& title, const QString& body, const QString& confirmText) {
    return confirmWith(parent, title, body, filledButton(confirmText));
}

std::optional<ArchivedReason> pickArchiveReason(QWidget* parent, const QString& title,
                                                const std::vector<ArchivedReason>& reasons) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("reasonSheet"));
    auto* column = new QVBoxLayout(content);
    column->setSpacing(spacing::xs);
    auto* heading = styledLabel(title, TypeRole::titleMedium, content);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    column->addWidget(heading);
    // Declared before the sheet so that it outlives it, and stays empty unless a row is clicked.
    std::optional<ArchivedReason> chosen;
    BottomSheet sheet(content, parent);
    for (ArchivedReason reason : reasons) {
        auto* row = kitButton(ButtonRole::listRow, archiveReasonLabel(reason), content, {},
                              QStringLiteral("reason_") + enumName(reason));
        column->addWidget(row);
        // `reason` is copied because the loop variable is gone by the time of a click, while
        // `chosen` and `sheet` live on until exec returns.
        QObject::connect(row, &QPushButton::clicked, &sheet, [&chosen, &sheet, reason] {
            chosen = reason;
            sheet.accept();
        });
    }
    sheet.exec();
    return chosen;
}

std::optional<QStringList> pickPlots(QWidget* parent, const std::vector<Zone>& plots,
                                     const QStringList& selected, const QString& confirmText) {
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("plotPicker"));
    dialog.setWindowTitle(plantTexts().plantsPlotsTitle());
    dialog.setMinimumWidth(320);
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::l);
    column->setSpacing(spacing::s);
    column->addWidget(styledLabel(plantTexts().plantsPlotsTitle(), TypeRole::headlineSmall, &dialog));
    QStringList chosen = selected;
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    for (const Zone& plot : plots) {
        auto* box = new QCheckBox(buttonText(plot.name), list);
        box->setObjectName(QStringLiteral("plot_") + plot.id);
        // Set before the handler is connected, so showing the stored ticks doesn't run it and
        // reorder `chosen`.
        box->setChecked(chosen.contains(plot.id));
        rows->addWidget(box);
        QObject::connect(box, &QCheckBox::toggled, &dialog, [&chosen, id = plot.id](bool on) {
            // Removing first keeps this id from appearing twice and puts a re-ticked one last:
            // from [a, x], ticking b gives [a, x, b], and unticking then ticking a gives [x, b,
            // a].
            chosen.removeAll(id);
            if (on)
                chosen.append(id);
        });
    }
    // Up to eight plots stand directly in the dialog; from nine on they scroll, so a long list
    // can't push the buttons out of reach.
    if (plots.size() > 8) {
        auto* scroll = plainScrollArea(&dialog);
        scroll->setWidget(list);
        scroll->setMinimumHeight(320);
        column->addWidget(scroll);
    } else {
        column->addWidget(list);
    }
    if (!runConfirmDialog(dialog, column, filledButton(confirmText, &dialog)))
        return std::nullopt;
    // May be an empty list, which means every plot was unticked; callers must tell that apart from
    // the empty optional of a cancelled dialog.
    return chosen;
}

std::optional<std::pair<std::int64_t, ArchivedReason>>
pickNoLongerGrowingDetails(QWidget* parent, std::int64_t currentQuantity,
                           const std::vector<ArchivedReason>& reasons) {
    // Stands as the answer when the planting has one plant or fewer, as the spin box is then
    // skipped.
    std::int64_t quantity = 1;
    if (currentQuantity > 1) {
        InWindowDialog ask(parent);
        ask.setObjectName(QStringLiteral("lossQuantity"));
        auto* column = new QVBoxLayout(&ask);
        column->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::l);
        column->setSpacing(spacing::m);
        column->addWidget(styledLabel(plantTexts().plantsHowMany(), TypeRole::titleLarge, &ask));
        auto* spin = new QSpinBox(&ask);
        spin->setObjectName(QStringLiteral("lossQuantitySpin"));
        // The limit is taken in 64 bits before the cast, so a count too large for int can't wrap
        // round into a wrong maximum.
        spin->setRange(1, static_cast<int>(std::min<std::int64_t>(currentQuantity, 1'000'000)));
        // Starts at half, rounded up: 2 plants suggest 1, and 7 suggest 4.
        spin->setValue(static_cast<int>((currentQuantity + 1) / 2));
        spin->setSuffix(u' ' + plantTexts().plantsHowManyOf(static_cast<int>(currentQuantity)));
        column->addWidget(spin);
        if (!runConfirmDialog(ask, column, filledButton(plantTexts().plantsNext(), &ask)))
            return std::nullopt;
        quantity = spin->value();
    }
    // Asked second; closing this sheet also drops the quantity already entered, so the caller gets
    // both parts or nothing.
    const auto reason = pickArchiveReason(parent, plantTexts().plantsWhy(), reasons);
    if (!reason)
        return std::nullopt;
    return std::pair{quantity, *reason};
}

} // namespace vd
