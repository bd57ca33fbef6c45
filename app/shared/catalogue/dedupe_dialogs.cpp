#include "shared/catalogue/dedupe_dialogs.h"

#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "shared/dialog_layout.h"
#include "shared/in_window_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

const AppLocalizations& texts() {
    if (const AppLocalizations* current = LocalizationScope::current())
        return *current;
    return lookupAppLocalizations(QStringLiteral("en"));
}

std::optional<bool> askDuplicate(QWidget* parent, const QString& body, const QString& addText,
                                 const QString& useText) {
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dedupeDialog"));
    auto* layout = messageDialogLayout(&dialog, texts().plantsDedupeTitle());
    layout->addWidget(dialogText(body, &dialog));
    auto* add = dialogButton(addText, "text", "addNewButton", &dialog);
    auto* use = dialogButton(useText, "filled", "useExistingButton", &dialog);
    layout->addLayout(dialogButtonRow({add, use}));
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

std::optional<bool> askCropDuplicate(QWidget* parent, const QString& typed, const Crop& existing) {
    const auto& t = texts();
    return askDuplicate(parent, t.plantsDedupeCrop(existing.name), t.plantsDedupeAddCrop(typed.trimmed()),
                        t.plantsDedupeUse(existing.name));
}

std::optional<bool> askVarietyDuplicate(QWidget* parent, const QString& typed, const Variety& existing) {
    const auto& t = texts();
    return askDuplicate(parent, t.plantsDedupeVariety(existing.name),
                        t.plantsDedupeAddVariety(typed.trimmed()), t.plantsDedupeUse(existing.name));
}

} // namespace vd
