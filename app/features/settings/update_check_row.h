#pragma once

#include "data/services/updates/public/updates_api.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace vd {

// "Check for updates" in the About card: asks the makers' manifest at once (the daily limit does
// not apply) and says what it found, or that it could not check and why.
class UpdateCheckRow : public QWidget {
    Q_OBJECT
public:
    enum class Status { idle, checking, upToDate, error };
    // `found` runs on the UI thread after a check that found a release (the home banner follows).
    explicit UpdateCheckRow(QWidget* parent = nullptr, std::function<void()> found = {});

    Status status() const { return m_status; }
    std::optional<UpdateInfo> release() const { return m_release; }
    QString statusText() const;

    // The service each check uses (tests point it at 127.0.0.1).
    using ServiceFactory = UpdatesApi::ServiceFactory;
    static void setServiceFactoryForTesting(ServiceFactory factory);

private:
    void check();
    void showStatus();
    void download();

    std::function<void()> m_found;
    Status m_status = Status::idle;
    std::optional<UpdateInfo> m_release;
    QString m_failure;
    QPushButton* m_button;
    QLabel* m_text;
    QPushButton* m_download;
};

} // namespace vd
