#include "shared/share_choice.h"

#include "l10n/app_localizations.h"
#include "platform/platform.h"
#include "shared/dialog_layout.h"
#include "shared/in_window_dialog.h"

#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace vd {

std::optional<ShareChoice> askShareChoice(QWidget* parent, const QString& title, const QString& fileName) {
    const auto& t = AppLocalizations::ofOrTemplate(parent);
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("shareChoiceDialog"));
    // The title wraps in the dialog's heading: a window title would be cut by its frame.
    auto* layout = messageDialogLayout(&dialog, title);
    layout->addWidget(dialogText(t.reportsShareText(fileName), &dialog, QStringLiteral("shareChoiceText")));
    auto* cancel = dialogButton(t.reportsShareCancel(), "text", "shareCancel", &dialog);
    auto* open = dialogButton(t.reportsShareOpen(), "outlined", "shareOpen", &dialog);
    auto* save = dialogButton(t.reportsShareSaveCopy(), "filled", "shareSaveCopy", &dialog);
    save->setDefault(true);
    layout->addLayout(dialogButtonRow({cancel, open, save}));
    std::optional<ShareChoice> choice;
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(open, &QPushButton::clicked, &dialog, [&] {
        choice = ShareChoice::open;
        dialog.accept();
    });
    QObject::connect(save, &QPushButton::clicked, &dialog, [&] {
        choice = ShareChoice::saveCopy;
        dialog.accept();
    });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return choice;
}

void shareWithChoice(QWidget* parent, ShareRequest request) {
    if (request.filePaths.isEmpty())
        return;
    const auto sheet = Platform::get<ShareSheet>();
    if (!sheet)
        throw std::runtime_error("There is no share sheet on this system.");
    if (sheet->wantsChoice() && !request.choice) {
        const QString shown = request.suggestedName.isEmpty()
                                  ? QFileInfo(request.filePaths.front()).fileName()
                                  : request.suggestedName;
        request.choice = askShareChoice(parent, request.subject, shown);
        if (!request.choice)
            return;
    }
    sheet->share(parent, request);
}

} // namespace vd
