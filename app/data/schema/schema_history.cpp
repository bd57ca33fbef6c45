#include "data/schema/schema_history.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/schema/schema_migrator.h"
#include "platform/clock.h"

#include <QRegularExpression>

namespace vd {

namespace {
QString sqlQuoted(const QString& name) {
    return u'"' + name + u'"';
}

bool isDuplicateColumn(const SqliteError& e) {
    return e.message().startsWith(QStringLiteral("duplicate column name"));
}
} // namespace

void UpgradeRun::told(const QString& table, const QString& column) const {
    if (m_observer)
        m_observer(m_block, table, column);
}

void UpgradeRun::toldOfStatement(const QString& statement) const {
    if (!m_observer)
        return;
    static const QRegularExpression addColumn(
        QStringLiteral("ALTER\\s+TABLE\\s+\"?(\\w+)\"?\\s+ADD\\s+COLUMN\\s+\"?(\\w+)\"?"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = addColumn.match(statement);
    if (m.hasMatch())
        told(m.captured(1), m.captured(2));
}

void UpgradeRun::step(const QString& label, const std::function<void()>& action) const {
    SchemaMigrator::tolerantStep(m_db, label, action);
}

void UpgradeRun::stepWithOwnTransaction(const QString& label, const std::function<void()>& action) const {
    SchemaMigrator::tolerantStep(label, action);
}

void UpgradeRun::sql(const QString& label, const QString& statement) const {
    toldOfStatement(statement);
    step(label, [&] { m_db.execute(statement); });
}

void UpgradeRun::add(const QString& label, const QString& table, const QString& column) const {
    told(table, column);
    step(label, [&] { SchemaMigrator::addColumn(m_db, table, column); });
}

void UpgradeRun::create(const QString& label, const QString& table) const {
    told(table);
    step(label, [&] { SchemaMigrator::createTable(m_db, table); });
}

void UpgradeRun::bumpTable(const QString& table) const {
    told(table, QStringLiteral("updated_at"));
    step(QStringLiteral("v31 step"), [&] {
        m_db.execute(QStringLiteral("ALTER TABLE ") + sqlQuoted(table) +
                     QStringLiteral(" ADD COLUMN \"updated_at\" INTEGER NOT NULL DEFAULT 0;"));
        m_db.execute(QStringLiteral("UPDATE ") + sqlQuoted(table) +
                     QStringLiteral(" SET \"updated_at\" = \"created_at\" WHERE \"updated_at\" = 0;"));
    });
}

void UpgradeRun::bumpRulesTable(const QString& table) const {
    told(table, QStringLiteral("created_at"));
    told(table, QStringLiteral("updated_at"));
    step(QStringLiteral("v33 step"), [&] {
        m_db.execute(QStringLiteral("ALTER TABLE ") + sqlQuoted(table) +
                     QStringLiteral(" ADD COLUMN \"created_at\" INTEGER NOT NULL DEFAULT 0;"));
        m_db.execute(QStringLiteral("ALTER TABLE ") + sqlQuoted(table) +
                     QStringLiteral(" ADD COLUMN \"updated_at\" INTEGER NOT NULL DEFAULT 0;"));
        const std::int64_t now = Clock::nowSeconds();
        m_db.execute(
            QStringLiteral("UPDATE ") + sqlQuoted(table) +
                QStringLiteral(" SET \"created_at\" = ?, \"updated_at\" = ? WHERE \"created_at\" = 0;"),
            {now, now});
    });
}

void UpgradeRun::run(const QString& statement) const {
    toldOfStatement(statement);
    m_db.execute(statement);
}

void UpgradeRun::addDirect(const QString& table, const QString& column) const {
    told(table, column);
    try {
        SchemaMigrator::addColumn(m_db, table, column);
    } catch (const SqliteError& e) {
        if (!isDuplicateColumn(e))
            throw;
    }
}

void UpgradeRun::createDirect(const QString& table) const {
    told(table);
    SchemaMigrator::createTable(m_db, table);
}

void runSchemaHistory(const UpgradeRun& run) {
    for (const auto* blocks : {&newerHistoryBlocks(), &olderHistoryBlocks()})
        for (const auto& block : *blocks)
            if (run.due(block.version)) {
                run.enterBlock(block.version);
                block.apply(run);
            }
}

} // namespace vd
