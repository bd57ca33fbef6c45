#pragma once

#include "data/services/plants/public/new_planting.h"
#include "data/services/plants/public/new_user_crop.h"

#include <QFrame>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vd {

class PlantsApi;

// The crop sheet: a search over the crops it is given (name, latin name, other names) and "Add a
// new crop", which checks for a likely duplicate and asks for the new crop's details. A new
// crop is inserted through `plants`. Answers the chosen crop, or none.
std::optional<Crop> pickCrop(QWidget* parent, std::shared_ptr<PlantsApi> plants,
                             const std::vector<Crop>& crops);

// The crops of the list whose name, latin name or other names contain the (trimmed,
// lower-cased) query, in the list's order.
std::vector<Crop> filterCrops(const std::vector<Crop>& crops, const QString& query);

// The new crop's details as the dialog answers them.
struct NewCropAnswer {
    QString name;
    std::optional<QString> latinName;
    PlantUse plantUse = PlantUse::vegetable;
    bool isPerennial = false;
};
std::optional<NewCropAnswer> askNewCrop(QWidget* parent, const QString& initialName);

// The variety sheet: the crop's varieties and a field for a new one.
struct VarietyPick {
    std::optional<Variety> variety;
    std::optional<QString> newName;
};
std::optional<VarietyPick> showVarietyPickerSheet(QWidget* parent, const std::vector<Variety>& varieties);

// "Add grow details (optional)": the eight texts and the frost-hardy choice of a new variety.
class NewVarietyDetailsView : public QFrame {
    Q_OBJECT
public:
    explicit NewVarietyDetailsView(NewVarietyDetails& details, QWidget* parent = nullptr);

private:
    void showFrostHardy();
    NewVarietyDetails& m_details;
    QToolButton* m_header;
    QWidget* m_fields;
    std::vector<QPushButton*> m_frost;
};

} // namespace vd
