#pragma once

#include "data/helpers/text_table.h"

#include <QString>
#include <string_view>

namespace vd {

// The same few texts come back row after row (hive ids, stored names): each is made once and
// found again by its UTF-8 bytes, without a copy to look it up.
class InternedTexts {
public:
    QString operator()(std::string_view bytes) {
        if (const QString* seen = m_seen.find(bytes))
            return *seen;
        return m_seen.insert(bytes, QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
    }

private:
    TextTable<QString> m_seen;
};

} // namespace vd
