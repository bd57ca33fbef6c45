#include "settings_preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr QFile::Permissions kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;

// The settings name the user's backup folder and services: nobody else reads them. QSettings
// keeps the mode of the file it rewrites, so a file made owner-only first stays so; one an older
// version left open is closed.
void makeOwnerOnly(const QString& path) {
    if (path.isEmpty())
        return;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    QFile::setPermissions(folder, kOwnerOnlyFile | QFile::ExeOwner);
    QFile file(path);
    if (!file.exists())
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile);
    else
        QFile::setPermissions(path, kOwnerOnlyFile);
}

} // namespace

SettingsPreferences::SettingsPreferences() {
#ifdef Q_OS_UNIX
    makeOwnerOnly(m_settings.fileName());
#endif
}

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
