#pragma once

#include <QFuture>
#include <QString>
#include <stdexcept>

namespace vd {

// What a read of the protected store found. A store that could not answer (no keyring, locked
// and not unlocked, refused, timed out) is `failed`, never taken for "no entry".
struct SecretLookup {
    enum class Status { found, missing, failed };
    Status status = Status::missing;
    QString value; // the secret, when found

    static SecretLookup found(QString secret) { return {Status::found, std::move(secret)}; }
    static SecretLookup missing() { return {Status::missing, {}}; }
    static SecretLookup failed() { return {Status::failed, {}}; }
    bool isFound() const { return status == Status::found; }
    bool isFailed() const { return status == Status::failed; }
};

// Thrown by the services over the store when it could not answer. The text never holds a secret.
class SecretStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown at once when this desktop has no protected store at all (no keyring service running),
// so that a caller can say what to install instead of waiting for a time-out.
class SecretStoreUnavailableError : public SecretStoreError {
public:
    using SecretStoreError::SecretStoreError;
};

// The protected store for secrets (API keys, sync passphrases). There is no plain-text fallback:
// when the platform store is unavailable, writes fail and reads report the failure.
//
// The plain calls block the calling thread until the store answers (it may first ask the user to
// unlock it): services call them on their worker threads. UI code awaits the async forms
// (`auto key = co_await store->readAsync(name);`), which run the plain call off the UI thread.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // Whether the platform store is there to be asked at all; quick, never prompts.
    virtual bool isAvailable() { return true; }
    virtual SecretLookup read(const QString& key) = 0;
    virtual bool write(const QString& key, const QString& value) = 0;
    // True when the entry is gone afterwards (also when there was none).
    virtual bool remove(const QString& key) = 0;

    QFuture<SecretLookup> readAsync(const QString& key);
    QFuture<bool> writeAsync(const QString& key, const QString& value);
    QFuture<bool> removeAsync(const QString& key);
};

} // namespace vd
