#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>
#include <vector>

namespace vd {

// Name table of one stored enum: the value names in declaration order. A C++ keyword used as a
// value name is declared with a trailing underscore, which is not part of the stored name; any
// other trailing underscore is.
struct EnumNames {
    const char* enumName;
    std::vector<QString> values;
};

EnumNames parseEnumNames(const char* enumName, const char* commaSeparatedValues);

template <class E> struct EnumTraits; // specialised by VD_ENUM

template <class E> const QString& enumName(E value) {
    return EnumTraits<E>::names().values[static_cast<std::size_t>(value)];
}

template <class E> constexpr int enumIndex(E value) {
    return static_cast<int>(value);
}

template <class E> std::optional<E> enumFromName(const QString& name) {
    const auto& values = EnumTraits<E>::names().values;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == name)
            return static_cast<E>(i);
    return std::nullopt;
}

template <class E> std::vector<E> enumValues() {
    std::vector<E> out;
    const auto count = EnumTraits<E>::names().values.size();
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(static_cast<E>(i));
    return out;
}

// "ReminderStatus.pending"
template <class E> QString enumText(E value) {
    return QString::fromLatin1(EnumTraits<E>::names().enumName) + u'.' + enumName(value);
}

template <class E> constexpr bool isStoredEnum = requires {
    EnumTraits<E>::names();
};

} // namespace vd

#define VD_ENUM(Name, ...)                                                                                   \
    enum class Name { __VA_ARGS__ };                                                                         \
    template <> struct EnumTraits<Name> {                                                                    \
        static const EnumNames& names() {                                                                    \
            static const EnumNames n = parseEnumNames(#Name, #__VA_ARGS__);                                  \
            return n;                                                                                        \
        }                                                                                                    \
    };
