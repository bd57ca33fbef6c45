#include "l10n/app_localizations.h"

#include "l10n/localization_scope.h"

#include <array>
#include <mutex>
#include <stdexcept>

namespace vd {

AppLocalizations::AppLocalizations(int tableIndex, QString localeName)
    : tableIndex_(tableIndex)
    , localeName_(std::move(localeName)) {
    parsed_.reserve(l10n::kMessageCount);
    for (int i = 0; i < l10n::kMessageCount; ++i)
        parsed_.push_back(MessageFormat::parse(QString::fromUtf8(l10n::kMessageTexts[tableIndex_][i])));
}

QString AppLocalizations::text(l10n::MessageId id, const MessageArguments& arguments) const {
    const int index = static_cast<int>(id);
    const auto& message = parsed_[static_cast<std::size_t>(index)];
    // A text that fails to parse (the table check forbids it) is shown as written.
    if (!message)
        return QString::fromUtf8(l10n::kMessageTexts[tableIndex_][index]);
    return message->format(localeName_, arguments);
}

const AppLocalizations* AppLocalizations::of(const QObject*) {
    return LocalizationScope::current();
}

const AppLocalizations& AppLocalizations::ofOrTemplate(const QObject* view) {
    const AppLocalizations* table = of(view);
    return table ? *table : lookupAppLocalizations(QStringLiteral("en"));
}

const QStringList& AppLocalizations::supportedLanguages() {
    static const QStringList languages = [] {
        QStringList out;
        for (int t = 0; t < l10n::kTableCount; ++t)
            out << QString::fromLatin1(l10n::kTableLocales[t]);
        return out;
    }();
    return languages;
}

AppLocalizations::CountText AppLocalizations::restoreCountFor(const QString& tableName) const {
    using Member = QString (AppLocalizations::*)(int) const;
    static const std::array<std::pair<const char*, Member>, 7> counters{{
        {"plantings", &AppLocalizations::wizardRestoreCountPlantings},
        {"hives", &AppLocalizations::wizardRestoreCountHives},
        {"flocks", &AppLocalizations::wizardRestoreCountFlocks},
        {"birds", &AppLocalizations::wizardRestoreCountBirds},
        {"livestock", &AppLocalizations::wizardRestoreCountLivestock},
        {"reminders", &AppLocalizations::wizardRestoreCountReminders},
        {"photos", &AppLocalizations::wizardRestoreCountPhotos},
    }};
    for (const auto& [name, member] : counters)
        if (tableName == QLatin1String(name))
            return [this, member](int count) { return (this->*member)(count); };
    return nullptr;
}

QString languageCodeOf(const QString& localeTag) {
    qsizetype end = 0;
    while (end < localeTag.size() && localeTag[end] != u'_' && localeTag[end] != u'-' &&
           localeTag[end] != u'.' && localeTag[end] != u'@')
        ++end;
    return localeTag.left(end).toLower();
}

const AppLocalizations& lookupAppLocalizations(const QString& languageCode) {
    // Each table is built on its first use (a run mostly speaks one language) and never destroyed
    // before exit: callers keep references.
    static std::array<std::once_flag, l10n::kTableCount> built;
    static std::array<const AppLocalizations*, l10n::kTableCount> tables{};
    const QString code = languageCodeOf(languageCode);
    for (int t = 0; t < l10n::kTableCount; ++t) {
        if (code != QLatin1String(l10n::kTableLocales[t]))
            continue;
        const auto at = std::size_t(t);
        std::call_once(built[at], [t, at] {
            tables[at] = new AppLocalizations(t, QString::fromLatin1(l10n::kTableLocales[t]));
        });
        return *tables[at];
    }
    throw std::invalid_argument("AppLocalizations: no message table for locale \"" +
                                languageCode.toStdString() + "\"");
}

const AppLocalizations& lookupAppLocalizations(const QLocale& locale) {
    return lookupAppLocalizations(QLocale::languageToCode(locale.language()));
}

} // namespace vd
