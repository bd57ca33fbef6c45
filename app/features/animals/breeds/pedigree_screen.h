#pragma once

#include "data/services/animals/public/pedigree_ancestors.h"
#include "shared/page.h"
#include "shared/providers/async_value.h"
#include "shared/providers/consumer_ref.h"

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace vd {

// One line of a family tree: the animal it stands for (none when not recorded), its name as
// shown, its label ("Mother", "Grandfather"; none for an offspring line) and its indent.
struct PedigreeLine {
    std::optional<QString> id{};
    QString name{};
    QString label{};
    int depth = 0;
    bool operator==(const PedigreeLine&) const = default;
};

// A bird's or an animal's family: two generations of ancestors and its offspring, each line with
// a record opening that record's page. One screen serves both tables.
class PedigreeScreen : public Page {
    Q_OBJECT
public:
    explicit PedigreeScreen(Bird bird, ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    explicit PedigreeScreen(LivestockData animal, ProviderContainer* container = nullptr,
                            QWidget* parent = nullptr);

    // The ancestor lines: a missing parent is one "Unknown" line with no grandparents; a known one
    // is followed by its two parents, or by one note when neither is recorded (an empty line with
    // the note as its name and no label).
    template <class Row>
    static std::vector<PedigreeLine> ancestorLines(const PedigreeAncestors<Row>& a,
                                                   const std::function<QString(const Row&)>& name);
    static QString birdName(const Bird& bird);

private:
    PedigreeScreen(QString subjectName, ProviderContainer* container, QWidget* parent);
    void loadAncestors();
    void showAncestors(const std::vector<PedigreeLine>& lines);
    void showFailure(const QString& message);
    void showOffspring(const AsyncValue<std::vector<PedigreeLine>>& lines);
    void open(const QString& id);

    ConsumerRef m_ref;
    std::function<void()> m_load;
    std::function<void(const QString& id)> m_openRecord;
    QStackedLayout* m_states;
    QLabel* m_error;
    QVBoxLayout* m_ancestors;
    QVBoxLayout* m_offspring;
    QWidget* m_offspringLoading;
    int m_asked = 0;
};

} // namespace vd
