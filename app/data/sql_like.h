#pragma once

#include <QString>

namespace vd {

// LIKE patterns over text that may itself hold "%", "_" or the escape mark: every such character
// is escaped, so it only ever matches itself. Use the pattern with `kLikeEscape` after it:
//   "notes LIKE ? ESCAPE '!'"
inline constexpr const char* kLikeEscape = "ESCAPE '!'";

// "%" + text + "%"
QString likeContaining(const QString& text);
// text + "%"
QString likeStartingWith(const QString& text);
// The text with its LIKE wildcards escaped, to build patterns of other shapes.
QString likeEscaped(const QString& text);

} // namespace vd
