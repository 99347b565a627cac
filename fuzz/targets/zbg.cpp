// Graphics sets (.zbg): the header on its own and the whole set with its
// sheet and mask bitmaps.
#include "FuzzStream.h"

#include "dialogs/GraphicsSet.h"
#include "game/format/GraphicsSetFile.h"
#include "framework/render/image/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        FuzzStream stream(data, size);
        ZbGame::ZbgHeader header;
        ZbGame::ReadZbgHeader(*stream, header);
    }
    FuzzStream stream(data, size);
    Orbwright::Image sheet;
    ZbDialogs::LoadGraphicsSet(*stream, sheet);
    return 0;
}
