#pragma once

#include "data/enums.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace vd {

// A plant honey is named after: its common name, its genus or species, and whether bees take it
// as honeydew rather than nectar.
struct NectarSource {
    const char* commonName;
    const char* botanicalName;
    bool honeydew;
};

// The suggestion lists of the harvest form's floral source.
class NectarSources {
public:
    static constexpr std::size_t kMaxSuggestions = 8;

    static std::span<const NectarSource> honeydew();
    // Alphabetical by common name.
    static std::span<const NectarSource> floral();
    // The honeydew list for honeydew, else the floral one; the entries whose common or botanical
    // name holds the typed text (any case, trimmed), at most eight. None when the text already
    // names the one entry left.
    static std::vector<NectarSource> suggestions(std::optional<FloralClass> floralClass,
                                                 const QString& typed);
};

} // namespace vd
