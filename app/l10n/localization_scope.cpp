#include "l10n/localization_scope.h"

#include "l10n/app_language.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <atomic>

namespace vd {

namespace {

std::atomic<const AppLocalizations*> currentTable{nullptr};

QTranslator*& qtTranslator() {
    static QTranslator* translator = nullptr;
    return translator;
}

void removeQtTranslator() {
    if (QTranslator* old = qtTranslator()) {
        QCoreApplication::removeTranslator(old);
        delete old;
        qtTranslator() = nullptr;
    }
}

// Qt's own texts (dialog buttons, standard menus, pickers) come from its qtbase_<code>.qm
// catalogue (Debian: qt6-translations-l10n); without it Qt's controls stay in English.
void installQtTranslator(const QString& code) {
    removeQtTranslator();
    if (!QCoreApplication::instance() || code == AppLanguage::fallback)
        return;
    auto* translator = new QTranslator;
    if (translator->load(QStringLiteral("qtbase_") + code,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        qtTranslator() = translator;
    } else {
        delete translator;
    }
}

void applyDirection(Qt::LayoutDirection direction) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(direction);
}

} // namespace

const AppLocalizations* LocalizationScope::current() {
    return currentTable.load();
}

const AppLocalizations& LocalizationScope::install(const QString& languageCode) {
    const AppLocalizations& table = lookupAppLocalizations(languageCode);
    currentTable.store(&table);
    installQtTranslator(table.localeName());
    applyDirection(AppLanguage::isRightToLeft(table.localeName()) ? Qt::RightToLeft : Qt::LeftToRight);
    return table;
}

void LocalizationScope::clear() {
    currentTable.store(nullptr);
    removeQtTranslator();
    applyDirection(Qt::LeftToRight);
}

} // namespace vd
