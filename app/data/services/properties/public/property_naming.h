#pragma once

// How a property (a "location" on screen) is named, so that two places with the same name stay
// apart: propertyDisplayName(place, activePlaces) gives "Home · Springfield" or "Home (2)".

#include "data/enums.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

struct Property;

// The text trimmed with its first character upper-cased ("  tomato" gives "Tomato"); used for
// crop and variety names too.
QString displayName(const QString& text);

// The on-screen name of `property` among `places` (normally the active ones): the name alone
// when no other place carries it; else "<name> · <locality>" when the address gives a locality
// other than the name; else "<name> (<n>)", n counting the same-named places in id order.
QString propertyDisplayName(const Property& property, const std::vector<Property>& places);

// The place name at the start of an address: the text before the first comma, trimmed; nothing
// when it is empty or starts with a street number or a coordinate.
std::optional<QString> localityFromAddress(const std::optional<QString>& address);

// "My Garden", "My Homestead" or "My Farm".
QString defaultPropertyName(PropertyKind kind);

} // namespace vd
