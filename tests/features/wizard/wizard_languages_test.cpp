#include "data/helpers/region_rules.h"
#include "features/wizard/fertilizer_style_step.h"
#include "features/wizard/getting_started_step.h"
#include "features/wizard/location_step.h"
#include "features/wizard/welcome_step.h"
#include "features/wizard/wizard_screen.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "shared/address_lookup_form.h"
#include "shared/outlined_field.h"
#include "shared/place_card.h"
#include "shared/setup/polygon_step.h"
#include "shared/setup/wizard_controller.h"
#include "support/modal_driver.h"
#include "support/place_screen_fixture.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QToolButton>
#include <map>

namespace vd {
namespace {

// The texts each page (and each state of a page) shows, by name of the page.
using PageTexts = std::map<QString, QStringList>;

QString bare(QString text) {
    text.remove(QChar(0x200E));
    text.remove(QChar(0x200F));
    return text.trimmed();
}

// Every visible text below `root`: labels, buttons and their tooltips, field labels and hints,
// each entry of a drop-down. The shared address form keeps texts of its own; the imagery
// credit is the provider's, in every language.
QStringList visibleWizardTexts(QWidget* root) {
    QStringList texts;
    auto add = [&](const QString& text) {
        if (const QString b = bare(text); !b.isEmpty())
            texts << b;
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || w->objectName() == QStringLiteral("imageryCredit"))
            continue;
        bool shared = false;
        for (QWidget* up = w; up && up != root && !shared; up = up->parentWidget())
            shared = qobject_cast<AddressLookupForm*>(up) != nullptr;
        if (shared)
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            add(label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            add(button->text());
            add(button->toolTip());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            add(edit->placeholderText());
        } else if (auto* field = qobject_cast<OutlinedField*>(w)) {
            add(field->label());
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < list->count(); ++i)
                add(list->itemText(i));
        }
    }
    return texts;
}

class WizardLanguagesTest : public test::PlaceScreenTest {
protected:
    void SetUp() override {
        PlaceScreenTest::SetUp();
        setDeviceLocaleNameForTesting(QStringLiteral("en_US.UTF-8"));
        // Every optional entry shown, so that each of its texts is on a page.
        m_restore = WizardRestoreEntries::instance();
        m_firstMoves = GettingStartedEntries::instance();
        WizardRestoreEntries::instance().openRestoreFromDevice = [](QWidget*) {};
        WizardRestoreEntries::instance().makeRestoreFromFileButtons = [](QWidget*) -> QWidget* {
            return nullptr;
        };
        GettingStartedEntries& moves = GettingStartedEntries::instance();
        moves.openConnectedServices = [](QWidget*, const UserProfileData&) {};
        moves.openAddPlant = [](QWidget*) {};
        moves.openManageCrops = [](QWidget*) {};
        moves.openPoultryBreeds = [](QWidget*, const QString&) {};
        moves.openLivestockBreeds = [](QWidget*) {};
        // A finish that fails at once: its message is one of the texts.
        db().execute(QStringLiteral("CREATE TRIGGER refuse_place BEFORE INSERT ON properties BEGIN "
                                    "SELECT RAISE(ABORT, 'disk full'); END"));
    }
    void TearDown() override {
        WizardRestoreEntries::instance() = m_restore;
        GettingStartedEntries::instance() = m_firstMoves;
        setDeviceLocaleNameForTesting(std::nullopt);
        PlaceScreenTest::TearDown();
        LocalizationScope::clear();
    }

