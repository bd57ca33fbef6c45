#pragma once

#include "data/services/sync/public/pair_link.h"
#include "features/links/pair_confirmation_dialog.h"
#include "shared/link_routes.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace vd {

class ProviderContainer;

// Routes the links that arrive from outside to their page, over whatever page shows: a hive-tag
// link opens that hive, a pairing link asks whether to send this installation's keys or data.
// (A tapped notification is the Tasks area's own: it opens the Tasks page.) Links come from this start's
// arguments and, through the single-instance guard, from later starts. Each is handled on the next event-loop
// turn, so no dialog opens in the middle of another update.
class LinkRouter : public QObject {
    Q_OBJECT
public:
    LinkRouter(ProviderContainer& container, QObject* parent = nullptr);

    // Every argument that is a link; the rest (options, files) are not ours.
    void openArguments(const QStringList& arguments);
    void handleUri(const QString& uri);

Q_SIGNALS:
    // "pair" or "hive" once the page or dialog opened (or its message showed); "dropped".
    void routed(const QString& kind);

private:
    // Looks the hive up in the background, then opens its page or says why not.
    void openHive(const QString& hiveId);
    void showHive(const QString& hiveId, const std::optional<QString>& hiveName);
    void confirmPair(const ParsedPair& pair);
    void sendToPair(PairAction action, const ParsedPair& pair);

    QPointer<ProviderContainer> m_container;
};

} // namespace vd
