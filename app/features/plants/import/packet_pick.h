#pragma once

#include <QString>
#include <optional>

namespace vd {

// What the packet scan hands back: the crop name to match and the variety, both trimmed.
struct PacketPick {
    QString crop;                   // never empty
    std::optional<QString> variety; // none when left empty
    bool operator==(const PacketPick&) const = default;
};

} // namespace vd
