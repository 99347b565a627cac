// The two built-in texture packages (resource files) compiled into the
// program: "Opening" + "OpeningPC", and the sprites "1" to "57". Each comes
// as a read-only memory stream over the embedded bytes.
#pragma once

#include "framework/core/Ref.h"
#include "framework/io/Stream.h"

namespace ZbApp {

// Empty when the program carries no such package.
Orbwright::Ref<Orbwright::Stream> BuiltInOpeningPackage();
Orbwright::Ref<Orbwright::Stream> BuiltInSpritePackage();

}  // namespace ZbApp
