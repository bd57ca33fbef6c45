#include "data/reference/region_rules.h"

#include <array>
#include <string_view>

namespace vd {

namespace {
constexpr std::array<std::string_view, 6> kGulfCountries{"AE", "SA", "QA", "OM", "KW", "BH"};
} // namespace

bool isGulfCountry(const std::optional<QString>& countryCode) {
    if (!countryCode)
        return false;
    const QByteArray code = countryCode->trimmed().toUpper().toUtf8();
    const std::string_view key(code.constData(), static_cast<std::size_t>(code.size()));
    for (const auto& gulf : kGulfCountries)
        if (gulf == key)
            return true;
    return false;
}

} // namespace vd
