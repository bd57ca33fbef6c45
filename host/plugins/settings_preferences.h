#pragma once

#include "platform/preferences.h"

#include <QSettings>

// Preferences in QSettings (the user's native settings store).
class SettingsPreferences : public vd::Preferences {
public:
    std::optional<QString> getString(const QString& key) const override;
    void setString(const QString& key, const QString& value) override;
    std::optional<bool> getBool(const QString& key) const override;
    void setBool(const QString& key, bool value) override;
    void remove(const QString& key) override;

private:
    mutable QSettings m_settings;
};
