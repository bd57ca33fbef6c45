#include "features/wizard/location_step.h"

#include "data/services/onboarding/place_lookup.h"
#include "shared/address_lookup_form.h"
#include "shared/attempt.h"
#include "shared/device_position.h"
#include "shared/location/coordinate_text.h"
#include "shared/lookup_failure_text.h"
#include "shared/offline_hint.h"
#include "shared/region_rules.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {
const QString kNotFound = QStringLiteral("Couldn't find that address. Try adding city, state, ZIP.");

// Only inside the United States boxes is there a zone line at all.
std::optional<QString> zoneLine(const WizardData& d) {
    if (hardinessScaleFor(d.latitude, d.longitude) != HardinessScale::usda)
        return std::nullopt;
    return d.hardinessZone ? QStringLiteral("Hardiness zone: ") + *d.hardinessZone
                           : QStringLiteral("Hardiness zone: not found (you can set it manually later)");
}
} // namespace

LocationStep::LocationStep(StepActions actions, ProviderContainer& container, QWidget* parent)
    : WizardStep(std::move(actions), container, parent) {
    setObjectName(QStringLiteral("locationStep"));
    QVBoxLayout* c = column();
    addHeadline(QStringLiteral("Where you garden"));
    addMutedText(QStringLiteral("Used to derive your frost dates and plant hardiness thresholds so planting reminders "
                                "fire at the right time."));
    m_form = new AddressLookupForm(c->parentWidget());
    m_form->setAddressText(data().addressText.value_or(QString()));
    connect(m_form, &AddressLookupForm::lookUpRequested, this, &LocationStep::lookUp);
    connect(m_form, &AddressLookupForm::positionRequested, this, &LocationStep::useCurrentPosition);
    c->addWidget(m_form);
    c->addStretch(1);
    addButtonRow(false);
    followData([this](const WizardData& d) { showData(d); });
}

void LocationStep::showData(const WizardData& d) {
    nextButton()->setEnabled(d.hasCoordinates());
    if (d.hasCoordinates())
        m_form->showPlace(d.addressText, *d.latitude, *d.longitude, zoneLine(d));
}

void LocationStep::store(const FoundPlace& place) {
    controller().setLocation(place.addressText, place.countryCode, place.extremeMinTempC, place.hardinessZone,
                             place.latitude, place.longitude);
}

void LocationStep::endLookUp(const std::optional<QString>& error) {
    m_form->setError(error);
    m_form->setBusy(false);
    Q_EMIT lookUpEnded();
}

void LocationStep::lookUp(const QString& text) {
    // Typed coordinates need no geocoder: the page can be passed offline.
    if (const auto point = parseCoordinateText(text)) {
        m_form->setBusy(true);
        m_form->setError(std::nullopt);
        resolvePosition(point->latitude, point->longitude, false, QStringLiteral("that location"));
        return;
    }
    m_form->setBusy(true);
    m_form->setError(std::nullopt);
    QPointer<LocationStep> self(this);
    attemptAsync([text] { return OnboardingPlaceLookup().fromAddress(text); })
        .then(this, [self](const Attempt<std::optional<FoundPlace>>& found) {
            if (!self)
                return;
            if (found.failed())
                return self->endLookUp(
                    withOfflineHint(lookupFailureText(found.error, QStringLiteral("that location")), found.error));
            if (*found.value)
                self->store(**found.value);
            self->endLookUp(*found.value ? std::nullopt : std::optional<QString>(kNotFound));
        });
}

void LocationStep::useCurrentPosition() {
    m_form->setBusy(true);
    m_form->setError(std::nullopt);
    QPointer<LocationStep> self(this);
    requestDevicePosition(this, [self](const DevicePosition& position) {
        if (!self)
            return;
        if (!position.point)
            return self->endLookUp(position.error);
        self->resolvePosition(position.point->latitude, position.point->longitude, true, QStringLiteral("your location"));
    });
}

void LocationStep::resolvePosition(double latitude, double longitude, bool fillField, const QString& subject) {
    QPointer<LocationStep> self(this);
    attemptAsync([latitude, longitude] { return OnboardingPlaceLookup().fromPosition(latitude, longitude); })
        .then(this, [self, fillField, subject](const Attempt<FoundPlace>& found) {
            if (!self)
                return;
            if (found.failed())
                return self->endLookUp(lookupFailureText(found.error, subject));
            self->store(*found.value);
            if (fillField)
                self->m_form->setAddressText(found.value->addressText);
            self->endLookUp(std::nullopt);
        });
}

} // namespace vd
