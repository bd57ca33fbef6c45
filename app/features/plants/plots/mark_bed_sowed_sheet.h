#pragma once

#include "data/services/planning/public/plot_occupant_row.h"
#include "data/services/plots/public/bed_sowing.h"
#include "shared/providers/providers.h"

#include <QDate>
#include <QWidget>
#include <map>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vd {

class PlantedDateRow;
class RowPickerField;

// "Mark <plot> as sowed": turns the plot's reserved crops, all or some, into growing ones on one
// date, each with an optional count and row; first offers to clear what still grows there. It
// writes itself (one transaction) and answers `saved` once that worked; a failed write shows
// why and gives the button back.
class MarkBedSowedSheet : public QWidget {
    Q_OBJECT
public:
    MarkBedSowedSheet(ProviderContainer& container, const QString& plotId, const QString& plotName,
                      const std::optional<QString>& onlyPlantingId = std::nullopt, QWidget* parent = nullptr);

    const std::vector<PlantingListRow>& entries() const { return m_entries; }
    const QStringList& chosen() const { return m_chosen; }
    QDate date() const { return m_date; }
    void setDate(const QDate& date);
    void setTicked(const QString& plantingId, bool ticked);
    QLineEdit* quantityField(const QString& plantingId) const;
    RowPickerField* rowPicker(const QString& plantingId) const;
    QPushButton* saveButton() const { return m_save; }
    // The save of the button: asks about growing plants first, then writes.
    void save();

    // "Tomato", or "Tomato — Roma".
    static QString entryLabel(const PlantingListRow& row);

Q_SIGNALS:
    void saved(bool done);

private:
    struct Entry {
        QWidget* details = nullptr;
        QLineEdit* quantity = nullptr;
        RowPickerField* row = nullptr;
        std::optional<QString> rowLabel;
    };
    void build(QVBoxLayout* column);
    QWidget* entryCard(const PlantingListRow& row);
    void showState();
    void sow(BedSowing sowing);
    // None when every ticked count reads as nothing or as 1 or more.
    std::optional<QString> problem() const;

    ProviderContainer& m_container;
    QString m_plotId;
    QString m_plotName;
    std::vector<PlantingListRow> m_entries;
    QStringList m_chosen;
    std::map<QString, Entry> m_fields;
    QDate m_date;
    bool m_saving = false;
    PlantedDateRow* m_dateRow = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_error = nullptr;
};

// Opens the sheet over the context's window; true once it sowed and closed itself.
bool showMarkBedSowedSheet(QWidget* context, ProviderContainer& container, const QString& plotId,
                           const QString& plotName,
                           const std::optional<QString>& onlyPlantingId = std::nullopt);

} // namespace vd
