#pragma once

#include "data/reference/seed_file.h"

#include <optional>

namespace vd::seed_entry {

// A text key of a data file entry: absent or null reads as absent; a value that is no text fails
// in the decode.
inline std::optional<QString> optionalText(const OrderedJson& entry, const char* key) {
    const auto it = entry.find(key);
    if (it == entry.end() || it->is_null())
        return std::nullopt;
    return seed_file::text(*it);
}

} // namespace vd::seed_entry
