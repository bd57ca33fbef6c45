#pragma once

#include <QString>

namespace vd {

// The text without the bidi embedding, override and isolate controls (U+202A to U+202E, U+2066 to
// U+2069). In a name from outside they flip the text shown around the name, in every list it
// appears in. The marks (U+200E, U+200F, U+061C) stay: they change no text but their own neighbours.
QString withoutBidiControls(QString text);

} // namespace vd
