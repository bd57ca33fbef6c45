#pragma once

#include "data/services/alerts/cap_document.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// Readers of Common Alerting Protocol fields, searched by local name in any namespace.
namespace vd {

using CapElement = CapDocument::Element;

// The first element below `element`, at any depth, with that local name.
std::optional<CapElement> capChild(const CapElement& element, QLatin1String name);
// The trimmed inner text of capChild; absent when missing or blank.
std::optional<QString> capText(const CapElement& element, QLatin1String name);
// "parameter" pairs below the element (valueName → value); the first value of a name wins.
QMap<QString, QString> capParameters(const CapElement& element);
// "geocode" pairs below the element; a repeated name joins its values with "," in document order.
QMap<QString, QString> capGeocodes(const CapElement& element);

// An ISO-8601 date-time (date, optional time with an optional fraction, optional "Z" or offset),
// as UTC (a date alone: its start in UTC); anything else, never an error, gives none.
std::optional<QDateTime> parseIsoDateTime(const QString& text);
std::optional<QDateTime> parseCapTime(const std::optional<QString>& text);

// Trimmed and lower-cased, then mapped to the CAP word; anything else gives "Unknown".
QString normalizeCapSeverity(const std::optional<QString>& text);
QString normalizeCapUrgency(const std::optional<QString>& text);

// Even-odd test of a ring of (latitude, longitude) points, the ray running east. A ring of fewer
// than three points contains nothing; a closing point equal to the first changes nothing.
bool pointInPolygon(const std::vector<std::pair<double, double>>& ring, double latitude, double longitude);

} // namespace vd
