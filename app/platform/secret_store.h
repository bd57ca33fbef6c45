#pragma once

#include <QFuture>
#include <QString>
#include <optional>

namespace vd {

// The protected store for secrets (API keys, sync passphrases). There is no plain-text fallback:
// when the platform store is unavailable, writes fail and reads find nothing.
//
// The plain calls block the calling thread until the store answers (it may first ask the user to
// unlock it): services call them on their worker threads. UI code awaits the async forms
// (`auto key = co_await store->readAsync(name);`), which run the plain call off the UI thread.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual std::optional<QString> read(const QString& key) = 0;
    virtual bool write(const QString& key, const QString& value) = 0;
    virtual bool remove(const QString& key) = 0;

    QFuture<std::optional<QString>> readAsync(const QString& key);
    QFuture<bool> writeAsync(const QString& key, const QString& value);
    QFuture<bool> removeAsync(const QString& key);
};

} // namespace vd
