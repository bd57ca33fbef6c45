#include "shared/properties/property_switcher.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "shared/properties/property_choice_sheet.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "shared/snack_bar.h"
#include "support/modal_driver.h"
#include "support/temp_database.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vd {
namespace {

// Places of one name are told apart by "(1)", "(2)" in the order of their ids; the list reads
// them in that order whatever order the places table returns them in.
TEST(PropertySwitcherTest, PlacesOfOneNameAreListedInTheOrderOfTheirNumbers) {
    test::TempDatabase db;
    db.db().execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('u1', 'Ana')"));
    // Written in this order, the table hands back "z" before "a" among the two gardens.
    for (const auto& [id, name] :
         {std::pair{"z", "My Garden"}, std::pair{"m", "Allotment"}, std::pair{"a", "My Garden"}})
        db.db().execute(QStringLiteral("INSERT INTO properties (id, user_profile_id, name, status) "
                                       "VALUES (?, 'u1', ?, 'active')"),
                        {QString::fromLatin1(id), QString::fromLatin1(name)});
    ActivePropertyRepository(db.db()).store(QStringLiteral("m"));
    QWidget window;
    window.resize(900, 700);
    SnackBarMessenger messenger(&window);
    SnackBarMessenger::setRoot(&messenger);
    window.show();
    const QString path = db.path();
    ProviderContainer scope(std::vector<ProviderOverride>{
        databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); })});

    QStringList names;
    test::ModalDriver driver([&](QWidget* modal) {
        auto* sheet = modal->findChild<PropertyChoiceSheet*>();
        ASSERT_NE(sheet, nullptr);
        for (auto* row : sheet->rows())
            names << row->accessibleName();
        sheet->rows().at(1)->click(); // "My Garden (1)"
    });
    const auto done = showPropertySwitcherSheet(&window, scope);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.isFinished(); }, 3000));
    SnackBarMessenger::setRoot(nullptr);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Allotment"), QStringLiteral("My Garden (1)"),
                                  QStringLiteral("My Garden (2)")}));
    EXPECT_EQ(ActivePropertyRepository(db.db()).storedId(), QStringLiteral("a"));
}

} // namespace
} // namespace vd
