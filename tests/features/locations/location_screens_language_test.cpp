#include "data/repositories/active_property_repository.h"
#include "data/tables/planting_rows_table.h"
#include "features/locations/add_location_screen.h"
#include "features/locations/archived_locations_screen.h"
#include "features/locations/correct_address_screen.h"
#include "l10n/localization_scope.h"
#include "shared/address_lookup_form.h"
#include "shared/icons.h"
#include "shared/outlined_field.h"
#include "shared/setup/polygon_step.h"
#include "shared/setup/property_kind_choice.h"
#include "support/place_screen_fixture.h"
#include "support/visible_texts.h"

#include <QLabel>
#include <QRegularExpression>

namespace vd {
namespace {

// What the fixture stores and the fake services answer: the only texts a screen may show as
// they are in every language.
const QStringList kData{QStringLiteral("Cabin"),
                        QStringLiteral("Lake Plot"),
                        QStringLiteral("Wrong Road 1, Portland, ME"),
                        QStringLiteral("Farmhouse"),
                        QStringLiteral("4 Mill Lane, Kent"),
                        QStringLiteral("Portland, OR, USA"),
                        QStringLiteral("Portland"),
                        QStringLiteral("Red Russian · Kale")};

class LocationScreensLanguageTest;

// One screen in one state, reached from a fresh fixture.
struct ScreenState {
    const char* name;
    std::function<QWidget*(LocationScreensLanguageTest&)> open;
    std::function<void(LocationScreensLanguageTest&)> before = {};
};

// Test names say which state it is; gtest prints it so.
void PrintTo(const ScreenState& state, std::ostream* out) {
    *out << state.name;
}

class LocationScreensLanguageTest
    : public test::PlaceScreenTest,
      public ::testing::WithParamInterface<std::tuple<ScreenState, const char*>> {
public:
    using PlaceScreenTest::click;
    using PlaceScreenTest::find;
    using PlaceScreenTest::m_container;
    using PlaceScreenTest::m_location;
    using PlaceScreenTest::m_navigator;
    using PlaceScreenTest::m_services;
    using PlaceScreenTest::type;
    using PlaceScreenTest::waitFor;

    void SetUp() override {
        PlaceScreenTest::SetUp();
        exec("INSERT INTO user_profile (id) VALUES ('u1')");
        exec("INSERT INTO properties (id, user_profile_id, name, address_text, latitude, longitude, "
             "hardiness_zone, "
             "country_code) VALUES ('home', 'u1', 'Cabin', 'Wrong Road 1, Portland, ME', 43.66, -70.26, "
             "'5b', 'US')");
        exec("INSERT INTO properties (id, user_profile_id, name) VALUES ('lake', 'u1', 'Lake Plot')");
        exec("INSERT INTO properties (id, user_profile_id, name, status, archived_at, address_text) VALUES "
             "('old', 'u1', 'Farmhouse', 'archived', 1700000000, '4 Mill Lane, Kent')");
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
        exec("INSERT INTO crops (id, name) VALUES ('kale', 'Kale')");
        exec("INSERT INTO varieties (id, crop_id, name) VALUES ('v-red', 'kale', 'Red Russian')");
        exec("INSERT INTO zones (id, property_id, name) VALUES ('z1', 'old', 'Bed')");
        exec("INSERT INTO plantings (id, variety_id, property_id, status, archived_reason, started_method, "
             "started_date) "
             "VALUES ('p1', 'v-red', 'old', 'archived', 'leftAtPriorLocation', 'directSow', 1700000000)");
        exec("PRAGMA foreign_keys = OFF");
        exec("INSERT INTO plantings (id, variety_id, property_id, status, archived_reason, started_method, "
             "started_date) "
             "VALUES ('p2', 'v-gone', 'old', 'archived', 'died', 'directSow', 1700000000)");
        exec("PRAGMA foreign_keys = ON");
        m_services.search({45.52, -122.68, QStringLiteral("Portland, OR, USA"), QStringLiteral("97201"),
                           QStringLiteral("us"), QStringLiteral("Portland")});
        m_services.zip(QStringLiteral("97201"), QStringLiteral("8b"));
        showRoot(new Page(QStringLiteral("Home")));
        EXPECT_TRUE(waitFor([&] { return m_container->read(userProfileProvider).hasValue(); }));
    }
    void TearDown() override {
        LocalizationScope::clear();
        PlaceScreenTest::TearDown();
    }
    void exec(const char* sql) { db().execute(QString::fromUtf8(sql)); }

    template <class P> P* push(P* page) {
        m_navigator->push(page);
        QCoreApplication::processEvents();
        return page;
    }
    AddLocationScreen* addLocation() {
        auto* screen = push(new AddLocationScreen(m_container.get()));
        keepTilesLocal(screen->findChild<PolygonStep*>()->map());
        return screen;
    }
    // The add-location screen after looking `text` up.
    AddLocationScreen* addLocationAfterLookUp(const QString& text) {
        auto* screen = addLocation();
        type(screen, "addressField", text);
        lookUp(screen);
        return screen;
    }
    void lookUp(QWidget* screen) {
        click(screen, "lookUpButton");
        EXPECT_TRUE(waitFor([&] { return !screen->findChild<AddressLookupForm*>()->isBusy(); }));
    }
    void useGps(QWidget* screen) {
        click(screen, "useGpsButton");
        EXPECT_TRUE(waitFor([&] { return !screen->findChild<AddressLookupForm*>()->isBusy(); }));
    }
};

// The kind choice is the wizard's piece, with its own texts and their tests.
bool insideWizardPiece(const QWidget* w, const QWidget* root) {
    for (; w && w != root; w = w->parentWidget())
        if (qobject_cast<const PropertyKindChoice*>(w))
            return true;
    return false;
}

bool isData(const QString& text) {
    return kData.contains(text);
}

const ScreenState kStates[] = {
    {"AddLocationFound",
     [](LocationScreensLanguageTest& t) -> QWidget* {
         auto* screen = t.addLocationAfterLookUp(QStringLiteral("Portland"));
         EXPECT_FALSE(t.find(screen, "addressNextButton")->isHidden());
         return screen;
     }},
    {"AddLocationNotFound",
     [](LocationScreensLanguageTest& t) -> QWidget* {
         auto* screen = t.addLocationAfterLookUp(QStringLiteral("Atlantis"));
         return screen;
     },
     [](LocationScreensLanguageTest& t) { t.m_services.searchFindsNothing(); }},
    {"AddLocationOffline",
     [](LocationScreensLanguageTest& t) -> QWidget* {
         auto* screen = t.addLocationAfterLookUp(QStringLiteral("Portland"));
         return screen;
     },
     [](LocationScreensLanguageTest& t) { t.m_services.geocoderOffline(); }},
    {"AddLocationDetails",
     [](LocationScreensLanguageTest& t) -> QWidget* {
         auto* screen = t.addLocationAfterLookUp(QStringLiteral("Portland"));
         t.click(screen, "addressNextButton");
         // The name the locality filled in is data; the field's label and hint are not.
         t.find<QLineEdit>(screen, "placeNameField")->clear();
         return screen;
     }},
    {"CorrectAddressFound",
     [](LocationScreensLanguageTest& t) -> QWidget* {
         auto* screen = t.push(new CorrectAddressScreen(t.m_container.get()));
         t.lookUp(screen);
         EXPECT_FALSE(t.find(screen, "saveAddressButton")->isHidden());
         return screen;
     }},
    {"CorrectAddressOffline",
     [](LocationScreensLanguageTest& t) -> QWidget* {
         auto* screen = t.push(new CorrectAddressScreen(t.m_container.get()));
         t.lookUp(screen);
         return screen;
     },
     [](LocationScreensLanguageTest& t) { t.m_services.geocoderOffline(); }},
    {"CorrectAddressLocationServicesOff",
     [](LocationScreensLanguageTest& t) -> QWidget* {
         auto* screen = t.push(new CorrectAddressScreen(t.m_container.get()));
         t.useGps(screen);
         return screen;
     },
     [](LocationScreensLanguageTest& t) {
         t.m_location->answer.outcome = LocationPlugin::Outcome::serviceOff;
     }},
    {"ArchivedLocations",
     [](LocationScreensLanguageTest& t) -> QWidget* {
         auto* screen = t.push(new ArchivedLocationsScreen(t.m_container.get()));
         EXPECT_TRUE(
             t.waitFor([&] { return screen->cards().size() == 1 && screen->cards().front()->isVisible(); }));
         return screen;
     }},
    {"ArchivedLocationsEmpty",
     [](LocationScreensLanguageTest& t) -> QWidget* {
         auto* screen = t.push(new ArchivedLocationsScreen(t.m_container.get()));
         auto* message = t.find<QLabel>(screen, "archivedMessage");
         EXPECT_TRUE(t.waitFor([&] { return !message->text().isEmpty(); }));
         return screen;
     },
     [](LocationScreensLanguageTest& t) {
         t.exec("UPDATE properties SET status = 'active' WHERE id = 'old'");
     }},
    {"ArchivedLocationDetail",
     [](LocationScreensLanguageTest& t) -> QWidget* {
         auto* screen = t.push(new ArchivedLocationsScreen(t.m_container.get()));
         EXPECT_TRUE(t.waitFor([&] { return screen->cards().size() == 1; }));
         static_cast<QAbstractButton*>(screen->cards().front())->click();
         auto* detail = qobject_cast<ArchivedLocationDetail*>(t.m_navigator->top());
         EXPECT_NE(detail, nullptr);
         if (detail) {
             // A layout shows the rows it took in on the next turn of the event loop.
             EXPECT_TRUE(t.waitFor([&] {
                 const auto rows = detail->plantingRows();
                 return rows.size() == 2 && rows.back()->isVisible();
             }));
         }
         return detail;
     }},
};

// These screens read the same English texts in every language; only the reading direction
// follows the language. Direction marks around data (coordinates in Arabic) do not count.
TEST_P(LocationScreensLanguageTest, ReadsTheEnglishTextsInEveryLanguage) {
    const auto& [state, language] = GetParam();
    if (state.before)
        state.before(*this);
    QStringList english;
    QStringList other;
    for (const char* lang : {"en", language}) {
        LocalizationScope::install(QString::fromLatin1(lang));
        QWidget* screen = state.open(*this);
        ASSERT_NE(screen, nullptr);
        (QLatin1String(lang) == QLatin1String("en") ? english : other) =
            test::visibleTexts(screen, [screen](const QWidget* w) { return insideWizardPiece(w, screen); });
        m_navigator->popToRoot();
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(english.isEmpty());
    ASSERT_EQ(english.size(), other.size()) << english.join(QStringLiteral(" | ")).toStdString() << "\n"
                                            << other.join(QStringLiteral(" | ")).toStdString();
    static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{2066}-\\x{2069}]"));
    for (qsizetype i = 0; i < english.size(); ++i) {
        if (isData(other[i]))
            continue;
        EXPECT_EQ(QString(other[i]).remove(marks), QString(english[i]).remove(marks)) << language;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LocationScreensLanguageTest,
                         ::testing::Combine(::testing::ValuesIn(kStates), ::testing::Values("ar", "fr")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

} // namespace
} // namespace vd
