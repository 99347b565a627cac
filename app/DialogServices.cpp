#include "app/DialogServices.h"

#include "game/draw/BoardPainter.h"

#if ZB_HAVE_DIALOGS
#include "app/shell/ZbDialogsTable.h"
#include "dialogs/DialogBoxes.h"
#include "framework/render/Texture.h"
#endif
#if ZB_HAVE_DIALOGS && ZB_HAVE_EMBEDDED_RESOURCES
#include "resources/EmbeddedResources.h"
#endif

#include <string>
#include <utility>

namespace {
constexpr int kSheetSlot = 3;
}

ShellDialogTable GameDialogTable()
{
#if ZB_HAVE_DIALOGS
    return ZbDialogsTable();
#else
    return {};
#endif
}

void ConnectDialogServices(BoardPainter& painter, int dpiX, int dpiY)
{
#if ZB_HAVE_DIALOGS
#if ZB_HAVE_EMBEDDED_RESOURCES
    const auto about = Orbwright::FindEmbeddedResource("ABOUT");
    ZbDialogs::SetBuiltInAboutText(
        std::string(reinterpret_cast<const char*>(about.data()), about.size()));
#endif
    ZbDialogs::SetDialogDpi(dpiX, dpiY);
    ZbDialogs::SetGraphicsFolder(".");
    ZbDialogs::SetSheetInstaller([&painter](Orbwright::Image&& sheet) {
        Orbwright::Texture* texture = Orbwright::Texture::Create(1);
        if (!texture)
            return;
        *texture->GetImage(0) = std::move(sheet);
        painter.SetSlot(kSheetSlot, texture);
    });
#else
    (void)painter, (void)dpiX, (void)dpiY;
#endif
}

void DisconnectDialogServices()
{
#if ZB_HAVE_DIALOGS
    ZbDialogs::SetSheetInstaller(nullptr);
#endif
}
