#pragma once

#include "data/services/apiary/public/bucket_calibration.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <vector>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

// The saved honey buckets, each with its height and how many calibration points it has; a row
// opens the bucket's editor, + a new one.
class BucketsScreen : public Page {
    Q_OBJECT
public:
    explicit BucketsScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

private:
    void showBuckets(const std::vector<Bucket>& buckets);
    void add();

    ConsumerRef m_ref;
    QStackedWidget* m_states = nullptr;
    QLabel* m_error = nullptr;
    QVBoxLayout* m_rows = nullptr;
};

} // namespace vd
