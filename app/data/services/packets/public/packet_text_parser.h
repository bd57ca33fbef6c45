#pragma once

#include "data/services/packets/public/ocr_line.h"
#include "data/services/packets/public/packet_guess.h"
#include "data/services/plant_names/public/plant_name_matcher.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

// Reads the recognised lines of a seed packet's front: the line naming a catalogue crop (large
// lines preferred), the variety from the nearest suitable line below it, the days to maturity,
// and the other lines the user can pick from. Labels ("Sow 1/4 inch deep", "65 days") and brand,
// price and web lines are set aside. Pure; never fails.

// `lines` in recognition order.
PacketGuess guessPacket(const std::vector<OcrLine>& lines, const std::vector<MatchableCrop>& catalog);
// Lines with at least two characters and a letter: non-labels first, taller first, higher first.
QStringList nameCandidates(const std::vector<OcrLine>& lines);
// A bare day count, or a packet label ("Sow", "Harvest: late summer", "Sow 1/4 inch deep").
bool isLikelyPacketLabel(const QString& line);
// The day count that reads as maturity (a range gives its upper end); none outside 15 to 400 or
// next to a germination, sprouting or emergence text.
std::optional<int> extractDaysToMaturity(const QString& text);

} // namespace vd
