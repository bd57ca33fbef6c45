#pragma once

#include "data/services/apiary/public/bucket_calibration.h"
#include "shared/providers/consumer_ref.h"

#include <QWidget>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace vd {

class ChoiceDropDown;

// The harvest form's "Measure from bucket": a saved bucket and a fill height give the volume in
// gallons, whatever the unit system the heights are typed in.
class BucketMeasureSheet : public QWidget {
    Q_OBJECT
public:
    explicit BucketMeasureSheet(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    // The gallons "Use this volume" would hand back; none while it is off.
    std::optional<double> resolvedGallons() const;

Q_SIGNALS:
    // The volume in gallons, or none when the sheet closes without one.
    void finished(std::optional<double> gallons);

private:
    void showBuckets(const std::vector<Bucket>& buckets);
    void showPreview();
    std::optional<double> heightInches() const;
    const Bucket* chosen() const;
    bool metric() const;

    mutable ConsumerRef m_ref;
    std::vector<Bucket> m_buckets;
    QString m_chosenId;
    QStackedWidget* m_states = nullptr;
    QLabel* m_loadError = nullptr;
    ChoiceDropDown* m_bucket = nullptr;
    QLineEdit* m_height = nullptr;
    QWidget* m_heightBox = nullptr;
    QLabel* m_volume = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_use = nullptr;
};

// Shows the sheet over `context`; the gallons chosen, or none.
std::optional<double> askBucketGallons(QWidget* context, ProviderContainer* container);

} // namespace vd
