// The two built-in texture packages (resource files) compiled into the
// program: "Opening" + "OpeningPC", and the sprites "1" to "57". Each comes
// as a read-only memory stream over the embedded bytes.
#pragma once

namespace Orbwright {
class Stream;
}

struct BuiltInPackage {
    Orbwright::Stream* stream = nullptr;  // one reference for the caller; null if missing
};

BuiltInPackage BuiltInOpeningPackage();
BuiltInPackage BuiltInSpritePackage();
