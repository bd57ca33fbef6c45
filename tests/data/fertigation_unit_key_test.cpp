#include "data/fertigation_unit_key.h"

#include <gtest/gtest.h>

using vd::FertigationUnitKey;
using Kind = FertigationUnitKey::Kind;

TEST(FertigationUnitKey, ParsesEveryKnownKindAndWritesItBack) {
    struct Case {
        const char* text;
        Kind kind;
        const char* id;
    };
    for (const Case& c :
         {Case{"irrigationZone:6f1c", Kind::irrigationZone, "6f1c"},
          Case{"planting:p-1", Kind::planting, "p-1"}, Case{"property:home", Kind::property, "home"},
          Case{"zone:bed:2", Kind::zone, "bed:2"}}) {
        const auto key = FertigationUnitKey::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(key) << c.text;
        EXPECT_EQ(key->kind(), c.kind) << c.text;
        EXPECT_EQ(key->id(), QString::fromLatin1(c.id)) << c.text;
        EXPECT_EQ(key->toString(), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(FertigationUnitKey::forIrrigationZone(QStringLiteral("z1")).toString(),
              QStringLiteral("irrigationZone:z1"));
    EXPECT_EQ(FertigationUnitKey::forPlanting(QStringLiteral("p1")).toString(),
              QStringLiteral("planting:p1"));
}

TEST(FertigationUnitKey, OtherFormsNameNoUnit) {
    for (const char* text : {"", "irrigationZone", "irrigationZone:", ":z1", "IrrigationZone:z1", "hive:h1",
                             "irrigation_zone:z1"})
        EXPECT_FALSE(FertigationUnitKey::parse(QString::fromLatin1(text))) << text;
}
