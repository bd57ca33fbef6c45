#include "features/soil/soil_test_list_model.h"

#include "features/soil/soil_labels.h"

namespace vd {

SoilTestListModel::SoilTestListModel(QObject* parent)
    : QAbstractListModel(parent) {}

void SoilTestListModel::setTests(std::vector<SoilTest> tests, const QString& localeName) {
    m_localeName = localeName;
    const bool sameRows = tests.size() == m_tests.size() &&
                          std::equal(tests.begin(), tests.end(), m_tests.begin(),
                                     [](const SoilTest& a, const SoilTest& b) { return a.id == b.id; });
    if (sameRows) {
        m_tests = std::move(tests);
        if (!m_tests.empty())
            Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        return;
    }
    beginResetModel();
    m_tests = std::move(tests);
    endResetModel();
}

int SoilTestListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_tests.size());
}

QVariant SoilTestListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SoilTest& t = testAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return t.sampleLabel;
    case SummaryRole:
        return SoilLabels::summary(t, m_localeName);
    case HasRecommendationRole:
        return t.npkGradeRec.has_value();
    default:
        return {};
    }
}

} // namespace vd
