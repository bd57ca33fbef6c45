#pragma once

#include "data/services/animals/breeding/trait_readers.h"

#include <cmath>
#include <type_traits>

namespace vd {

// One stored trait read with the reader of its type.
template <class T> std::optional<T> traitReadAs(const TraitValue& value) {
    if constexpr (std::is_same_v<T, BroodinessLevel>)
        return readBroodiness(value);
    else if constexpr (std::is_same_v<T, ParasiteResistanceLevel>)
        return readParasiteResistance(value);
    else if constexpr (std::is_enum_v<T>)
        return readEnum<T>(value);
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return readInt(value);
    else if constexpr (std::is_same_v<T, double>)
        return readDouble(value);
    else if constexpr (std::is_same_v<T, bool>)
        return readBool(value);
    else
        return readString(value);
}

// Whether a field holds something to write (an empty text or a decimal that is not finite does not).
template <class T> bool traitPresent(const std::optional<T>& v) {
    if (!v)
        return false;
    if constexpr (std::is_same_v<T, QString>)
        return !v->isEmpty();
    else if constexpr (std::is_same_v<T, double>)
        return std::isfinite(*v);
    else
        return true;
}

template <class T> TraitValue traitJsonOf(const T& v) {
    if constexpr (std::is_enum_v<T>)
        return enumName(v).toStdString();
    else if constexpr (std::is_same_v<T, QString>)
        return v.toStdString();
    else
        return v;
}

// A decoded field: its value, or the stored value it could not read, kept for the next write.
template <class T>
void traitDecodeField(const TraitValue& object, const char* key, std::optional<T>& field,
                      TraitValue& unread) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return;
    field = traitReadAs<T>(*found);
    // An empty text says nothing: it is dropped like a null.
    if (!field && !(found->is_string() && found->template get_ref<const std::string&>().empty()))
        unread[key] = *found;
}

template <class T>
void traitEncodeField(TraitValue& out, const char* key, const std::optional<T>& field,
                      const TraitValue& unread) {
    if (traitPresent(field))
        out[key] = traitJsonOf(*field);
    else if (const auto kept = unread.find(key); kept != unread.end())
        out[key] = *kept;
}

// A change of one field: absent leaves it, a value or none replaces it (and any unread value).
template <class T>
void traitApplyChange(std::optional<T>& field, const std::optional<std::optional<T>>& change, const char* key,
                      TraitValue& unread) {
    if (!change)
        return;
    field = *change;
    unread.erase(key);
}

} // namespace vd
