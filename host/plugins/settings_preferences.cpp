#include "settings_preferences.h"

std::optional<QString> SettingsPreferences::getString(const QString& key) const {
    const QMutexLocker lock(&m_mutex);
    const QVariant v = m_settings.value(key);
    if (!v.isValid() || v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

void SettingsPreferences::setString(const QString& key, const QString& value) {
    const QMutexLocker lock(&m_mutex);
    m_settings.setValue(key, value);
}

std::optional<bool> SettingsPreferences::getBool(const QString& key) const {
    const QMutexLocker lock(&m_mutex);
    const QVariant v = m_settings.value(key);
    if (!v.isValid())
        return std::nullopt;
    // Native stores may give booleans back as text.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString text = v.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

void SettingsPreferences::setBool(const QString& key, bool value) {
    const QMutexLocker lock(&m_mutex);
    m_settings.setValue(key, value);
}

void SettingsPreferences::remove(const QString& key) {
    const QMutexLocker lock(&m_mutex);
    m_settings.remove(key);
}
