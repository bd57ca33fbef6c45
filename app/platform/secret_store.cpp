#include "platform/secret_store.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vd {

// The store outlives every caller (the registry holds it for the life of the process).
QFuture<SecretLookup> SecretStore::readAsync(const QString& key) {
    return QtConcurrent::run([this, key] { return read(key); });
}

QFuture<bool> SecretStore::writeAsync(const QString& key, const QString& value) {
    return QtConcurrent::run([this, key, value] { return write(key, value); });
}

QFuture<bool> SecretStore::removeAsync(const QString& key) {
    return QtConcurrent::run([this, key] { return remove(key); });
}

} // namespace vd
