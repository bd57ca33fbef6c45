#pragma once

#include "data/services/apiary/public/bucket_calibration.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QDateTime>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace vd {

class OutlinedField;

// One bucket, new or saved: its name, interior height and calibration points (entered as pours
// of a known volume and the height each reached), with a preview of what a fill height reads.
// Heights and volumes are kept in inches and gallons; metric users see centimetres and litres.
class EditBucketScreen : public Page {
    Q_OBJECT
public:
    EditBucketScreen(QString bucketId, bool isNew, ProviderContainer* container = nullptr,
                     QWidget* parent = nullptr);

    const std::vector<CalibrationPoint>& points() const { return m_points; }
    // What the point dialog answered: a point of the same volume is replaced.
    void addPoint(const CalibrationPoint& point);
    bool metric() const { return m_metric; }
    QPushButton* saveButton() const { return m_save; }
    QLabel* errorLabel() const { return m_error; }

private:
    void buildForm();
    void load();
    void showLoaded(const std::optional<Bucket>& bucket);
    void showPoints();
    void showPreview();
    void updateSave();
    std::optional<double> heightInches() const;
    void save();
    void remove();

    QString m_bucketId;
    bool m_isNew;
    ConsumerRef m_ref;
    bool m_metric = false;
    bool m_busy = false;
    bool m_instructionsOpen = false;
    std::vector<CalibrationPoint> m_points;
    QDateTime m_createdAt;

    QStackedWidget* m_states = nullptr;
    QLabel* m_loadError = nullptr;
    QPushButton* m_retry = nullptr;
    QPushButton* m_save = nullptr;
    QToolButton* m_delete = nullptr;
    QLabel* m_error = nullptr;
    QLineEdit* m_name = nullptr;
    OutlinedField* m_heightBox = nullptr;
    QLineEdit* m_height = nullptr;
    QLabel* m_instructions = nullptr;
    QLabel* m_instructionsArrow = nullptr;
    QLabel* m_noPoints = nullptr;
    QVBoxLayout* m_pointRows = nullptr;
    QWidget* m_preview = nullptr;
    QLabel* m_previewHelp = nullptr;
    OutlinedField* m_fillBox = nullptr;
    QLineEdit* m_fill = nullptr;
    QLabel* m_reading = nullptr;
};

// The point dialog: a volume poured and the height it reached, typed in the unit system's units;
// answers inches and gallons, nothing when cancelled. "Add" names the value it cannot take.
std::optional<CalibrationPoint> askCalibrationPoint(QWidget* parent, bool metric);

} // namespace vd
