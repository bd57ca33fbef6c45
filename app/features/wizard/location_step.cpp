/*
 * Lets the user find a place by address or device position and records it. PlaceFinder works on
 * the form and reports by signals: a found place goes into the controller, a lost one clears the
 * location, and the end of a lookup is passed on to lookUpEnded. The form's result and the Next
 * button are set from the wizard data.
 */
#include "features/wizard/location_step.h"

#include "data/helpers/region_rules.h"
#include "data/services/locations/public/resolved_location.h"
#include "l10n/app_localizations.h"
#include "shared/address_lookup_form.h"
#include "shared/place_finder.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

// Only inside the United States boxes is there a zone line at all.
std::optional<QString> zoneLine(const WizardData& d) {
    // A null result means no line at all, while a place on the USDA scale without a known zone
    // gets a line saying that none was found.
    if (hardinessScaleFor(d.latitude, d.longitude) != HardinessScale::usda)
        return std::nullopt;
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    return d.hardinessZone ? t.wizardLocationZone(*d.hardinessZone) : t.wizardLocationZoneNotFound();
}
} // namespace

LocationStep::LocationStep(StepActions actions, ProviderContainer& container, QWidget* parent)
    : WizardStep(std::move(actions), container, parent) {
    setObjectName(QStringLiteral("locationStep"));
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    QVBoxLayout* c = column();
    addHeadline(t.wizardLocationHeadline());
    addMutedText(t.wizardLocationIntro());
    m_form = new AddressLookupForm(c->parentWidget());
    m_form->setAddressText(data().addressText.value_or(QString()));
    m_finder = new PlaceFinder(m_form, t.wizardLocationSubject());
    connect(m_finder, &PlaceFinder::found, this, &LocationStep::store);
    connect(m_finder, &PlaceFinder::ended, this, &LocationStep::lookUpEnded);
    connect(m_finder, &PlaceFinder::lost, this, [this] { controller().clearLocation(); });
    c->addWidget(m_form);
    c->addStretch(1);
    addButtonRow(false);
    followData([this](const WizardData& d) { showData(d); });
}

// Next depends on the coordinates, not on the address text. The form is updated only when there
// are coordinates, which also makes the two dereferences valid.
void LocationStep::showData(const WizardData& d) {
    nextButton()->setEnabled(d.hasCoordinates());
    if (d.hasCoordinates())
        m_form->showPlace(d.addressText, *d.latitude, *d.longitude, zoneLine(d));
}

void LocationStep::store(const ResolvedLocation& place, bool fromDevice) {
    controller().setLocation(place.displayName, place.countryCode, place.extremeMinTempC, place.hardinessZone,
                             place.latitude, place.longitude);
    // A typed address stays as typed; a captured position shows what it was resolved to.
    if (fromDevice)
        m_form->setAddressText(place.displayName);
}

} // namespace vd
