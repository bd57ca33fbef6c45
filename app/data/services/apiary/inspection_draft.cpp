#include "data/services/apiary/public/inspection_draft.h"

#include "data/helpers/form_number.h"

namespace vd {

std::vector<InspectionField> InspectionReader::read(const InspectionNumberTexts& texts,
                                                    InspectionDraft& draft) {
    std::vector<InspectionField> flagged;
    const auto comb = [&](const QString& text, InspectionField field, std::optional<double>& into) {
        const FormNumber n = FormNumber::decimal(text, 0, kMaxCombCount);
        if (!n.ok())
            flagged.push_back(field);
        into = n.value();
    };
    const auto whole = [&](const QString& text, InspectionField field, std::int64_t max,
                           std::optional<std::int64_t>& into) {
        const FormNumber n = FormNumber::whole(text, 0, max);
        if (!n.ok())
            flagged.push_back(field);
        into = n.wholeValue();
    };
    whole(texts.queenCellsCount, InspectionField::queenCellsCount, kMaxQueenCellsCount,
          draft.queenCellsCount);
    comb(texts.bees, InspectionField::bees, draft.bees);
    comb(texts.brood, InspectionField::brood, draft.brood);
    comb(texts.honey, InspectionField::honey, draft.honey);
    comb(texts.pollen, InspectionField::pollen, draft.pollen);
    whole(texts.supers, InspectionField::supers, kMaxSupersTyped, draft.supersCount);
    whole(texts.supersAdded, InspectionField::supersAdded, kMaxSupersTyped, draft.supersAdded);
    whole(texts.varroaCount, InspectionField::varroaCount, kMaxVarroaCount, draft.varroaCount);
    return flagged;
}

std::optional<QString> InspectionReader::notesOf(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

} // namespace vd
