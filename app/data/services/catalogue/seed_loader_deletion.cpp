// The three tombstoning deletions of catalogue rows.
#include "data/services/catalogue/seed_loader.h"
#include "data/services/catalogue/variety_fold.h"

namespace vd {

void SeedLoader::_deleteCropRow(const QString& id) {
    VarietyFold(m_db).deleteCropRow(id);
}

void SeedLoader::_deleteVarietyRow(const QString& id) {
    VarietyFold(m_db).deleteVarietyRow(id);
}

void SeedLoader::_deleteCareTemplateRow(const QString& id) {
    VarietyFold(m_db).deleteCareTemplateRow(id);
}

} // namespace vd
