#include "data/services/sync/sync_issue_log.h"

#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/preferences.h"

#include <QDebug>

namespace vd {

std::optional<std::vector<SyncIssueEntry>> SyncIssueLog::readRaw(const Preferences& store) {
    const auto stored = store.getString(QString::fromLatin1(kKey));
    std::vector<SyncIssueEntry> entries;
    if (!stored)
        return entries;
    const auto list = nlohmann::ordered_json::parse(stored->toStdString(), nullptr, false);
    if (list.is_discarded() || !list.is_array())
        return std::nullopt;
    for (const auto& text : list) {
        if (!text.is_string())
            return std::nullopt;
        const auto object = nlohmann::ordered_json::parse(text.get<std::string>(), nullptr, false);
        if (object.is_discarded())
            continue;
        try {
            entries.push_back(SyncIssueEntry::fromJson(object));
        } catch (const std::exception&) {
            // An entry of another shape is dropped at the next record.
        }
    }
    return entries;
}

void SyncIssueLog::record(const std::vector<SyncRowFailure>& failures) {
    if (failures.empty())
        return;
    try {
        const auto store = Platform::get<Preferences>();
        if (!store)
            return;
        const QDateTime now = Clock::now();
        const auto stored = readRaw(*store);
        if (!stored)
            return;
        auto list = nlohmann::ordered_json::array();
        const auto add = [&](const SyncIssueEntry& entry) {
            if (list.size() < kMaxEntries)
                list.push_back(entry.toJson().dump());
        };
        for (const auto& failure : failures)
            add(SyncIssueEntry{failure, now});
        for (const auto& entry : *stored)
            add(entry);
        store->setString(QString::fromLatin1(kKey), QString::fromStdString(list.dump()));
    } catch (const std::exception& error) {
        qDebug().noquote() << "Sync: issue log not written:" << error.what();
    }
}

std::vector<SyncIssueEntry> SyncIssueLog::recent() {
    try {
        const auto store = Platform::get<Preferences>();
        if (!store)
            return {};
        return readRaw(*store).value_or(std::vector<SyncIssueEntry>{});
    } catch (const std::exception&) {
        return {};
    }
}

void SyncIssueLog::clear() {
    try {
        if (const auto store = Platform::get<Preferences>())
            store->remove(QString::fromLatin1(kKey));
    } catch (const std::exception&) {
    }
}

} // namespace vd
