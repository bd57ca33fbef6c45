#pragma once

#include "data/services/plant_import/public/parsed_import_row.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

// Reads pasted plant lists (one plant per line, or cells copied from a spreadsheet, separated by
// tabs, with or without a header row), and the header and date rules the file import shares.
// Pure: text that cannot be read gives absent fields or skipped rows, never an error.

// The field a header cell names ("Common_Name", "DAYS-TO-MATURITY", "Scientific name:"); only
// the whole cell counts, so "Plant name" names none.
std::optional<ImportField> canonicalFieldFor(const QString& header);

// A planting date written as a year (1900 … 2100), an ISO date or date-time, a day ("May 3, 2024",
// "3 May 2024", "5/3/2024") or a month ("May 2024", "2024-05", "5/2024"). Slash and dash dates
// are read in the given order first, then in the other.
std::optional<PlantedDate> parsePlantedDate(const QString& text, DateOrder order = DateOrder::monthFirst);

// Day first everywhere but the countries that write the month first (the United States and
// its territories, and a few others); month first without a country.
DateOrder dateOrderForCountry(const std::optional<QString>& countryCode);

// The plants of a pasted text, in order; empty when no line holds anything.
std::vector<ParsedImportRow> parsePastedList(const QString& text, DateOrder order = DateOrder::monthFirst);

// One plant from the cells of a row as the mapping places them (cells trimmed; an empty one is
// absent); none without a name.
std::optional<ParsedImportRow> importRowFromCells(const QStringList& cells, const ColumnMapping& mapping,
                                                  DateOrder order);

} // namespace vd
