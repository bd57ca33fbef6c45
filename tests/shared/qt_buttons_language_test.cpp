#include "l10n/localization_scope.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace vd {
namespace {

// Qt's own controls speak the chosen language too (its qtbase catalogue).
TEST(LocalizationScopeTest, QtsOwnButtonsFollowTheChosenLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"fr", "Annuler"}, {"es", "Cancelar"}, {"ar", "ألغِ"}, {"en", "Cancel"}};
    for (const auto& [language, cancel] : cases) {
        LocalizationScope::install(QString::fromLatin1(language));
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QString::fromUtf8(cancel))
            << language;
    }
    LocalizationScope::clear();
}

} // namespace
} // namespace vd
