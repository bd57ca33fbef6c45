/*
 * Maps each handled drought source to its fixed acronym; a value outside the three cases yields a
 * null QString.
 */
#include "data/services/insights/public/climate_summary.h"

namespace vd {

QString droughtSourceName(DroughtSource source) {
    switch (source) {
    case DroughtSource::usdm:
        return QStringLiteral("USDM");
    case DroughtSource::cdm:
        return QStringLiteral("CDM");
    case DroughtSource::cdi:
        return QStringLiteral("CDI");
    }
    return QString();
}

} // namespace vd
