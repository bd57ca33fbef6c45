#pragma once

#include "data/services/animals/public/breed_query.h"
#include "shared/page.h"
#include "shared/providers/async_value.h"
#include "shared/providers/consumer_ref.h"

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QProgressBar;
class QVBoxLayout;

namespace vd {

class BreedFacet;
class BreedSwitchRow;

// Pick the traits that matter and see every breed of the chosen kind that has them all. The
// kind and the filters live with the screen: each visit starts from chickens and no filter.
class BreedFinderScreen : public Page {
    Q_OBJECT
public:
    explicit BreedFinderScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    const BreedQuery& query() const { return m_query; }
    const QString& kind() const { return m_kind; }
    void setKind(const QString& kind);
    void setQuery(const BreedQuery& query);
    // "All 40 breeds" for no filter, "1 breed matches" / "3 breeds match" otherwise.
    static QString header(const BreedQuery& query, int count);

private:
    void watchKind();
    void syncControls();
    void showResults();

    ConsumerRef m_ref;
    std::unique_ptr<ConsumerRef> m_kindRef;
    QString m_kind = QStringLiteral("chicken");
    BreedQuery m_query;
    AsyncValue<std::vector<Breed>> m_breeds = AsyncValue<std::vector<Breed>>::loading();
    QPushButton* m_reset;
    BreedFacet* m_kindFacet;
    std::vector<BreedFacet*> m_facets;
    BreedSwitchRow* m_heritage;
    BreedSwitchRow* m_bantams;
    QProgressBar* m_loading;
    QLabel* m_error;
    QLabel* m_header;
    QWidget* m_nothing;
    QVBoxLayout* m_rows;
};

} // namespace vd
