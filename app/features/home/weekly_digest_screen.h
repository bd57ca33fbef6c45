#pragma once

#include "data/services/insights/public/week_digest_answer.h"
#include "shared/providers/consumer_ref.h"
#include "shared/providers/providers.h"

#include <QWidget>

class QToolButton;

namespace vd {

// The week's digest with the active place's irrigation advice and the pest alerts.
extern const FutureProvider<WeekDigestAnswer> weeklyDigestProvider;

// Whether an entry's detail takes the three-line tile (more than 60 characters).
bool digestDetailIsLong(const QString& detail);

// "This Week": the header with the three counts, then "NEEDS ATTENTION", "THIS WEEK" and
// "HEADS UP" with their entries, or the empty state. The Refresh button reads it again.
class WeeklyDigestScreen : public QWidget {
    Q_OBJECT
public:
    explicit WeeklyDigestScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    QString text() const;
    QStringList sections() const;

private:
    void rebuild();
    ConsumerRef m_ref;
    QWidget* m_body;
};

} // namespace vd
