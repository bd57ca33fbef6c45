#include "shared/page_host.h"

#include "shared/navigator.h"
#include "shared/page.h"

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

void PageHost::open(QWidget* from, Page* page) {
    if (auto* host = around(from)) {
        host->pushPage(page);
        return;
    }
    Navigator* navigator = nullptr;
    for (QWidget* w = from; w && !navigator; w = w->parentWidget())
        if (auto* p = qobject_cast<Page*>(w))
            navigator = p->navigator();
    if (!navigator)
        navigator = Navigator::root();
    if (navigator)
        navigator->push(page);
    else
        delete page;
}

} // namespace vd
