#include "features/wizard/welcome_step.h"

#include "l10n/app_localizations.h"
#include "shared/dialog_layout.h"
#include "shared/icons.h"
#include "shared/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

WizardRestoreEntries& WizardRestoreEntries::instance() {
    static WizardRestoreEntries entries;
    return entries;
}

WelcomeStep::WelcomeStep(std::function<void()> onNext, ProviderContainer& container, QWidget* parent)
    : WizardStep({.onNext = std::move(onNext)}, container, parent) {
    setObjectName(QStringLiteral("welcomeStep"));
    const ColorScheme& s = activeColorScheme();
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    QVBoxLayout* c = column();
    QWidget* content = c->parentWidget();
    c->setSpacing(spacing::l);

    c->addSpacing(spacing::xl);
    c->addWidget(Icons::label(QStringLiteral("local_florist"), 96, s.primary, content), 0, Qt::AlignHCenter);
    auto* headline = addHeadline(t.wizardWelcomeHeadline());
    headline->setAlignment(Qt::AlignCenter);
    // Nothing more than the program keeps: the records stay here, but finding the place, the
    // weather and the map imagery ask public services.
    auto* promise = addMutedText(t.wizardWelcomePromise(), TypeRole::bodyLarge, "welcomePromise");
    promise->setAlignment(Qt::AlignCenter);
    c->addStretch(1);

    auto* start = dialogButton(t.wizardWelcomeSetUpNew(), "filled", "setUpNewButton", content);
    start->setMinimumHeight(44);
    connect(start, &QPushButton::clicked, this, [this] { runNext(); });
    c->addWidget(start);

    const WizardRestoreEntries& restore = WizardRestoreEntries::instance();
    if (restore.openRestoreFromDevice) {
        auto* device =
            dialogButton(t.wizardWelcomeRestoreDevice(), "outlined", "restoreDeviceButton", content);
        device->setIcon(Icons::icon(QStringLiteral("wifi_tethering"), 18, s.primary));
        device->setMinimumHeight(44);
        connect(device, &QPushButton::clicked, this, [this] {
            if (const auto& open = WizardRestoreEntries::instance().openRestoreFromDevice)
                open(this);
        });
        c->addWidget(device);
    }
    if (restore.makeRestoreFromFileButtons)
        if (QWidget* fileButtons = restore.makeRestoreFromFileButtons(content))
            c->addWidget(fileButtons);
    if (restore.openRestoreFromDevice && restore.makeRestoreFromFileButtons)
        addMutedText(t.wizardWelcomeRestoreHint(), TypeRole::bodySmall, "restoreHint")
            ->setAlignment(Qt::AlignCenter);
}

} // namespace vd
