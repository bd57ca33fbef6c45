#pragma once

#include "data/enums.h"
#include "shared/surface_role.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

namespace vd {

// How a native status reads: icon, words and colours of its pill.
struct NativeStatusLook {
    QString icon;
    QString text;
    QColor background;
    QColor foreground;
    SurfaceRole surface; // the background's theme role
};
NativeStatusLook nativeStatusLook(NativeStatus status);

// A pill telling whether a species is native where the user lives. The full form looks the
// species up (and caches the answer) off the UI thread; the cache-only form never starts a lookup
// and shows nothing without a fresh cached answer. A blank name, a failed lookup or a lookup still
// running shows nothing.
class NativeStatusBadge : public QWidget {
    Q_OBJECT
public:
    NativeStatusBadge(const std::optional<QString>& latinName, bool cachedOnly, QWidget* parent = nullptr);
    std::optional<NativeStatus> shown() const { return m_shown; }

private:
    void showStatus(NativeStatus status);

    QLabel* m_icon;
    QLabel* m_text;
    std::optional<NativeStatus> m_shown;
};

} // namespace vd
