#pragma once

#include "data/table/column.h"
#include "data/table/result_row.h"

#include <QStringList>
#include <span>
#include <vector>

// What a table's row is, without the table: the row and value-set classes a column list declares,
// which screens may hold, and the declaration they name. The table class over them and the
// database stay in data/tables and data/table/table_base.h.

namespace vd {

// The fixed shape of one table, made once from its declaration.
struct TableDeclaration {
    const char* sqlName;
    const char* className;    // declared table class, e.g. "SyncPeers"
    const char* rowClassName; // e.g. "SyncPeer"
    std::span<const ColumnInfo> columns;
    std::vector<const char*> primaryKey;
    std::vector<std::vector<const char*>> uniqueKeys;
    QString name; // sqlName as a QString, made once
    // The column whose value a change of a row names (the hive of a hive's record, say), so that
    // streams reading one value's rows hear only changes that may concern them; none: any change
    // may concern any row.
    const char* changeKey = nullptr;

    const ColumnInfo* column(const QString& sqlName) const;
    int columnIndex(const QString& sqlName) const;
    QString createTableSql() const;
    QStringList columnNames() const;
    QStringList primaryKeyNames() const;
    QString companionName() const { return QString::fromLatin1(className) + QStringLiteral("Companion"); }
};

template <class K, bool N> struct ColTag {
    using Kind = K;
    static constexpr bool nullable = N;
};

} // namespace vd

// ---- Table declaration macros ----
//
// A table is declared once as a column list macro:
//   #define VD_SYNC_PEERS_COLUMNS(C)
//       C(deviceId, "device_id", vd::Text, vd::NotNull, "", "", 30)
//       C(pairedAt, "paired_at", vd::DateTime, vd::NotNull, VD_NOW, "", 30)
// (each line but the last ending in a backslash)
// with (field, SQL name, kind, nullability, default SQL, constraint, schema version that added it).
// VD_DECLARE_ROW (row header) declares the value set and row classes; VD_DECLARE_TABLE (table header,
// data/table/table_base.h) the table class over them; VD_DEFINE_TABLE (source) defines them.

#define VD__COMPANION_FIELD(name, sql, K, N, def, cons, ver) ::vd::Value<::vd::FieldT<K, N>> name{};
#define VD__ROW_FIELD(name, sql, K, N, def, cons, ver) ::vd::FieldT<K, N> name{};
#define VD__COL_INDEX(name, sql, K, N, def, cons, ver) k_##name,
#define VD__VISIT(name, sql, K, N, def, cons, ver) f(::vd::ColTag<K, N>{}, cols[i++], name);

#define VD_DECLARE_ROW(Decl, RowName, COLS)                                                                  \
    struct Decl##Columns {                                                                                   \
        enum : int { COLS(VD__COL_INDEX) count_ };                                                           \
    };                                                                                                       \
    struct Decl##Companion {                                                                                 \
        COLS(VD__COMPANION_FIELD)                                                                            \
        ::vd::Value<std::int64_t> rowid{};                                                                   \
        std::vector<::vd::BoundColumn> toColumns() const;                                                    \
        QString toString() const;                                                                            \
        bool operator==(const Decl##Companion&) const = default;                                             \
        template <class F> void forEachField(F&& f) const {                                                  \
            const auto& cols = declaration().columns;                                                        \
            int i = 0;                                                                                       \
            COLS(VD__VISIT)                                                                                  \
            (void)i;                                                                                         \
        }                                                                                                    \
        static const ::vd::TableDeclaration& declaration();                                                  \
    };                                                                                                       \
    struct RowName {                                                                                         \
        COLS(VD__ROW_FIELD)                                                                                  \
        bool operator==(const RowName&) const = default;                                                     \
        QString toString() const;                                                                            \
        nlohmann::ordered_json toJson() const;                                                               \
        std::size_t hash() const;                                                                            \
        Decl##Companion toCompanion() const;                                                                 \
        static RowName fromResult(const ::vd::ResultRow& row, const QString& tablePrefix = {});              \
        static const ::vd::TableDeclaration& declaration();                                                  \
        template <class F> void forEachField(F&& f) const {                                                  \
            const auto& cols = declaration().columns;                                                        \
            int i = 0;                                                                                       \
            COLS(VD__VISIT)                                                                                  \
            (void)i;                                                                                         \
        }                                                                                                    \
    };
