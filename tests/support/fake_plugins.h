/*
 * In-memory plug-ins whose public fields serve both as switches for the test and as a record of
 * the calls made. FakePlatform puts preferences, secrets and notifications in a registry and makes
 * it the current one until it is destroyed; FakeFolders is not among them, so a test that needs
 * folders registers one itself. The locks cover the methods of the preferences and the secret
 * store but not direct access to their fields, so touch those while no worker is using them.
 */
#pragma once

#include "platform/folders_plugin.h"
#include "platform/notifications_plugin.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "platform/secret_store.h"

#include <QMap>
#include <QStringList>
#include <memory>
#include <mutex>

namespace vd::test {

// Thread-safe like the platform's preferences: services read them on their workers.
class FakePreferences : public Preferences {
public:
    std::optional<QString> getString(const QString& key) const override {
        const std::lock_guard lock(m_mutex);
        // The contains() check keeps an absent key (no value) apart from a stored empty string.
        return strings.contains(key) ? std::optional<QString>(strings.value(key)) : std::nullopt;
    }
    void setString(const QString& key, const QString& value) override {
        const std::lock_guard lock(m_mutex);
        strings[key] = value;
    }
    std::optional<bool> getBool(const QString& key) const override {
        const std::lock_guard lock(m_mutex);
        return bools.contains(key) ? std::optional<bool>(bools.value(key)) : std::nullopt;
    }
    void setBool(const QString& key, bool value) override {
        const std::lock_guard lock(m_mutex);
        bools[key] = value;
    }
    // Text and switches live in separate maps, so one key can be in both; removing it clears both.
    void remove(const QString& key) override {
        const std::lock_guard lock(m_mutex);
        strings.remove(key);
        bools.remove(key);
    }
    QMap<QString, QString> strings;
    QMap<QString, bool> bools;

private:
    mutable std::mutex m_mutex;
};

// Records what was asked; `available = false` behaves like a desktop without a keyring. Like the
// platform's store it may be asked from several workers at once (each provider's look-up runs on a
// thread of its own), so every call holds the lock.
class FakeSecretStore : public SecretStore {
public:
    SecretLookup read(const QString& key) override {
        const std::lock_guard lock(m_mutex);
        // Recorded before the availability check, so a failed attempt shows up too, as `read `
        // followed by the key.
        asked << QStringLiteral("read ") + key;
        if (!available)
            return SecretLookup::failed();
        // An absent key is `missing`, which callers can tell from the `failed` of an unavailable
        // store.
        return values.contains(key) ? SecretLookup::found(values.value(key)) : SecretLookup::missing();
    }
    bool write(const QString& key, const QString& value) override {
        const std::lock_guard lock(m_mutex);
        asked << QStringLiteral("write ") + key;
        if (!available)
            return false;
        values[key] = value;
        return true;
    }
    bool remove(const QString& key) override {
        const std::lock_guard lock(m_mutex);
        asked << QStringLiteral("remove ") + key;
        if (!available)
            return false;
        // Removing a key that is not there still reports success.
        values.remove(key);
        return true;
    }
    bool available = true;
    QMap<QString, QString> values;
    QStringList asked;

private:
    std::mutex m_mutex;
};

// Only puts paths together and creates no directory: the root `/tmp/t` gives `/tmp/t/documents`,
// which the test has to make if files go there.
class FakeFolders : public FoldersPlugin {
public:
    explicit FakeFolders(QString root)
        : m_root(std::move(root)) {}
    QString documents() const override { return m_root + QStringLiteral("/documents"); }
    QString temporary() const override { return m_root + QStringLiteral("/temp"); }
    QString downloads() const override { return m_root + QStringLiteral("/downloads"); }

private:
    QString m_root;
};

// The two switches are independent: `available` decides initialize() alone, and show() looks only
// at `showSucceeds`.
class FakeNotifications : public NotificationsPlugin {
public:
    struct Shown {
        int id;
        QString title, body, payload;
    };
    bool initialize() override { return available; }
    // Records what the desktop showed; `showSucceeds = false` behaves like a server that refuses.
    bool show(int id, const QString& title, const QString& body, const QString& payload) override {
        if (!showSucceeds)
            return false;
        shown.push_back({id, title, body, payload});
        return true;
    }
    // Notes the id and leaves `shown` untouched, so a test compares the two lists to learn what
    // would still be visible.
    void cancel(int id) override { cancelled.push_back(id); }
    void setTapHandler(std::function<void(const QString&)> handler) override { onTap = std::move(handler); }
    // Runs the handler directly, before returning; without a handler the tap is lost.
    void tap(const QString& payload) {
        if (onTap)
            onTap(payload);
    }
    bool available = true;
    bool showSucceeds = true;
    std::vector<Shown> shown;
    std::vector<int> cancelled;
    std::function<void(const QString&)> onTap;
};

// Installs a registry of fakes for the life of the object.
class FakePlatform {
public:
    FakePlatform() {
        registry.add<Preferences>(preferences);
        registry.add<SecretStore>(secrets);
        registry.add<NotificationsPlugin>(notifications);
        // The former registry has to be read before it is replaced, or the destructor would have
        // nothing to go back to.
        m_previous = Platform::registry();
        Platform::setRegistry(&registry);
    }
    // Runs before the members are destroyed, so the platform never points at a dead registry.
    // Nested objects must end in reverse order.
    ~FakePlatform() { Platform::setRegistry(m_previous); }
    PluginRegistry registry;
    std::shared_ptr<FakePreferences> preferences = std::make_shared<FakePreferences>();
    std::shared_ptr<FakeSecretStore> secrets = std::make_shared<FakeSecretStore>();
    std::shared_ptr<FakeNotifications> notifications = std::make_shared<FakeNotifications>();

private:
    PluginRegistry* m_previous = nullptr;
};

} // namespace vd::test
