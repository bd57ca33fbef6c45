#pragma once

#include "data/services/natives/public/flora_native_plant.h"

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

// A plant is in the catalogue when its common or scientific name (trimmed, lower-cased) is a
// crop's name or latin name.
bool isInCatalogue(const FloraNativePlant& plant, const QSet<QString>& cropKeys);

// The plants to show, in the service's order: without those the user has when `missingOnly`,
// and only those whose names or family contain the (trimmed, lower-cased) search.
std::vector<const FloraNativePlant*> visibleNatives(const std::vector<FloraNativePlant>& plants,
                                                    const QSet<QString>& cropKeys, bool missingOnly,
                                                    const QString& search);
bool nativeMatchesSearch(const FloraNativePlant& plant, const QString& term);

// A hardiness zone as a number: "7", "7a", "7A" read 7.0 and "7b" 7.5; none for anything else.
std::optional<double> parseHardinessZone(const QString& zone);
// Whether the user's zone lies within the plant's range (both ends included); none when any of
// the three is missing or unreadable.
std::optional<bool> zoneFits(const FloraNativePlant& plant, const std::optional<QString>& userZone);
// "Zone 5–8", "Zone ?–9"; none without either end.
std::optional<QString> floraZoneLabel(const FloraNativePlant& plant);
// "May, June (Spring)", or the seasons alone; none without either.
std::optional<QString> bloomText(const FloraNativePlant& plant);

} // namespace vd
