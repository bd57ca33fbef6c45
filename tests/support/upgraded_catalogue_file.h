#pragma once

#include <QString>

namespace vd::test {

// Writes a database file as a release of schema version `version` left it after its own first
// start: the shipped catalogue imported (crops, care templates, lifecycle and care rules,
// varieties) in that version's tables, so the upgrade brings the later columns (the crops'
// catalogue ids among them) empty. `afterImport` is SQL run on the file before the upgrade (rows
// the user added, drift of older catalogues). Throws std::runtime_error on failure.
void writeUpgradedCatalogueFile(const QString& path, int version, const QString& afterImport = {});

} // namespace vd::test
