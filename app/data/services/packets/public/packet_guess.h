#pragma once

#include <QStringList>
#include <optional>

namespace vd {

// What the front of a seed packet seems to say.
struct PacketGuess {
    std::optional<QString> crop;       // a catalogue crop's name
    std::optional<QString> variety;    // the trimmed variety line
    std::optional<int> daysToMaturity; // 15 to 400
    QStringList candidates;            // trimmed line texts the user may pick instead, best first
    bool operator==(const PacketGuess&) const = default;
};

} // namespace vd
