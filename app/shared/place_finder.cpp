/*
 * Takes a request of the address form through to a result. Typed text is first read as coordinates
 * and goes to the address look-up only when that reading yields neither a point nor a complaint; a
 * device position joins the typed point in resolveCoordinates(). The paths set the form busy,
 * clear its old error and finish in end(), which sends `lost` before `ended` on a failure. On
 * success `found` goes out first, while the form is still busy.
 */
#include "shared/place_finder.h"

#include "data/services/locations/public/places_api.h"
#include "l10n/app_localizations.h"
#include "shared/address_lookup_form.h"
#include "shared/answered.h"
#include "shared/device_position.h"
#include "shared/location/coordinate_text.h"
#include "shared/lookup_failure_text.h"
#include "shared/offline_hint.h"
#include "shared/place_card.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"

namespace vd {

namespace {
// The place look-ups go through the current scope's façades; without one they fail as a look-up would.
template <class T, class Call> QFuture<Result<T>> placeLookUp(Call call) {
    if (const auto places = currentFace<PlacesApi>())
        return call(*places);
    // An already finished future lets a missing scope arrive in the same callback as any failed
    // look-up.
    return QtFuture::makeReadyFuture(Result<T>(noScopeFailure()));
}
} // namespace

// The form becomes the parent, so the finder is deleted along with it and the caller need not keep
// it.
PlaceFinder::PlaceFinder(AddressLookupForm* form, QString positionSubject)
    : QObject(form)
    , m_form(form)
    , m_positionSubject(std::move(positionSubject)) {
    connect(form, &AddressLookupForm::lookUpRequested, this, &PlaceFinder::lookUp);
    connect(form, &AddressLookupForm::positionRequested, this, &PlaceFinder::usePosition);
}

void PlaceFinder::end(const std::optional<QString>& error) {
    if (!m_form)
        return;
    // No error means success: the card is left as it is and `lost` is not sent.
    m_form->setError(error);
    m_form->setBusy(false);
    if (error) {
        m_form->placeCard()->clear();
        Q_EMIT lost();
    }
    Q_EMIT ended();
}

void PlaceFinder::lookUp(const QString& text) {
    m_form->setBusy(true);
    m_form->setError(std::nullopt);
    // Typed coordinates need no geocoder, so a place can be added offline; out of range, they are
    // refused here rather than sent to the geocoder (which would only answer "no network" offline).
    const CoordinateTextReading typed = readCoordinateText(text);
    if (!typed.outOfRange.isEmpty())
        return end(typed.outOfRange);
    if (!typed.unreadable.isEmpty())
        return end(typed.unreadable);
    if (const auto point = typed.point) {
        // The busy state stays on here; resolveCoordinates() calls end() once its answer is in.
        resolveCoordinates(point->latitude, point->longitude, false,
                           AppLocalizations::ofOrTemplate().placeSubjectThatLocation());
        return;
    }
    // The answer comes later, possibly after the form and this finder are gone, so the callback
    // checks `self` before it touches a member.
    QPointer<PlaceFinder> self(this);
    auto lookUp = placeLookUp<std::optional<ResolvedLocation>>(
        [text](const PlacesApi& places) { return places.resolveAddress(text); });
    whenAnswered(this, lookUp, [self](const Result<std::optional<ResolvedLocation>>& result) {
        if (!self)
            return;
        if (!result.ok()) {
            const Failure& failure = result.failure();
            return self->end(withOfflineHint(
                lookupFailureText(failure, AppLocalizations::ofOrTemplate().placeSubjectThatLocation()),
                failure));
        }
        // The look-up itself worked but matched no place, which gets its own text instead of a
        // failure text.
        if (!result.value())
            return self->end(AppLocalizations::ofOrTemplate().placeNotFound());
        Q_EMIT self->found(*result.value(), false);
        self->end(std::nullopt);
    });
}

void PlaceFinder::usePosition() {
    m_form->setBusy(true);
    m_form->setError(std::nullopt);
    QPointer<PlaceFinder> self(this);
    requestDevicePosition(this, [self](const DevicePosition& position) {
        if (!self)
            return;
        if (!position.point)
            return self->end(position.error);
        // `true` travels on to `found` as `fromDevice`, and the subject is used only if looking up
        // this point fails.
        self->resolveCoordinates(position.point->latitude, position.point->longitude, true,
                                 self->m_positionSubject);
    });
}

void PlaceFinder::resolveCoordinates(double latitude, double longitude, bool fromDevice,
                                     const QString& subject) {
    QPointer<PlaceFinder> self(this);
    auto lookUp = placeLookUp<ResolvedLocation>([latitude, longitude](const PlacesApi& places) {
        return places.resolveCoordinates(latitude, longitude);
    });
    // `subject` is captured by copy, since the caller's string may be a temporary that no longer
    // exists when the answer arrives.
    whenAnswered(this, lookUp, [self, fromDevice, subject](const Result<ResolvedLocation>& result) {
        if (!self)
            return;
        if (!result.ok())
            return self->end(lookupFailureText(result.failure(), subject));
        Q_EMIT self->found(result.value(), fromDevice);
        self->end(std::nullopt);
    });
}

} // namespace vd
