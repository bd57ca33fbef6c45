/*
 * Asks whether a typed crop or variety is really one the catalog already has. Both public
 * functions pass their noun and the existing name to ask(), which blocks in a modal dialog and
 * returns true to use the existing entry, false to add the typed one, and no value if the dialog
 * ends without either button.
 */
#include "features/planning/plan_dedupe_question.h"

#include "shared/dialog_layout.h"
#include "shared/in_window_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

std::optional<bool> ask(QWidget* parent, const QString& kind, const QString& typed, const QString& existing) {
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("planDedupeDialog"));
    auto* layout = messageDialogLayout(&dialog, QStringLiteral("Already in the catalog?"));
    // Only the typed text is trimmed, so " Basil " reads as "Basil" in both the message and the
    // add button; the existing name is shown as stored.
    layout->addWidget(dialogText(quoted(typed.trimmed()) + QStringLiteral(" looks like the ") + kind + u' ' +
                                     quoted(existing) + QStringLiteral(", which is already in the catalog."),
                                 &dialog));
    auto* add =
        dialogButton(QStringLiteral("Add ") + quoted(typed.trimmed()), "text", "addNewButton", &dialog);
    auto* use =
        dialogButton(QStringLiteral("Use ") + quoted(existing), "filled", "useExistingButton", &dialog);
    layout->addLayout(dialogButtonRow({add, use}));
    // Stays empty unless a button sets it, which keeps a dismissed dialog apart from a "no". The
    // handlers may capture it by reference because exec() returns before it goes out of scope.
    std::optional<bool> answer;
    QObject::connect(add, &QPushButton::clicked, &dialog, [&] {
        answer = false;
        dialog.accept();
    });
    QObject::connect(use, &QPushButton::clicked, &dialog, [&] {
        answer = true;
        dialog.accept();
    });
    dialog.exec();
    return answer;
}

} // namespace

std::optional<bool> askCropIsDuplicate(QWidget* parent, const QString& typed, const Crop& existing) {
    return ask(parent, QStringLiteral("crop"), typed, existing.name);
}

std::optional<bool> askVarietyIsDuplicate(QWidget* parent, const QString& typed, const Variety& existing) {
    return ask(parent, QStringLiteral("variety"), typed, existing.name);
}

} // namespace vd
