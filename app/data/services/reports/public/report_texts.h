#pragma once

#include "data/enums.h"

#include <QString>
#include <optional>

namespace vd {

class AppLocalizations;

// The texts a report's screen shares with its file. A file's title is also the share's subject.

// "Verdamira — 2025 Season in Review".
QString seasonReviewPdfSubject(int year, const AppLocalizations& texts);
// "Verdamira - Honey Yield 2025".
QString honeyYieldPdfSubject(int year, const AppLocalizations& texts);
// "Verdamira finance report 2025".
QString financePdfSubject(int year, const AppLocalizations& texts);

// The label of a plant's archive reason as a pressure ("Killed by cold"); "Unknown cause" without
// one.
QString seasonPressureLabel(const std::optional<ArchivedReason>& reason, const AppLocalizations& texts);

} // namespace vd
