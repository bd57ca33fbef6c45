#include "shared/page_host.h"

#include <QWidget>

namespace vd {

PageHost* PageHost::around(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* host = dynamic_cast<PageHost*>(w))
            return host;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

} // namespace vd
