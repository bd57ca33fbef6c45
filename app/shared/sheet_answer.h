#pragma once

#include "shared/bottom_sheet.h"

#include <optional>
#include <type_traits>

namespace vd {

// Shows `content` in a bottom sheet until it emits `answered`, and returns that answer; nothing
// when the sheet is dismissed. The sheet takes `content` over.
//
//     return askInSheet(context, new TopUpSheet(options), &TopUpSheet::finished);
template <class Content, class Answer>
std::optional<std::decay_t<Answer>> askInSheet(QWidget* context, Content* content,
                                               void (Content::*answered)(Answer)) {
    BottomSheet sheet(content, context);
    std::optional<std::decay_t<Answer>> answer;
    QObject::connect(content, answered, &sheet, [&](Answer a) {
        answer = a;
        sheet.accept();
    });
    sheet.exec();
    return answer;
}

} // namespace vd
