#pragma once

#include "platform/secret_store.h"

#include <QDBusConnection>
#include <memory>

class QThread;
class QObject;

// Secrets in the desktop's protected store through QtKeychain (Secret Service on Linux,
// Credential Manager on Windows). Never falls back to a plain-text file.
//
// QtKeychain's jobs answer through an event loop; they run on a thread of this store's own, and
// the caller waits for the answer without spinning an event loop of its own, so no timer or
// provider flush of the UI thread runs in the middle of a call.
class KeychainSecretStore : public vd::SecretStore {
public:
    // `bus` is where the keyring services are looked for (the session bus; tests pass their own).
    explicit KeychainSecretStore(QDBusConnection bus = QDBusConnection::sessionBus());
    ~KeychainSecretStore() override;
    // A Secret Service (gnome-keyring, KeePassXC) or KWallet is running or can be started on the
    // bus. Without one, QtKeychain would only fail after its own long wait.
    bool isAvailable() override;
    vd::SecretLookup read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;

private:
    QDBusConnection m_bus;
    std::unique_ptr<QThread> m_thread;
    QObject* m_worker; // lives on m_thread; parent of the running jobs
};
