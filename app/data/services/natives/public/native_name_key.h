#pragma once

#include <QString>

namespace vd {

// The name a native look-up asks about: quotes, quoted cultivar names, parentheses and everything
// from a rank marker ("var. ...") removed, blanks folded; the input itself when nothing would be
// left.
QString nativeLookupQuery(const QString& name);
// The key native answers are cached under: the normalised name, lower-cased.
QString nativeLookupKey(const QString& latinName);

} // namespace vd
