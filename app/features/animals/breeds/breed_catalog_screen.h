#pragma once

#include "data/services/animals/public/poultry_breed.h"
#include "shared/page.h"
#include "shared/providers/async_value.h"
#include "shared/providers/consumer_ref.h"

#include <memory>
#include <vector>

class QMenu;

namespace vd {

class BreedListStates;
class OutlinedField;

// The poultry breed reference: one kind's breeds in name order, a kind menu and a search over
// names, origins and egg colour groups. Each breed opens its page.
class BreedCatalogScreen : public Page {
    Q_OBJECT
public:
    explicit BreedCatalogScreen(QString kind, ProviderContainer* container = nullptr,
                                QWidget* parent = nullptr);

    const QString& kind() const { return m_kind; }
    void setKind(const QString& kind);
    OutlinedField* searchField() const { return m_search; }
    // The breeds whose lower-cased name or origin, or stored colour group, holds the trimmed and
    // lower-cased search; all of them for an empty one.
    static std::vector<Breed> filtered(const std::vector<Breed>& breeds, const QString& search);

private:
    void watchKind();

    ConsumerRef m_ref;
    std::unique_ptr<ConsumerRef> m_kindRef;
    QString m_kind;
    QMenu* m_menu;
    OutlinedField* m_search;
    BreedListStates* m_list;
};

} // namespace vd
