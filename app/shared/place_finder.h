#pragma once

#include "data/services/locations/public/resolved_location.h"

#include <QObject>
#include <QPointer>

namespace vd {

class AddressLookupForm;

// The look-ups of every screen that finds a place, behind one address form: a typed address through the
// geocoder, typed coordinates ("40.71, -74.01") without it, or the device's position. It runs
// them off the UI thread under the form's busy state, puts failures into the form's error box
// and reports each place found. A failed or refused look-up drops the place found before (the
// form's card empties and `lost` tells the screen), so it cannot be saved for what was asked.
class PlaceFinder : public QObject {
    Q_OBJECT
public:
    // `positionSubject` names what a failed position look-up could not load.
    PlaceFinder(AddressLookupForm* form, QString positionSubject);

Q_SIGNALS:
    // `fromDevice`: it came from the device's position (the screen then shows its name in the
    // address field).
    void found(const vd::ResolvedLocation& location, bool fromDevice);
    // Any look-up ended, found or not.
    void ended();
    // A look-up failed or was refused: the place found before no longer answers what was asked.
    void lost();

private:
    void lookUp(const QString& text);
    void usePosition();
    void resolveCoordinates(double latitude, double longitude, bool fromDevice, const QString& subject);
    void end(const std::optional<QString>& error);

    QPointer<AddressLookupForm> m_form;
    QString m_positionSubject;
};

} // namespace vd
