#include "features/plants/plant_list_model.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace vd {
namespace {

PlantingListItem item(int n, const QString& crop, const QString& variety, PlantingStatus status) {
    PlantingListItem i{};
    i.planting.id = QStringLiteral("p%1").arg(n);
    i.planting.varietyId = crop + u'-' + variety;
    i.planting.status = status;
    i.planting.startedDate = QDateTime(QDate(2024, 4, 1), QTime(12, 0));
    i.planting.locationText = QStringLiteral("Bed %1").arg(n % 4);
    i.variety = Variety{.id = i.planting.varietyId, .name = variety};
    i.crop = Crop{.name = crop};
    return i;
}

std::vector<PlantingListItem> garden() {
    const QStringList crops{QStringLiteral("Tomato"), QStringLiteral("Basil"), QStringLiteral("Bean"),
                            QStringLiteral("Beet"),   QStringLiteral("Kale"),  QStringLiteral("Tomatillo")};
    std::vector<PlantingListItem> items;
    for (int n = 0; n < 60; ++n)
        items.push_back(item(n, crops[n % crops.size()], QStringLiteral("V%1").arg(n % 2),
                             n % 7 == 0 ? PlantingStatus::planned : PlantingStatus::active));
    return items;
}

// The rows the model should show: the passing plantings grouped afresh.
std::vector<PlantingGroup> expected(const std::vector<PlantingListItem>& items,
                                    const PlantListFilters& filters) {
    std::vector<PlantingListItem> passing;
    for (const auto& i : items)
        if (filters.matches(i))
            passing.push_back(i);
    return groupPlantingsForList(passing);
}

// Follows the model's change signals on a copy of its keys: the signals must tell a view
// exactly what changed, runs of rows included.
class KeyReplica {
public:
    explicit KeyReplica(PlantListModel& model)
        : m_model(model) {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int first, int last) {
                             for (int row = first; row <= last; ++row)
                                 keys.insert(keys.begin() + row, keyAt(row));
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex&, int first, int last) {
                             keys.erase(keys.begin() + first, keys.begin() + last + 1);
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { reread(); });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& a, const QModelIndex& b) {
                             for (int row = a.row(); row <= b.row(); ++row)
                                 groups[keyAt(row)] = m_model.group(row);
                         });
        reread();
    }
    std::vector<QString> keys;
    std::map<QString, PlantingGroup> groups; // as last announced

private:
    // The key of a row the model just showed, noting its plantings as announced.
    QString keyAt(int row) {
        const QString key = keyOf(row);
        groups[key] = m_model.group(row);
        return key;
    }
    QString keyOf(int row) const { return m_model.index(row).data(PlantListModel::KeyRole).toString(); }
    void reread() {
        keys.clear();
        for (int row = 0; row < m_model.rowCount(); ++row)
            keys.push_back(keyAt(row));
    }
    PlantListModel& m_model;
};

TEST(PlantListModel, NewTilesMoveRowsAndTellTheViewEachChange) {
    PlantListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    KeyReplica replica(model);
    auto items = garden();

    struct Step {
        const char* search;
        std::optional<LifecycleFilter> lifecycle;
    };
    // Narrowing, widening, a run removed from the middle, from both ends, everything and back.
    const std::vector<Step> steps{{"t", {}},
                                  {"to", {}},
                                  {"tomat", {}},
                                  {"tomati", {}},
                                  {"", {}},
                                  {"be", {}},
                                  {"bea", {}},
                                  {"b", {}},
                                  {"zzz", {}},
                                  {"bed 1", {}},
                                  {"", LifecycleFilter::planned},
                                  {"k", LifecycleFilter::planned},
                                  {"", {}}};
    PlantListFilters filters;
    for (const auto& step : steps) {
        filters.setSearch(QString::fromLatin1(step.search));
        filters.lifecycle = step.lifecycle.value_or(LifecycleFilter::all);
        const auto want = expected(items, filters);
        model.setGroups(want);
        ASSERT_EQ(model.rowCount(), int(want.size())) << step.search;
        std::vector<QString> wantKeys;
        for (std::size_t row = 0; row < want.size(); ++row) {
            wantKeys.push_back(groupKeyOf(want[row].front()));
            EXPECT_TRUE(model.group(int(row)) == want[row]) << step.search << " row " << row;
            EXPECT_TRUE(replica.groups[wantKeys.back()] == want[row]) << step.search << " row " << row;
        }
        EXPECT_EQ(replica.keys, wantKeys) << step.search;
    }

    // A planting that changes in place (same rows, new text) is announced as a changed row.
    filters = {};
    model.setGroups(expected(items, filters));
    items[1].planting.locationText = QStringLiteral("By the door");
    const auto want = expected(items, filters);
    model.setGroups(want);
    ASSERT_EQ(model.rowCount(), int(want.size()));
    for (std::size_t row = 0; row < want.size(); ++row)
        EXPECT_TRUE(replica.groups[groupKeyOf(want[row].front())] == want[row]) << "row " << row;
}

} // namespace
} // namespace vd
