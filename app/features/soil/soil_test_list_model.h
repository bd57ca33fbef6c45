#pragma once

#include "data/services/soil/public/soil_api.h"

#include <QAbstractListModel>
#include <vector>

namespace vd {

// The soil tests as list rows: the sample label and the one-line summary.
class SoilTestListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SummaryRole = Qt::UserRole + 1, HasRecommendationRole };

    explicit SoilTestListModel(QObject* parent = nullptr);

    // Rows move only where the list changed: the same tests in the same order only repaint.
    void setTests(std::vector<SoilTest> tests, const QString& localeName);
    const SoilTest& testAt(int row) const { return m_tests.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<SoilTest> m_tests;
    QString m_localeName;
};

} // namespace vd
