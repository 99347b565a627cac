/*
 * Gives the shell its table of dialog boxes, and gives the boxes a way to put a sheet image into
 * the painter's slot 3. The callback holds a reference to the painter, so it must be disconnected
 * before the painter is destroyed.
 */
#include "app/DialogServices.h"

#include "app/shell/ZbDialogsTable.h"
#include "dialogs/DialogBoxes.h"
#include "framework/render/Texture.h"
#include "game/draw/BoardPainter.h"

#include <string>
#include <utility>

using namespace ZbGame;

namespace ZbApp {

namespace {
constexpr int kSheetSlot = 3;
}

ShellDialogTable GameDialogTable()
{
    return ZbDialogsTable();
}

void ConnectDialogServices(BoardPainter& painter)
{
    ZbDialogs::SetSheetInstaller([&painter](Orbwright::Image&& sheet) {
        // Without a texture the slot keeps its old sheet.
        Orbwright::Texture* texture = Orbwright::Texture::Create(1);
        if (!texture)
            return;
        *texture->GetImage(0) = std::move(sheet);
        painter.SetSlot(kSheetSlot, texture);
    });
}

void DisconnectDialogServices()
{
    ZbDialogs::SetSheetInstaller(nullptr);
}

}  // namespace ZbApp
