#include "data/services/sync/sync_page_position.h"

#include "data/services/sync/sync_table_rules.h"

namespace vd {

namespace {

std::optional<qint64> pageSeconds(const nlohmann::ordered_json& json, const char* name) {
    const auto it = json.find(name);
    if (it == json.end() || !it->is_number_integer())
        return std::nullopt;
    const qint64 seconds = it->get<qint64>();
    // Unix seconds of this era or the epoch itself; anything else is not a mark.
    if (seconds < 0 || seconds > 32'503'680'000)
        return std::nullopt;
    return seconds;
}

} // namespace

nlohmann::ordered_json SyncPagePosition::toJson() const {
    return nlohmann::ordered_json{{"since", since.toSecsSinceEpoch()},
                                  {"until", until.toSecsSinceEpoch()},
                                  {"table", table.toStdString()},
                                  {"after", after}};
}

std::optional<SyncPagePosition> SyncPagePosition::fromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        return std::nullopt;
    const auto since = pageSeconds(json, "since");
    const auto until = pageSeconds(json, "until");
    const auto table = json.find("table");
    if (!since || !until || *since > *until || table == json.end() || !table->is_string())
        return std::nullopt;
    SyncPagePosition out;
    out.since = QDateTime::fromSecsSinceEpoch(*since);
    out.until = QDateTime::fromSecsSinceEpoch(*until);
    out.table = QString::fromStdString(table->get<std::string>());
    const SyncTableRule* rule = out.table.isEmpty() ? nullptr : syncTableRule(table->get<std::string>());
    if (!out.table.isEmpty() && !rule)
        return std::nullopt;
    const auto after = json.find("after");
    if (after == json.end() || after->is_null())
        return out;
    // Only a whole key of the table, each value a text or a number.
    if (!rule || !after->is_array() || after->size() != rule->keyCount())
        return std::nullopt;
    for (const auto& value : *after)
        if (!value.is_string() && !value.is_number())
            return std::nullopt;
    out.after = *after;
    return out;
}

} // namespace vd
