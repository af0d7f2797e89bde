/*
 * Starts one of two animation states, named by fields that can be changed per object, and does
 * nothing without a controller.
 */
#include "game/menu/MainMenuScreenHandler.h"

#include "engine/anim/AnimationController.h"

namespace game {

void MainMenuScreenHandler::ModificationAnimCall() {
    if (firstScreenAnim) firstScreenAnim->Play(modificationScrnClip, -1, 0);
}

void MainMenuScreenHandler::BackFromModificationScnr() {
    if (firstScreenAnim) firstScreenAnim->Play(backFromModificationScreenClip, -1, 0);
}

}  // namespace game
