// Whose program this is, as the framework is told: the folder names of the
// settings, the user folder and the documents folder, and the title of boxes
// that come without one.
#pragma once

#include "framework/core/UserFolders.h"

namespace ZbApp {

inline constexpr const char* kVendorName = "Quillmarsh";
inline constexpr const char* kProductName = "Zentrobox";

inline Orbwright::ProductFolders ProductFolders()
{
    return {kVendorName, kProductName};
}

}  // namespace ZbApp
