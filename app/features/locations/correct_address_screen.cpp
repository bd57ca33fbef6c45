/*
 * Looks up a corrected address for the active place and stores it. The form reports a request, the
 * finder answers with found or lost, and placeFound keeps the answer in m_resolved and shows the
 * save button. A click runs save, which hands the result to PlacesApi and then closes the page or
 * puts the failure in the form. The button is visible only while m_resolved holds a place, and it
 * is disabled while a lookup or a save runs.
 */
#include "features/locations/correct_address_screen.h"

#include "data/helpers/crash_log.h"
#include "data/services/locations/public/places_api.h"
#include "l10n/app_localizations.h"
#include "shared/address_lookup_form.h"
#include "shared/answered.h"
#include "shared/dialog_layout.h"
#include "shared/failure_reason.h"
#include "shared/navigator.h"
#include "shared/place_finder.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

namespace {
QString saveFailureText(const Failure& failure) {
    if (failure.detail == FailureDetail::noActivePlace)
        return AppLocalizations::ofOrTemplate().locationsSaveNoActivePlace();
    return AppLocalizations::ofOrTemplate().locationsSaveFailed(failureReason(failure));
}
} // namespace

CorrectAddressScreen::CorrectAddressScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().locationsCorrectTitle(), parent)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("correctAddressScreen"));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    // Works with the centred alignment set further down: in a 1000 pixel wide view the column
    // stops at 720 and sits in the middle, in a 500 pixel one it fills the width.
    content->setMaximumWidth(720);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::l);
    column->setSpacing(spacing::m);
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    auto* intro = new QLabel(t.locationsCorrectIntro(), content);
    intro->setWordWrap(true);
    intro->setFont(typeFont(TypeRole::bodyMedium));
    setLabelColor(intro, activeColorScheme().onSurfaceVariant);
    column->addWidget(intro);

    m_form = new AddressLookupForm(content);
    // The stored address, read once: Look up without editing looks it up again.
    const AsyncValue<std::optional<UserProfileData>> profile = m_container->read(userProfileProvider);
    // The field stays empty when the profile has not loaded, when there is none, or when it holds
    // no address.
    if (profile.hasValue() && profile.value())
        m_form->setAddressText(profile.value()->addressText.value_or(QString()));
    column->addWidget(m_form);
    m_finder = new PlaceFinder(m_form, t.placeSubjectYourLocation());
    connect(m_finder, &PlaceFinder::found, this, &CorrectAddressScreen::placeFound);
    // m_save is created further down; the handlers read the member when a signal arrives, not when
    // they are connected. Disabling it keeps the earlier result from being saved while a new
    // lookup runs.
    connect(m_form, &AddressLookupForm::lookUpRequested, this, [this] { m_save->setEnabled(false); });
    connect(m_form, &AddressLookupForm::positionRequested, this, [this] { m_save->setEnabled(false); });
    // A lookup that ends during a save must not enable the button again.
    connect(m_finder, &PlaceFinder::ended, this, [this] { m_save->setEnabled(!m_saving); });
    // The result is dropped together with the button, so no outdated place stays behind in
    // m_resolved.
    connect(m_finder, &PlaceFinder::lost, this, [this] {
        m_resolved.reset();
        m_save->hide();
    });

    m_save = dialogButton(t.locationsSave(), "filled", "saveAddressButton", content);
    m_save->hide();
    connect(m_save, &QPushButton::clicked, this, &CorrectAddressScreen::save);
    column->addWidget(m_save, 0, Qt::AlignRight);
    column->addStretch(1);

    scroll->setWidget(content);
    scroll->setAlignment(Qt::AlignHCenter);
    setBody(scroll);
}

void CorrectAddressScreen::placeFound(const ResolvedLocation& location, bool fromDevice) {
    m_resolved = location;
    // A device position comes without typed text, so the found name fills the field; after a typed
    // lookup the user's own wording stays.
    if (fromDevice)
        m_form->setAddressText(location.displayName);
    m_form->showPlace(location.displayName, location.latitude, location.longitude,
                      location.hardinessZone
                          ? std::optional<QString>(
                                AppLocalizations::ofOrTemplate().placeHardinessZone(*location.hardinessZone))
                          : std::nullopt);
    m_save->show();
}

void CorrectAddressScreen::save() {
    // The QPointer reads null once the container is destroyed. Each of these early exits leaves
    // saveEnded unsent.
    if (!m_resolved || m_saving || m_form->isBusy() || !m_container)
        return;
    m_saving = true;
    m_save->setEnabled(false);
    m_form->setBusy(true);
    // Shared by both answers and run first in each, so receivers of saveEnded find the page idle
    // again.
    const auto ended = [this] {
        m_saving = false;
        m_form->setBusy(false);
        m_save->setEnabled(true);
    };
    whenAnswered(
        this, m_container->read(faceProvider<PlacesApi>())->correctAddress(*m_resolved),
        [this, ended](const AddressCorrection& saved) {
            ended();
            // The address is saved; a failure to store its season window leaves the old one.
            if (saved.seasonWindowFailure)
                CrashLog::instance().log(QStringLiteral("address season window"), saved.seasonWindowFailure);
            // The home screen shows the corrected place (the dashboard follows the places table).
            m_container->invalidate(userProfileProvider);
            showSnackBarNow(SnackBarMessenger::root(), AppLocalizations::ofOrTemplate().locationsUpdated());
            // Emitted before the pop, while the page is still in place for its receivers.
            Q_EMIT saveEnded(true);
            if (Navigator* navigator = this->navigator())
                navigator->pop();
        },
        [this, ended](const Failure& failure) {
            ended();
            // Said on the page, and the found place stays for another try.
            m_form->setError(saveFailureText(failure));
            Q_EMIT saveEnded(false);
        });
}

} // namespace vd
