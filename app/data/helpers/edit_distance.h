#pragma once

#include <QString>

namespace vd {

// Levenshtein distance (insert, delete and substitute each cost 1) over UTF-16 code units, in two
// rows. The one edit distance of the program: name similarity and the plant name matcher use it.
int levenshteinDistance(const QString& a, const QString& b);

} // namespace vd
