#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vd {

// The same few texts come back row after row (hive ids, stored names): each is made once and
// found again by its UTF-8 bytes, without a copy to look it up.
class InternedTexts {
public:
    QString operator()(std::string_view bytes) {
        if (const auto it = m_seen.find(bytes); it != m_seen.end())
            return it->second;
        QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        m_seen.emplace(std::string(bytes), text);
        return text;
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_seen;
};

} // namespace vd
