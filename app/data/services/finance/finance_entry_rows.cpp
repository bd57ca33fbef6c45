#include "data/services/finance/finance_entry_rows.h"

#include "data/errors.h"
#include "data/table/column.h"

#include <string>

namespace vd {

namespace {

// The columns in the order the row is built from.
const char* const kLedgerRowColumns =
    "\"id\", \"entry_type\", \"amount\", \"quantity\", \"quantity_unit\", \"unit_price\", \"currency_code\", "
    "\"occurred_at\", \"category\", \"related_entity_type\", \"related_entity_id\", \"domain_tag\", "
    "\"property_id\", \"notes\", \"created_at\", \"updated_at\"";

// The same texts come back row after row (a currency, a place): each keeps one shared QString.
class LedgerTextCache {
public:
    QString operator()(std::string_view bytes) {
        if (m_valid && bytes == std::string_view(m_bytes.constData(), std::size_t(m_bytes.size())))
            return m_text;
        m_bytes = QByteArray(bytes.data(), qsizetype(bytes.size()));
        m_text = QString::fromUtf8(m_bytes);
        m_valid = true;
        return m_text;
    }

private:
    bool m_valid = false;
    QByteArray m_bytes;
    QString m_text;
};

template <class E> std::optional<E> ledgerEnumOf(std::string_view bytes) {
    const QLatin1StringView name(bytes.data(), qsizetype(bytes.size()));
    const auto& values = EnumTraits<E>::names().values;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == name)
            return static_cast<E>(i);
    return std::nullopt;
}

// The names met so far and their values: a ledger uses a handful of each.
template <class E> class LedgerEnumCache {
public:
    std::optional<E> operator()(std::string_view bytes) {
        for (const auto& [name, value] : m_seen)
            if (name == bytes)
                return value;
        const auto value = ledgerEnumOf<E>(bytes);
        m_seen.emplace_back(std::string(bytes), value);
        return value;
    }

private:
    std::vector<std::pair<std::string, std::optional<E>>> m_seen;
};

template <class E>
E requiredLedgerEnum(LedgerEnumCache<E>& cache, std::string_view bytes, const char* column) {
    if (const auto e = cache(bytes))
        return *e;
    throwUnreadable(column, QStringLiteral("\"%1\" is not a value of %2")
                                .arg(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())),
                                     QString::fromLatin1(EnumTraits<E>::names().enumName)));
}

} // namespace

FinanceCategory FinanceEntryRows::categoryOf(std::string_view name) {
    LedgerEnumCache<FinanceCategory> none;
    return requiredLedgerEnum(none, name, "category");
}

std::optional<FinanceDomain> FinanceEntryRows::domainOf(std::string_view name) {
    return ledgerEnumOf<FinanceDomain>(name);
}

void FinanceEntryRows::forEach(GardenDatabase& db, const QString& sql, const SqlValues& binds,
                               const std::function<void(const FinanceRawRow&)>& onRow) {
    forEachRawRow(db, sql, binds, onRow);
}

std::vector<FinanceEntry> FinanceEntryRows::select(GardenDatabase& db, const QString& where,
                                                   const SqlValues& binds, const QString& orderBy) {
    QString sql = QStringLiteral("SELECT ") + QLatin1String(kLedgerRowColumns) +
                  QStringLiteral(" FROM \"finance_entries\"");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    std::vector<FinanceEntry> out;
    out.reserve(1024);
    LedgerTextCache units, currencies, places;
    LedgerEnumCache<FinanceEntryType> types;
    LedgerEnumCache<FinanceCategory> categories;
    LedgerEnumCache<EntityType> entityTypes;
    LedgerEnumCache<FinanceDomain> domains;
    const auto optionalText = [](const FinanceRawRow& r, int c) -> std::optional<QString> {
        if (r.isNull(c))
            return std::nullopt;
        const auto t = r.text(c);
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    };
    const auto optionalReal = [](const FinanceRawRow& r, int c) -> std::optional<double> {
        if (r.isNull(c))
            return std::nullopt;
        return r.real(c);
    };
    const auto at = [](const FinanceRawRow& r, int c) {
        return QDateTime::fromSecsSinceEpoch(r.integer(c), Qt::UTC);
    };
    forEach(db, sql, binds, [&](const FinanceRawRow& r) {
        FinanceEntry e;
        const auto id = r.text(0);
        e.id = QString::fromUtf8(id.data(), qsizetype(id.size()));
        e.entryType = requiredLedgerEnum(types, r.text(1), "entry_type");
        e.amount = r.real(2);
        e.quantity = optionalReal(r, 3);
        if (!r.isNull(4))
            e.quantityUnit = units(r.text(4));
        e.unitPrice = optionalReal(r, 5);
        e.currencyCode = currencies(r.text(6));
        e.occurredAt = at(r, 7);
        e.category = requiredLedgerEnum(categories, r.text(8), "category");
        if (!r.isNull(9))
            e.relatedEntityType = requiredLedgerEnum(entityTypes, r.text(9), "related_entity_type");
        e.relatedEntityId = optionalText(r, 10);
        if (!r.isNull(11))
            e.domainTag = domains(r.text(11));
        if (!r.isNull(12))
            e.propertyId = places(r.text(12));
        e.notes = optionalText(r, 13);
        e.createdAt = at(r, 14);
        e.updatedAt = at(r, 15);
        out.push_back(std::move(e));
    });
    return out;
}

} // namespace vd
