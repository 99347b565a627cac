/*
 * Searches the linked tables one after another, up to the null pointer that closes their list.
 */
#include "resources/EmbeddedResources.h"

#include "resources/EmbeddedTable.h"

namespace Orbwright {

std::span<const std::uint8_t> FindEmbeddedResource(std::string_view name)
{
    for (const EmbeddedTable* const* table = kEmbeddedTables; *table; ++table) {
        for (std::size_t i = 0; i < (*table)->count; ++i) {
            const EmbeddedEntry& e = (*table)->entries[i];
            // Compares contents, including case; if two entries share a name, the earlier one
            // wins.
            if (name == e.name)
                return {e.data, e.size};
        }
    }
    return {};
}

std::vector<std::string_view> EmbeddedResourceNames()
{
    std::vector<std::string_view> names;
    // The views point into the tables' own strings, so no name is copied.
    for (const EmbeddedTable* const* table = kEmbeddedTables; *table; ++table)
        for (std::size_t i = 0; i < (*table)->count; ++i)
            names.emplace_back((*table)->entries[i].name);
    return names;
}

}  // namespace Orbwright
