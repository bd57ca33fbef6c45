#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace vd {

// What a device asking to pair would trade: shown to the user before anything is applied.
struct PairingAsk {
    QString deviceId;
    QString address;
    int incomingRecords = 0;  // rows it sends; its deletions are counted apart
    QStringList incomingKeys; // provider names
    int outgoingRecords = 0;
    QStringList outgoingKeys;
    // Rows of this device its deletions would remove, by table name.
    std::map<QString, int> incomingDeletions{};
};

// Asks the user whether a device may pair (a dialog in the app, a script in tests). `answer` is
// called once, on the caller's thread; the listener takes no answer within two minutes as no.
class PairingConsent {
public:
    virtual ~PairingConsent() = default;
    virtual void ask(const PairingAsk& request, std::function<void(bool accepted)> answer) = 0;
};

} // namespace vd
