#include "data/helpers/form_number.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

struct DecimalCase {
    const char* text;
    std::optional<double> value;
    FormNumber::Problem problem;
};

TEST(FormNumber, DecimalsReadACommaAsAPointAndFlagWhatIsNotAFiniteNumberInRange) {
    using P = FormNumber::Problem;
    const DecimalCase cases[] = {
        {"6,5", 6.5, P::none},
        {" 2.5 ", 2.5, P::none},
        {"", std::nullopt, P::none},
        {"   ", std::nullopt, P::none},
        {"abc", std::nullopt, P::notANumber},
        {"NaN", std::nullopt, P::notANumber},
        {"inf", std::nullopt, P::notANumber},
        {"1e999", std::nullopt, P::notANumber},
        {"1,5,2", std::nullopt, P::notANumber},
        {"4 frames", std::nullopt, P::notANumber},
        {"-1", std::nullopt, P::outOfRange},
        {"1001", std::nullopt, P::outOfRange},
        {"1000", 1000.0, P::none},
    };
    for (const auto& c : cases) {
        const FormNumber n = FormNumber::decimal(QString::fromUtf8(c.text), 0, 1000);
        EXPECT_EQ(n.value(), c.value) << c.text;
        EXPECT_EQ(n.problem(), c.problem) << c.text;
        EXPECT_EQ(n.ok(), c.problem == P::none) << c.text;
    }
}

TEST(FormNumber, WholeNumbersRefuseFractionsAndRoundingGoesHalfAwayFromZero) {
    using P = FormNumber::Problem;
    EXPECT_EQ(FormNumber::whole(QStringLiteral("3"), 0, 20).wholeValue(), 3);
    EXPECT_EQ(FormNumber::whole(QStringLiteral("3.0"), 0, 20).problem(), P::notWhole);
    EXPECT_EQ(FormNumber::whole(QStringLiteral("2,5"), 0, 20).problem(), P::notWhole);
    EXPECT_EQ(FormNumber::whole(QStringLiteral("2.5"), 0, 20).problem(), P::notWhole);
    EXPECT_EQ(FormNumber::whole(QStringLiteral("tres"), 0, 20).problem(), P::notANumber);
    EXPECT_EQ(FormNumber::whole(QStringLiteral("21"), 0, 20).problem(), P::outOfRange);
    EXPECT_TRUE(FormNumber::whole(QString(), 0, 20).blank());
    EXPECT_EQ(FormNumber::decimal(QStringLiteral("6,5"), 0, 10).rounded(), 7);
    EXPECT_EQ(FormNumber::decimal(QStringLiteral("2.5"), 0, 10).rounded(), 3);
    EXPECT_EQ(FormNumber::decimal(QStringLiteral("2.49"), 0, 10).rounded(), 2);
}

} // namespace
} // namespace vd
