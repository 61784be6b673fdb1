#include "resources/resource_data.h"

#include "resources/icon_directory.h"
#include "resources/resource_catalogue.h"

namespace {

std::optional<std::string_view> catalogueBytes(ResourceKind kind, ResourceId id) {
    for (std::size_t k = 0; k < resourceCatalogue.count; ++k) {
        const CatalogueEntry& entry = resourceCatalogue.entries[k];
        if (entry.kind == kind && entry.id == id) {
            return std::string_view(reinterpret_cast<const char*>(entry.bytes), entry.size);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string_view> textResourceBytes(ResourceId id) { return catalogueBytes(ResourceKind::Text, id); }

// The catalogue holds an icon as its .ico file, whose directory says where each image is.
std::optional<std::string_view> iconImageBytes(ResourceId id, int side) {
    const auto file = catalogueBytes(ResourceKind::Icon, id);
    if (!file) return std::nullopt;
    const auto image = findIconImage(*file, IconDirectoryForm::File, side);
    if (!image || image->place > file->size() || image->size > file->size() - image->place) return std::nullopt;
    return file->substr(image->place, image->size);
}

// The catalogue holds a bitmap as the executable would: the DIB without its file header.
std::optional<std::string_view> bitmapResourceBytes(ResourceId id) { return catalogueBytes(ResourceKind::Bitmap, id); }
