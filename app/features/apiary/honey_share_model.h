#pragma once

#include <QAbstractTableModel>
#include <QSet>
#include <QString>
#include <vector>

namespace vd {

// The "Credit to hives" rows: each active hive's name and its share, typed as a percentage. A
// model rather than a field per hive, so that an apiary of thousands of hives opens at once.
class HoneyShareModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { nameColumn, shareColumn, columnCount_ };
    struct Row {
        QString hiveId;
        QString name;
        QString text;
    };

    explicit HoneyShareModel(QObject* parent = nullptr);

    void setRows(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return m_rows; }
    bool setShareText(const QString& hiveId, const QString& text);
    // Rows whose text could not be read; shown in the error colour until edited.
    void setFlagged(const QSet<QString>& hiveIds);
    bool isFlagged(const QString& hiveId) const { return m_flagged.contains(hiveId); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    void sharesEdited();

private:
    std::vector<Row> m_rows;
    QSet<QString> m_flagged;
};

} // namespace vd
