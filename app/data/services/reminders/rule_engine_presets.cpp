// The rule templates that switch the built-in evaluators, made on first use.
#include "data/db/garden_database.h"
#include "data/services/reminders/rule_engine.h"
#include "data/tables/rule_templates_table.h"
#include "platform/clock.h"

#include <QUuid>

namespace vd {

std::optional<RuleTemplate> RuleEngine::_presetTemplate(const QString& name, RuleKind kind,
                                                        const QString& trigger, const QString& description,
                                                        const QString& defaultTime) {
    if (auto found =
            m_db.ruleTemplates().select(QStringLiteral("\"name\" = ?"), {name}, QStringLiteral("rowid"), 1);
        !found.empty())
        return found.front();
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QDateTime now = Clock::now();
    m_db.ruleTemplates().insert(RuleTemplatesCompanion{.id = id,
                                                       .name = name,
                                                       .description = description,
                                                       .kind = kind,
                                                       .appliesTo = RuleAppliesTo::property,
                                                       .triggerDefinitionJson = trigger,
                                                       .defaultTime = defaultTime,
                                                       .isEnabled = true,
                                                       .source = SourceKind::preset,
                                                       .createdAt = now,
                                                       .updatedAt = now});
    return m_db.ruleTemplates().findById(id);
}

} // namespace vd
