#pragma once

#include <QString>

namespace vd {

// The text with URL query strings and key-looking values replaced, so that an error can be
// logged or shown without leaking an API key, token or password.
QString redactSecrets(const QString& text);

} // namespace vd
