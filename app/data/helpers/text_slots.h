#pragma once

#include "data/helpers/text_table.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

namespace vd {

// The stored ids met in a long read (hives, treatment types), each a small number in the order
// first met: rows are folded per number, found again by their UTF-8 bytes without a copy, and a
// text is made once per id, not once per row.
class TextSlots {
public:
    int of(std::string_view bytes) {
        if (const int* slot = m_slots.find(bytes))
            return *slot;
        const int slot = static_cast<int>(m_ids.size());
        m_ids.push_back(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
        m_slots.insert(bytes, slot);
        return slot;
    }
    int of(const QString& id) {
        const QByteArray bytes = id.toUtf8();
        return of(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    }
    std::optional<int> find(std::string_view bytes) const {
        const int* slot = m_slots.find(bytes);
        return slot ? std::optional(*slot) : std::nullopt;
    }
    std::optional<int> find(const QString& id) const {
        const QByteArray bytes = id.toUtf8();
        return find(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    }
    const QString& id(int slot) const { return m_ids[static_cast<std::size_t>(slot)]; }
    int size() const { return static_cast<int>(m_ids.size()); }

private:
    TextTable<int> m_slots;
    std::vector<QString> m_ids;
};

} // namespace vd
