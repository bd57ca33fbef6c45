#include "shared/typed_number.h"

#include "data/helpers/decimal_text.h"

#include <cmath>

namespace vd {

TypedNumber readTypedNumber(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    if (!t.contains(u'.') && t.count(u',') == 1)
        t.replace(u',', u'.');
    const auto v = DecimalText::parse(t);
    if (!v || !std::isfinite(*v))
        return {false, std::nullopt};
    return {false, v};
}

TypedNumber readTypedWholeNumber(const QString& text) {
    TypedNumber n = readTypedNumber(text);
    if (n.value && (*n.value != std::floor(*n.value) || std::fabs(*n.value) > 9e15))
        n.value.reset();
    return n;
}

} // namespace vd
