#pragma once

#include "data/services/plots/public/mark_planted.h"
#include "data/stream/query_stream.h"
#include "shared/providers/providers.h"

#include <QDate>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vd {

class FolkAntagonismNotes;
class PlantedDateRow;

// "Mark planted": how many of a nursery planting went into which plot (or the ground without
// one) and when. The context is read when the sheet opens and again when its tables change; it
// writes itself and answers `saved` once that worked. A planting that is not there, or a failed
// read or write, says so in the sheet.
class MarkPlantedSheet : public QWidget {
    Q_OBJECT
public:
    MarkPlantedSheet(ProviderContainer& container, const QString& plantingId, QWidget* parent = nullptr);

    const std::optional<MarkPlantedContext>& context() const { return m_context; }
    void choosePlot(const QString& plotId);
    void chooseNotTied();
    void setInSoil(bool inSoil);
    void setDate(const QDate& date);
    QLineEdit* quantityField() const { return m_quantity; }
    // The line under the count ("Sown: 10 · Remaining after this: 0"), empty without a sown count.
    QString sownLine() const;
    QString error() const;
    // How often the context was read (tests check it is not read per change).
    int contextReads() const { return m_reads; }
    void save();

Q_SIGNALS:
    void saved(bool done);

private:
    void showContext();
    void showChoices();
    void showCount();
    void showMessage(const QString& text);
    void setSaving(bool saving);
    void writePlanted(const MarkPlanted& planted);

    ProviderContainer& m_container;
    QString m_plantingId;
    std::shared_ptr<QueryStream<std::optional<MarkPlantedContext>>> m_stream;
    std::optional<MarkPlantedContext> m_context;
    int m_reads = 0;
    std::optional<QString> m_plotId;
    bool m_notTied = false;
    bool m_inSoil = true;
    bool m_saving = false;
    QPushButton* m_saveButton = nullptr;
    QDate m_date;
    QStringList m_notesFor;
    QStringList m_notes;
    QLabel* m_label;
    QLabel* m_message;
    QWidget* m_body;
    QWidget* m_choices;
    QVBoxLayout* m_choicesLayout;
    FolkAntagonismNotes* m_folkNotes;
    PlantedDateRow* m_dateRow;
    QLineEdit* m_quantity;
    QLabel* m_sown;
    QLabel* m_error;
};

// Opens the sheet over the context's window; true once it placed the planting and closed itself.
bool showMarkPlantedSheet(QWidget* context, ProviderContainer& container, const QString& plantingId);

} // namespace vd
