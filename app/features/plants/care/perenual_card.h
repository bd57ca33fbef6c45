#pragma once

#include "data/services/care/public/perenual_guide.h"
#include "shared/providers/consumer_ref.h"

#include <QFrame>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace vd {

class ExpansionTile;

// Care facts of the crop from the Perenual plant service, looked up the first time the card is
// opened (with the user's key) and kept for good; nothing at all without a key.
class PerenualCard : public QFrame {
    Q_OBJECT
public:
    // `name` is the species the lookup asks for (PerenualGuide::queryName).
    PerenualCard(QString name, ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    bool isLoading() const { return m_loading; }

private:
    void build();
    void lookup();
    void showDetails(const QJsonObject& details);

    QString m_name;
    ConsumerRef m_ref;
    QString m_key;
    bool m_loading = false;
    bool m_hasDetails = false;
    ExpansionTile* m_tile = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_retry = nullptr;
    QVBoxLayout* m_details = nullptr;
};

} // namespace vd
