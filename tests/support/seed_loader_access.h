#pragma once

#include "data/services/catalogue/seed_loader.h"

namespace vd {

// The loader's single steps, for tests and fixtures that seed, delete or key rows one at a time.
struct SeedLoaderTestAccess {
    static int seedCrops(SeedLoader&& loader) { return loader._seedCrops(); }
    static int seedBreeds(SeedLoader&& loader) { return loader._seedBreeds(); }
    static int seedLivestockBreeds(SeedLoader&& loader) { return loader._seedLivestockBreeds(); }
    static QString slug(const QString& text) { return SeedLoader::_slug(text); }
    static void deleteCropRow(SeedLoader& loader, const QString& id) { loader._deleteCropRow(id); }
    static void deleteVarietyRow(SeedLoader& loader, const QString& id) { loader._deleteVarietyRow(id); }
    static void deleteCareTemplateRow(SeedLoader& loader, const QString& id) {
        loader._deleteCareTemplateRow(id);
    }
    static QString likeContaining(const QString& text) { return SeedLoader::_likeContaining(text); }
    static int notificationIdFor(const QString& reminderId) {
        return SeedLoader::_notificationIdFor(reminderId);
    }
    static void cancelNotifications(const QStringList& reminderIds, NotificationsPlugin* service) {
        SeedLoader::_cancelNotifications(reminderIds, service);
    }
    static const QStringList& frostTenderCropNames() { return SeedLoader::_frostTenderCropNames(); }
};

} // namespace vd
