#pragma once

#include "platform/preferences.h"

#include <QMutex>
#include <QSettings>

// Preferences in QSettings (the user's native settings store). The data thread and the workers
// read and write them too, and one QSettings object is not safe to share between threads, so
// every call holds the lock.
class SettingsPreferences : public vd::Preferences {
public:
    // Makes the settings file owner-only (and its folder), before anything is written to it.
    SettingsPreferences();
    std::optional<QString> getString(const QString& key) const override;
    void setString(const QString& key, const QString& value) override;
    std::optional<bool> getBool(const QString& key) const override;
    void setBool(const QString& key, bool value) override;
    void remove(const QString& key) override;

private:
    mutable QMutex m_mutex;
    mutable QSettings m_settings;
};
