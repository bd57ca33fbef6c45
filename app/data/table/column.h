#pragma once

#include "data/enums/enum_support.h"
#include "data/errors.h"
#include "data/sql_value.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <type_traits>

namespace vd {

enum class ColumnKind { text, integer, real, boolean, dateTime, enumByName, converter };

enum class DeleteAction { none, cascade, setNull };

// Everything the schema knows about one column, fixed at compile time by the table declaration.
struct ColumnInfo {
    const char* fieldName; // lower camel case: the key in row JSON and integrity reports
    const char* sqlName;   // snake case
    ColumnKind kind;
    const char* sqlType; // TEXT, INTEGER or REAL
    bool nullable;
    const char* defaultSql; // "" for none; otherwise the text after DEFAULT
    const char* constraint; // "" for none; REFERENCES / UNIQUE (CHECK of booleans is implied)
    int sinceVersion;       // schema version that added the column
    // The stored names of the column's enum, for columns stored by enum name; null otherwise.
    using EnumNamesFn = const EnumNames& (*)();
    EnumNamesFn enumNames = nullptr;

    bool hasDefault() const { return defaultSql[0] != '\0'; }
    bool isRequired() const { return !nullable && !hasDefault(); }
    QString referencedTable() const;
    DeleteAction onDelete() const;
    // The column definition inside CREATE TABLE.
    QString definitionSql() const;
};

// The "now" default of created_at and friends.
#define VD_NOW "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))"

inline constexpr bool NotNull = false;
inline constexpr bool Nullable = true;

// ---- Column kinds: how a field type is stored and read back ----

[[noreturn]] void throwUnreadable(const char* sqlName, const QString& why);

struct Text {
    using value_type = QString;
    static constexpr ColumnKind kind = ColumnKind::text;
    static constexpr const char* sqlType = "TEXT";
    static SqlValue toSql(const QString& v) { return v; }
    static QString fromSql(const SqlValue& v, const char* column);
};

struct Int {
    using value_type = std::int64_t;
    static constexpr ColumnKind kind = ColumnKind::integer;
    static constexpr const char* sqlType = "INTEGER";
    static SqlValue toSql(std::int64_t v) { return v; }
    static std::int64_t fromSql(const SqlValue& v, const char* column);
};

struct Real {
    using value_type = double;
    static constexpr ColumnKind kind = ColumnKind::real;
    static constexpr const char* sqlType = "REAL";
    static SqlValue toSql(double v) { return v; }
    static double fromSql(const SqlValue& v, const char* column);
};

struct Bool {
    using value_type = bool;
    static constexpr ColumnKind kind = ColumnKind::boolean;
    static constexpr const char* sqlType = "INTEGER";
    static SqlValue toSql(bool v) { return std::int64_t{v ? 1 : 0}; }
    static bool fromSql(const SqlValue& v, const char* column);
};

// Whole unix seconds; read back as local time.
struct DateTime {
    using value_type = QDateTime;
    static constexpr ColumnKind kind = ColumnKind::dateTime;
    static constexpr const char* sqlType = "INTEGER";
    static SqlValue toSql(const QDateTime& v);
    static QDateTime fromSql(const SqlValue& v, const char* column);
};

// Stored by value name; an unknown name makes the row unreadable.
template <class E> struct EnumOf {
    using value_type = E;
    static constexpr ColumnKind kind = ColumnKind::enumByName;
    static constexpr const char* sqlType = "TEXT";
    static const EnumNames& storedNames() { return EnumTraits<E>::names(); }
    static SqlValue toSql(E v) { return enumName(v); }
    static E fromSql(const SqlValue& v, const char* column) {
        const QString text = Text::fromSql(v, column);
        if (auto e = enumFromName<E>(text))
            return *e;
        throwUnreadable(column, QStringLiteral("\"%1\" is not a value of %2")
                                    .arg(text, QString::fromLatin1(EnumTraits<E>::names().enumName)));
    }
};

// A hand-written converter C with `static QString toSql(E)` and `fromSql(const QString&)` giving E,
// or std::optional<E> for a converter whose unknown texts read as no value (declare that column Nullable).
template <class C> struct Converted {
    using value_type = typename C::value_type;
    static constexpr ColumnKind kind = ColumnKind::converter;
    static constexpr const char* sqlType = "TEXT";
    static SqlValue toSql(const value_type& v) { return C::toSql(v); }
    static auto fromSql(const SqlValue& v, const char* column) {
        return C::fromSql(Text::fromSql(v, column));
    }
};

// The stored names of a column kind that stores an enum by name, else null.
template <class K> constexpr ColumnInfo::EnumNamesFn enumNamesOf() {
    if constexpr (requires { K::storedNames(); })
        return &K::storedNames;
    else
        return nullptr;
}

template <class K, bool N>
using FieldT = std::conditional_t<N, std::optional<typename K::value_type>, typename K::value_type>;

// ---- Value: one field of a value set, absent or present (present NULL or an SQL expression too) ----

template <class T> class Value {
public:
    enum class State { absent, value, null, expression };

    Value() = default;
    template <class U>
    requires std::is_constructible_v<T, U&&> &&(!std::is_same_v<std::remove_cvref_t<U>, Value>)Value(U&& v)
        : m_state(State::value)
        , m_value(std::forward<U>(v)) {
        if constexpr (requires { m_value.has_value(); })
            if (!m_value.has_value())
                m_state = State::null;
    }
    Value(std::nullopt_t)
        : m_state(State::null) {}

    static Value absent() { return {}; }
    // A present NULL, also for a NOT NULL column (the integrity check refuses it there).
    static Value sqlNull() {
        Value v;
        v.m_state = State::null;
        return v;
    }
    // A present SQL expression, bound as written.
    static Value expression(const QString& sql) {
        Value v;
        v.m_state = State::expression;
        v.m_expression = sql;
        return v;
    }

    bool present() const { return m_state != State::absent; }
    bool isNull() const { return m_state == State::null; }
    bool isExpression() const { return m_state == State::expression; }
    State state() const { return m_state; }
    const T& value() const { return m_value; }
    const QString& expressionSql() const { return m_expression; }

    bool operator==(const Value& o) const {
        return m_state == o.m_state && (m_state != State::value || m_value == o.m_value) &&
               m_expression == o.m_expression;
    }

private:
    State m_state = State::absent;
    T m_value{};
    QString m_expression;
};

// A value set field in stored form, ready to bind.
struct BoundColumn {
    const ColumnInfo* info;
    SqlValue value;     // used when expression is empty
    QString expression; // an SQL expression written in place of a parameter
    bool isExpression() const { return !expression.isEmpty(); }
};

// ---- Text forms of field values ----

QString fieldText(const QString& v);
QString fieldText(std::int64_t v);
QString fieldText(double v);
QString fieldText(bool v);
QString fieldText(const QDateTime& v);
template <class E>
requires isStoredEnum<E> QString fieldText(E v) {
    return enumText(v);
}
template <class T> QString fieldText(const std::optional<T>& v) {
    return v ? fieldText(*v) : QStringLiteral("null");
}

// ---- Row JSON of field values ----

nlohmann::ordered_json fieldJson(const QString& v);
nlohmann::ordered_json fieldJson(std::int64_t v);
nlohmann::ordered_json fieldJson(double v);
nlohmann::ordered_json fieldJson(bool v);
nlohmann::ordered_json fieldJson(const QDateTime& v);
template <class E>
requires isStoredEnum<E> nlohmann::ordered_json fieldJson(E v) {
    return enumName(v).toStdString();
}
template <class T> nlohmann::ordered_json fieldJson(const std::optional<T>& v) {
    return v ? fieldJson(*v) : nlohmann::ordered_json(nullptr);
}

} // namespace vd
