#include "features/apiary/hive_equipment_nudge.h"

#include "data/services/apiary/public/hive_equipment.h"
#include "features/apiary/hive_equipment_sheet.h"
#include "features/apiary/hive_providers.h"
#include "l10n/app_localizations.h"
#include "shared/list_tile.h"
#include "shared/surface_role.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

HiveEquipmentNudge::HiveEquipmentNudge(QString hiveId, QWidget* parent, ProviderContainer* container)
    : QFrame(parent)
    , m_hiveId(std::move(hiveId))
    , m_ref(container) {
    setObjectName(QStringLiteral("hiveEquipmentNudge"));
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* tile = makeListTile({QStringLiteral("build"), t.hiveSetUpNudgeTitle(), t.hiveSetUpNudgeText(),
                               QStringLiteral("hiveEquipmentNudgeTile"), SurfaceRole::secondaryContainer},
                              this);
    connect(tile, &QPushButton::clicked, this, [this] {
        if (m_hive)
            showHiveEquipmentSheet(this, *m_hive, m_ref.containerOrNull());
    });
    column->addWidget(tile);
    hide();
    m_ref.listen(hiveByIdProvider(m_hiveId), [this](const AsyncValue<std::optional<Hive>>& v) {
        m_hive = v.hasValue() ? v.value() : std::nullopt;
        refresh();
    });
    m_ref.listen(inspectionsForHiveProvider(m_hiveId),
                 [this](const AsyncValue<std::vector<HiveInspection>>& v) {
                     m_inspected = v.hasValue() && !v.value().empty();
                     refresh();
                 });
}

void HiveEquipmentNudge::refresh() {
    setVisible(m_hive && m_hive->status == HiveStatus::active && m_inspected &&
               HiveEquipment::parse(m_hive->equipmentJson).isEmpty());
}

} // namespace vd
