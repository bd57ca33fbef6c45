#pragma once

#include "data/services/sync/public/pair_link.h"
#include "data/services/sync/public/transfer_result.h"

#include <QFuture>
#include <QString>
#include <functional>

class QWidget;

namespace vd {

class Page;

// What the user chose for a pairing link.
enum class PairAction { cancel, keys, backup };

// The pages outside events lead to. Each area fills its slot from its own start-up code; an empty
// slot means that page does not exist yet, and the router says so instead of opening nothing.
struct LinkRoutes {
    // The page of one hive.
    std::function<QWidget*(const QString& hiveId, QWidget* parent)> hivePage;
    // Sends the user's keys or a copy of the data to a waiting receiver.
    std::function<QFuture<TransferResult>(PairAction action, const ParsedPair& pair)> sendToPair;

    static LinkRoutes& instance();
};

// The hive's page through its route, titled with the hive's name; none while the slot is empty.
Page* routedHivePage(const QString& hiveId, const QString& hiveName);

} // namespace vd