    // Builds the wizard in `language`, puts the record in a state where every part of each page
    // shows, and reads the texts of every page.
    PageTexts walk(const QString& language) {
        LocalizationScope::install(language);
        m_container->invalidate(wizardControllerProvider);
        auto* host = new Page();
        host->setAppBarVisible(false);
        auto* screen = new WizardScreen(host, m_container.get());
        auto* outline = static_cast<PolygonStep*>(screen->page(WizardScreen::kFinishPage));
        keepTilesLocal(outline->map());
        host->setBody(screen);
        showRoot(host);

        WizardController& c = m_container->notifier(wizardControllerProvider);
        // Inside the United States with no zone found: the zone line says so.
        c.setLocation(QStringLiteral("40.71000, -74.01000"), std::nullopt, std::nullopt, std::nullopt, 40.71,
                      -74.01);
        c.setAnimals({.chickens = true});
        c.setAnimals({.other = true});
        c.setIrrigationType(IrrigationType::sprinkler);
        SlippyMap* map = outline->map();
        const QPointF centre(map->width() / 2.0, map->height() / 2.0);
        for (const QPointF offset : {QPointF(-80, -60), QPointF(80, -60), QPointF(0, 70)})
            outline->handleTap(map->projection().toGeo(centre + offset), centre + offset);

        PageTexts texts;
        for (int i = 0; i < WizardScreen::kPageCount; ++i) {
            texts[QStringLiteral("page %1").arg(i)] = visibleWizardTexts(screen->page(i))
                                                      << WizardScreen::titleFor(i);
        }
        texts[QStringLiteral("back arrow")] = {find<QToolButton>(screen, "wizardBack")->toolTip()};
        texts[QStringLiteral("zone line")] = {
            static_cast<LocationStep*>(screen->page(2))->form()->placeCard()->zoneText()};
        c.setIrrigationType(IrrigationType::handWater);
        texts[QStringLiteral("page 4, hand-watered")] = visibleWizardTexts(screen->page(4));

        click(screen->page(3), "skipButton");
        texts[QStringLiteral("skipped")] = {bare(snackText())};
        click(outline, "finishButton");
        EXPECT_TRUE(waitFor([&] { return !screen->isBusy(); }, 60000));
        texts[QStringLiteral("failed finish")] = {bare(snackText())};

        test::ModalDriver driver([&](QWidget* sheet) {
            texts[QStringLiteral("catalogue sheet")] = visibleWizardTexts(sheet);
            static_cast<QDialog*>(sheet)->reject();
        });
        click(screen->page(WizardScreen::kClosingPage), "browseCatalogRow");
        EXPECT_TRUE(driver.fired()) << language.toStdString();
        return texts;
    }

    WizardRestoreEntries m_restore;
    GettingStartedEntries m_firstMoves;
};

// The wizard's texts are the same English texts in every language; only the profile page's
// "Units" heading has its own Spanish and French wording. Arabic lays the pages out right to left.
TEST_F(WizardLanguagesTest, EveryPageReadsTheEnglishTextsInEveryLanguage) {
    const PageTexts english = walk(QStringLiteral("en"));
    ASSERT_TRUE(english.at(QStringLiteral("page 6")).contains(QStringLiteral("Finish")));
    ASSERT_TRUE(english.at(QStringLiteral("catalogue sheet")).contains(QStringLiteral("Poultry breeds")));
    ASSERT_TRUE(english.at(QStringLiteral("page 1")).contains(QStringLiteral("Units")));
    const struct {
        const char* language;
        const char* units;
    } languages[] = {{"ar", "Units"}, {"fr", "Unités"}, {"es", "Unidades"}};
    for (const auto& l : languages) {
        const QString language = QString::fromLatin1(l.language);
        PageTexts texts = walk(language);
        ASSERT_EQ(texts.size(), english.size()) << l.language;
        QStringList& profile = texts[QStringLiteral("page 1")];
        ASSERT_TRUE(profile.contains(QString::fromUtf8(l.units))) << l.language;
        profile.replace(profile.indexOf(QString::fromUtf8(l.units)), QStringLiteral("Units"));
        for (const auto& [page, pageTexts] : texts)
            EXPECT_EQ(pageTexts, english.at(page)) << l.language << ", " << page.toStdString();
    }
}

// Arabic script is not set in italics (the desktop's Arabic fonts have no slanted face); the
// note's English wording is, in either reading direction.
TEST_F(WizardLanguagesTest, TheFertiliserNoteIsItalicInEveryLanguage) {
    for (const char* language : {"en", "ar"}) {
        LocalizationScope::install(QString::fromLatin1(language));
        FertilizerStyleStep step({}, *m_container);
        EXPECT_TRUE(step.findChild<QLabel*>(QStringLiteral("defaultStyleNote"))->font().italic()) << language;
    }
}

// The corner count keeps its English words in every language; the form follows each language's
// plural rules (Arabic's two and few counts take the other form, French counts 0 as one).
TEST(WizardCornerCountTest, FollowsThePluralRulesOfEachLanguage) {
    const struct {
        const char* language;
        int count;
        const char* text;
    } cases[] = {
        {"en", 1, "1 corner"},  {"en", 0, "0 corners"},   {"ar", 1, "1 corner"}, {"ar", 2, "2 corners"},
        {"ar", 3, "3 corners"}, {"ar", 11, "11 corners"}, {"fr", 0, "0 corner"}, {"fr", 2, "2 corners"},
        {"es", 1, "1 corner"},  {"es", 4, "4 corners"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lookupAppLocalizations(QString::fromLatin1(c.language)).wizardOutlineCornerCount(c.count),
                  QString::fromUtf8(c.text))
            << c.language << " " << c.count;
}

} // namespace
} // namespace vd
