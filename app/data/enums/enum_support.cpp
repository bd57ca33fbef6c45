#include "data/enums/enum_support.h"

namespace vd {

EnumNames parseEnumNames(const char* enumName, const char* commaSeparatedValues) {
    EnumNames names{enumName, {}};
    const auto parts = QString::fromLatin1(commaSeparatedValues).split(u',', Qt::SkipEmptyParts);
    for (QString part : parts) {
        part = part.trimmed();
        if (part.endsWith(u'_'))
            part.chop(1);
        names.values.push_back(part);
    }
    return names;
}

} // namespace vd
