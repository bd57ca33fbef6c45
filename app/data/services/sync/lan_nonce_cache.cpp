/*
 * Decides by nonce and date whether a message is new, keeping its record as JSON text in the
 * preference store. A call loads the list, tests the nonce, tests the date against a floor, then
 * appends, trims and writes back; a refusal writes nothing.
 */
#include "data/services/sync/lan_nonce_cache.h"

#include "platform/preferences.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>

namespace vd {

bool LanNonceCache::admit(const QByteArray& nonce, std::optional<qint64> sentAt, qint64 now) {
    // Held from load to store, so that two calls with the same nonce cannot both find it absent.
    QMutexLocker lock(&m_mutex);
    struct Seen {
        std::string nonce;
        qint64 at;
    };
    std::deque<Seen> seen;
    qint64 floor = now - kWindowSeconds;
    if (m_preferences) {
        if (const auto text = m_preferences->getString(kPreferenceKey)) {
            // Malformed text gives a discarded value instead of a throw; it fails both checks
            // below and the list starts empty.
            const auto json = nlohmann::json::parse(text->toStdString(), nullptr, false);
            if (json.is_object() && json.value("floor", nlohmann::json()).is_number_integer())
                floor = std::max(floor, json["floor"].get<qint64>());
            if (json.is_object() && json.contains("seen") && json["seen"].is_array())
                for (const auto& entry : json["seen"])
                    if (entry.is_array() && entry.size() == 2 && entry[0].is_string() &&
                        entry[1].is_number_integer() && entry[1].get<qint64>() >= now - kWindowSeconds)
                        seen.push_back({entry[0].get<std::string>(), entry[1].get<qint64>()});
        }
    }
    const std::string key = nonce.toBase64().toStdString();
    if (std::any_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.nonce == key; }))
        return false;
    if (sentAt && *sentAt < floor)
        return false;
    seen.push_back({key, now});
    // Entries are appended as they are accepted, so the front went in first: dropping one that
    // came at 1000 lifts the floor to at least 1001.
    while (int(seen.size()) > kMaxEntries) {
        // What falls out of the cache can no longer be recognised: refuse anything that old.
        floor = std::max(floor, seen.front().at + 1);
        seen.pop_front();
    }
    if (m_preferences) {
        nlohmann::json out{{"floor", floor}, {"seen", nlohmann::json::array()}};
        for (const auto& s : seen)
            out["seen"].push_back(nlohmann::json::array({s.nonce, s.at}));
        m_preferences->setString(kPreferenceKey, QString::fromStdString(out.dump()));
    }
    return true;
}

} // namespace vd
