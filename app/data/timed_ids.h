#pragma once

#include <QString>
#include <cstdint>

namespace vd {

// Ids made from the creation time in microseconds since the epoch, in decimal: plots made in the
// plot screens ("zone_"), and the crops and varieties the plot quick-add makes ("crop_", "variety_").
class TimedIds {
public:
    static QString zoneId(std::int64_t epochMicros) { return make("zone_", epochMicros); }
    static QString cropId(std::int64_t epochMicros) { return make("crop_", epochMicros); }
    static QString varietyId(std::int64_t epochMicros) { return make("variety_", epochMicros); }

private:
    static QString make(const char* prefix, std::int64_t epochMicros) {
        return QString::fromLatin1(prefix) + QString::number(epochMicros);
    }
};

} // namespace vd
