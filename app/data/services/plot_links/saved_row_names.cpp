#include "data/services/plot_links/public/saved_row_names.h"

#include <nlohmann/json.hpp>

namespace vd {

QStringList SavedRowNames::decode(const QString& json) {
    QStringList rows{};
    const auto parsed = nlohmann::json::parse(json.toStdString(), nullptr, false);
    if (parsed.is_array())
        for (const auto& v : parsed)
            if (v.is_string())
                rows << QString::fromStdString(v.get<std::string>());
    return rows;
}

} // namespace vd
