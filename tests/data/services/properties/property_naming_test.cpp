#include "data/services/properties/public/property_naming.h"

#include "data/tables/properties_table.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

Property place(const char* id, const char* name, std::optional<QString> address = std::nullopt) {
    Property p{};
    p.id = QString::fromLatin1(id);
    p.name = QString::fromUtf8(name);
    p.addressText = std::move(address);
    p.kind = PropertyKind::garden;
    p.status = PropertyStatus::active;
    return p;
}

TEST(PropertyNaming, KeepsSameNamedPlacesApart) {
    struct Case {
        const char* what;
        std::vector<Property> places;
        std::vector<QString> expected; // in the order of `places`
    };
    const std::vector<Case> cases{
        {"a street number gives no locality, so the first is numbered",
         {place("b", "Home", QStringLiteral("Springfield, IL")),
          place("a", "Home", QStringLiteral("12 Oak St, Springfield"))},
         {QStringLiteral("Home · Springfield"), QStringLiteral("Home (1)")}},
        {"a locality equal to the name numbers both, by id",
         {place("z", "Springfield", QStringLiteral("Springfield, OR")),
          place("k", "Springfield", QStringLiteral("Springfield, MA"))},
         {QStringLiteral("Springfield (2)"), QStringLiteral("Springfield (1)")}},
        {"names that differ only in case are different names",
         {place("a", "home"), place("b", "Home")},
         {QStringLiteral("home"), QStringLiteral("Home")}},
        {"a unique name stands alone whatever its address",
         {place("a", "Farm", QStringLiteral("Dover, DE")), place("b", "Orchard")},
         {QStringLiteral("Farm"), QStringLiteral("Orchard")}},
        {"three of a name, one without an address",
         {place("c", "Plot"), place("a", "Plot", QStringLiteral("Leeds")),
          place("b", "Plot", QStringLiteral("  "))},
         {QStringLiteral("Plot (3)"), QStringLiteral("Plot · Leeds"), QStringLiteral("Plot (2)")}},
    };
    for (const auto& c : cases)
        for (std::size_t i = 0; i < c.places.size(); ++i)
            EXPECT_EQ(propertyDisplayName(c.places[i], c.places), c.expected[i]) << c.what << " #" << i;
}

TEST(PropertyNaming, LocalityFromAddress) {
    struct Case {
        std::optional<QString> address;
        std::optional<QString> expected;
    };
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {QStringLiteral("Springfield, IL"), QStringLiteral("Springfield")},
        {QStringLiteral("  Lyon  "), QStringLiteral("Lyon")},
        {QStringLiteral("12 Oak St, Springfield"), std::nullopt},
        {QStringLiteral("-33.86, 151.2"), std::nullopt},
        {QStringLiteral(" , Springfield"), std::nullopt},
        {QStringLiteral("-North End, Boston"), QStringLiteral("-North End")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(localityFromAddress(c.address), c.expected)
            << c.address.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(PropertyNaming, DisplayNameAndDefaultNames) {
    EXPECT_EQ(displayName(QStringLiteral("  tomato ")), QStringLiteral("Tomato"));
    EXPECT_EQ(displayName(QStringLiteral("san Marzano")), QStringLiteral("San Marzano"));
    EXPECT_EQ(displayName(QString()), QString());
    EXPECT_EQ(displayName(QStringLiteral("   ")), QString());
    EXPECT_EQ(defaultPropertyName(PropertyKind::garden), QStringLiteral("My Garden"));
    EXPECT_EQ(defaultPropertyName(PropertyKind::homestead), QStringLiteral("My Homestead"));
    EXPECT_EQ(defaultPropertyName(PropertyKind::farm), QStringLiteral("My Farm"));
}

} // namespace
} // namespace vd
