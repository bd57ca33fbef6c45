/*
 * Converts stored values to text and to and from JSON, choosing the form by the type held. Bytes
 * become a list of numbers, which is how the reverse conversion recognises them.
 */
#include "data/sql_value.h"

namespace vd {

QString sqlValueText(const SqlValue& v) {
    struct Visitor {
        QString operator()(std::monostate) const { return QStringLiteral("null"); }
        QString operator()(std::int64_t i) const { return QString::number(i); }
        // 17 significant digits let the text be read back as the same double: 0.1 prints as
        // 0.10000000000000001.
        QString operator()(double d) const { return QString::number(d, 'g', 17); }
        QString operator()(const QString& s) const { return s; }
        QString operator()(const QByteArray& b) const { return QString::fromLatin1(b.toHex()); }
    };
    return std::visit(Visitor{}, v);
}

nlohmann::ordered_json sqlValueToJson(const SqlValue& v) {
    struct Visitor {
        nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
        nlohmann::ordered_json operator()(std::int64_t i) const { return i; }
        nlohmann::ordered_json operator()(double d) const { return d; }
        nlohmann::ordered_json operator()(const QString& s) const { return s.toStdString(); }
        nlohmann::ordered_json operator()(const QByteArray& b) const {
            auto list = nlohmann::ordered_json::array();
            for (char c : b)
                list.push_back(static_cast<int>(static_cast<unsigned char>(c)));
            return list;
        }
    };
    return std::visit(Visitor{}, v);
}

SqlValue sqlValueFromJson(const nlohmann::ordered_json& j) {
    if (j.is_null())
        return std::monostate{};
    if (j.is_boolean())
        return std::int64_t{j.get<bool>() ? 1 : 0};
    // Tested before the floating case so that 3 stays INTEGER while 3.0 becomes REAL.
    if (j.is_number_integer())
        return j.get<std::int64_t>();
    if (j.is_number_float())
        return j.get<double>();
    if (j.is_string())
        return QString::fromStdString(j.get<std::string>());
    if (j.is_array()) {
        QByteArray bytes;
        // Keeps the low eight bits, so 256 becomes 0; an element that is not a number, such as a
        // string, throws.
        for (const auto& e : j)
            bytes.append(static_cast<char>(e.get<int>() & 0xff));
        return bytes;
    }
    // Objects are what remains, kept as their JSON text.
    return QString::fromStdString(j.dump());
}

} // namespace vd
