#pragma once

#include "l10n/message_catalogue.h"
#include "l10n/message_format.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace vd {

// The message catalogue of one language. The tables are compiled in (app/l10n/app_<code>.json);
// English is the template and the text of every message a table leaves untranslated. Each
// message has a typed accessor below; counted messages pick their form with the plural rules of
// the table's own language, never the device's.
class AppLocalizations {
public:
    // The table's language code ("ar", "en", "es" or "fr"), also the locale of its plural rules.
    const QString& localeName() const { return localeName_; }

    // The text of one message with its placeholders filled in.
    QString text(l10n::MessageId id, const MessageArguments& arguments = {}) const;

    // The catalogue in use for the interface (see LocalizationScope); nullptr outside a scope.
    static const AppLocalizations* of(const QObject* view = nullptr);
    // The catalogue in use, or the English template outside a scope (a screen built on its own).
    static const AppLocalizations& ofOrTemplate(const QObject* view = nullptr);

    // Languages with a table, in the order of preference when nothing else decides.
    static const QStringList& supportedLanguages();

    // A restore summary counter, as handed around by table name.
    using CountText = std::function<QString(int)>;
    // The counter for an export table name ("plantings", "hives", "flocks", "birds", "livestock",
    // "reminders", "photos"); nullptr for any other name.
    CountText restoreCountFor(const QString& tableName) const;

#include "l10n/message_accessors.inc"

private:
    friend const AppLocalizations& lookupAppLocalizations(const QString& languageCode);
    AppLocalizations(int tableIndex, QString localeName);

    int tableIndex_;
    QString localeName_;
    std::vector<std::optional<MessageFormat>> parsed_;
};

// The table for a locale, chosen by its language code alone (region and script are ignored).
// Any language without a table is a programming error: throws std::invalid_argument naming it.
const AppLocalizations& lookupAppLocalizations(const QString& languageCode);
const AppLocalizations& lookupAppLocalizations(const QLocale& locale);

// The language part of a locale tag: "fr" for "fr_CA", "fr-CA" or "fr_CA.UTF-8", lower-cased.
QString languageCodeOf(const QString& localeTag);

} // namespace vd
