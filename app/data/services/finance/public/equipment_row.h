/*
 * Lists the columns of the equipment table once, as a macro that hands each of them to a macro `C`
 * given by the caller, with field name, SQL name, type, nullability, default and constraint. The
 * row declaration below passes the whole list on, so a column is added or changed in one entry.
 * The foreign keys differ on purpose: deleting the profile deletes its machines, while deleting a
 * property only empties `property_id` and the machine stays.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// The homestead's machines, owned by a profile and optionally placed at one property.
#define VD_EQUIPMENT_COLUMNS(C)                                                                              \
    C(id, "id", vd::Text, vd::NotNull, "", "", 138)                                                          \
    C(userProfileId, "user_profile_id", vd::Text, vd::NotNull, "",                                           \
      "REFERENCES user_profile (id) ON DELETE CASCADE", 138)                                                 \
    C(name, "name", vd::Text, vd::NotNull, "", "", 138)                                                      \
    C(category, "category", vd::EnumOf<EquipmentCategory>, vd::NotNull, "", "", 138)                         \
    C(customCategoryLabel, "custom_category_label", vd::Text, vd::Nullable, "", "", 139)                     \
    C(manufacturer, "manufacturer", vd::Text, vd::Nullable, "", "", 138)                                     \
    C(model, "model", vd::Text, vd::Nullable, "", "", 138)                                                   \
    C(serialNumber, "serial_number", vd::Text, vd::Nullable, "", "", 138)                                    \
    C(purchaseDate, "purchase_date", vd::DateTime, vd::Nullable, "", "", 138)                                \
    C(purchasePrice, "purchase_price", vd::Real, vd::Nullable, "", "", 138)                                  \
    C(warrantyExpiresAt, "warranty_expires_at", vd::DateTime, vd::Nullable, "", "", 138)                     \
    C(status, "status", vd::EnumOf<EquipmentStatus>, vd::NotNull, "'active'", "", 138)                       \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "",                                                 \
      "REFERENCES properties (id) ON DELETE SET NULL", 138)                                                  \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 138)                                                   \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 138)                                   \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 138)

// The defaults are SQL text, hence the inner quotes of `'active'`, and apply only when an insert
// leaves the column out: a later change does not refresh `updated_at` by itself. `category` is
// required even beside a custom label. `purchase_price` has no currency column, so its currency
// must come from elsewhere.
VD_DECLARE_ROW(Equipment, EquipmentData, VD_EQUIPMENT_COLUMNS)

} // namespace vd
