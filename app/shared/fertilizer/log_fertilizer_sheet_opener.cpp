#include "shared/fertilizer/log_fertilizer_sheet_opener.h"

namespace vd {

namespace {
LogFertilizerSheetOpener& registered() {
    static LogFertilizerSheetOpener opener;
    return opener;
}
} // namespace

void setLogFertilizerSheetOpener(LogFertilizerSheetOpener opener) {
    registered() = std::move(opener);
}

const LogFertilizerSheetOpener& logFertilizerSheetOpener() {
    return registered();
}

} // namespace vd
