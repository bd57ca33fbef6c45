#pragma once

#include "data/services/soil/public/soil_api.h"
#include "shared/in_window_dialog.h"

#include <QFrame>
#include <QSet>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vd {

class SoilApi;

// "PLOTS THIS TEST APPLIES TO": the plots of the test's place it is tagged to, each with a close
// button, and "Edit plots". Every change is written at once.
class SoilTestPlotTagsCard : public QFrame {
    Q_OBJECT
public:
    SoilTestPlotTagsCard(SoilTest test, std::shared_ptr<SoilApi> soil, QWidget* parent = nullptr);
    // Reads the plots and the tags in the background and shows them.
    void reload();
    void editPlots();

private:
    void showTags();
    void untag(const QString& plotId);

    SoilTest m_test;
    std::shared_ptr<SoilApi> m_soil;
    std::vector<Zone> m_plots;
    QSet<QString> m_tagged;
    QLabel* m_text;
    QVBoxLayout* m_chips;
    QLabel* m_error;
    QPushButton* m_edit;
};

// "PLANTS THIS TEST APPLIES TO": the tagged plantings and "Add plants".
class SoilTestPlantTagsCard : public QFrame {
    Q_OBJECT
public:
    SoilTestPlantTagsCard(SoilTest test, std::shared_ptr<SoilApi> soil, QWidget* parent = nullptr);
    // Reads the tagged plantings in the background and shows them.
    void reload();
    // Reads the plantings on offer, then opens the picker.
    void pickPlants();

private:
    void openPicker(const std::vector<SoilTestTaggedPlanting>& offered);
    void untag(const QString& plantingId);

    SoilTest m_test;
    std::shared_ptr<SoilApi> m_soil;
    std::vector<SoilTestTaggedPlanting> m_tagged;
    QLabel* m_text;
    QVBoxLayout* m_chips;
    QLabel* m_error;
};

// A list of tick boxes with an optional search; closes with the ticked ids on "Save". Ticks
// survive a change of the search.
class SoilTagPickerDialog : public InWindowDialog {
    Q_OBJECT
public:
    struct Item {
        QString id;
        QString label;
    };
    SoilTagPickerDialog(const QString& title, std::vector<Item> items, QSet<QString> selected,
                        bool searchable, QWidget* parent = nullptr);
    const QSet<QString>& selected() const { return m_selected; }

private:
    void filter(const QString& text);

    std::vector<Item> m_items;
    QSet<QString> m_selected;
    QVBoxLayout* m_rows;
    QLineEdit* m_search = nullptr;
};

} // namespace vd
