#include "shared/ui_texts.h"

#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"

#include <QGuiApplication>
#include <QLabel>

namespace vd {

const AppLocalizations& uiTexts() {
    if (const AppLocalizations* current = LocalizationScope::current())
        return *current;
    return lookupAppLocalizations(QStringLiteral("en"));
}

QString inReadingDirection(const QString& text) {
    // A right-to-left mark sets the paragraph's direction without showing anything.
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QChar(0x200F) + text : text;
}

void alignToReadingEdge(QLabel* label) {
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    label->setAlignment((label->alignment() & Qt::AlignVertical_Mask) | Qt::AlignAbsolute |
                        (rtl ? Qt::AlignRight : Qt::AlignLeft));
}

} // namespace vd
