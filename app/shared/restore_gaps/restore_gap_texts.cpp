#include "shared/restore_gaps/restore_gap_texts.h"

#include "l10n/app_localizations.h"

namespace vd {

std::optional<QString> restoreGapsSummaryLine(const AppLocalizations& texts,
                                              const std::vector<RestoreGap>& gaps) {
    if (gaps.empty())
        return std::nullopt;
    int things = 0;
    for (const RestoreGap& gap : gaps)
        things += gap.size();
    return texts.restoreGapsSummary(things);
}

QString restoreGapDetailLine(const AppLocalizations& texts, const RestoreGap& gap) {
    switch (gap.kind) {
    case RestoreGapKind::droppedColumns:
        return texts.restoreGapDroppedColumns(gap.tableLabel(), gap.size());
    case RestoreGapKind::tableRemoved:
        return texts.restoreGapTableRemoved(gap.tableLabel(), gap.size());
    case RestoreGapKind::rowsFailed:
        break;
    }
    return texts.restoreGapRowsFailed(gap.tableLabel(), gap.size());
}

QString versionMismatchText(const AppLocalizations& texts, int schemaVersion) {
    return texts.restoreVersionBody(QString::number(schemaVersion), QString::number(kCurrentSchemaVersion));
}

} // namespace vd
