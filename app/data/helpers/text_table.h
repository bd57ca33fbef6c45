#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vd {

// A few distinct texts (ids, stored names) looked up by their bytes tens of thousands of times:
// one flat array probed in turn, each entry's hash kept beside it, so a look-up is a hash, a mask
// and usually one comparison, without a bucket chain or a division.
template <class V> class TextTable {
public:
    // The value stored under `bytes`, or null.
    V* find(std::string_view bytes) {
        if (m_entries.empty())
            return nullptr;
        const std::size_t hash = hashOf(bytes);
        for (std::size_t at = hash & m_mask;; at = (at + 1) & m_mask) {
            const Entry& e = m_entries[at];
            if (e.index < 0)
                return nullptr;
            if (e.hash == hash && m_keys[static_cast<std::size_t>(e.index)] == bytes)
                return &m_values[static_cast<std::size_t>(e.index)];
        }
    }
    const V* find(std::string_view bytes) const { return const_cast<TextTable*>(this)->find(bytes); }
    // Stores `value` under `bytes`, which must not be stored yet.
    V& insert(std::string_view bytes, V value) {
        if ((m_keys.size() + 1) * 2 > m_entries.size())
            grow();
        const std::size_t hash = hashOf(bytes);
        std::size_t at = hash & m_mask;
        while (m_entries[at].index >= 0)
            at = (at + 1) & m_mask;
        m_entries[at] = {hash, static_cast<std::int32_t>(m_keys.size())};
        m_keys.emplace_back(bytes);
        m_values.push_back(std::move(value));
        return m_values.back();
    }
    std::size_t size() const { return m_keys.size(); }

private:
    struct Entry {
        std::size_t hash = 0;
        std::int32_t index = -1;
    };
    static std::size_t hashOf(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }
    void grow() {
        std::vector<Entry> old = std::move(m_entries);
        m_entries.assign(old.empty() ? 16 : old.size() * 2, Entry{});
        m_mask = m_entries.size() - 1;
        for (const Entry& e : old)
            if (e.index >= 0) {
                std::size_t at = e.hash & m_mask;
                while (m_entries[at].index >= 0)
                    at = (at + 1) & m_mask;
                m_entries[at] = e;
            }
    }

    std::vector<Entry> m_entries;
    std::size_t m_mask = 0;
    std::vector<std::string> m_keys;
    std::vector<V> m_values;
};

} // namespace vd
