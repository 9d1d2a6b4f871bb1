// Writes the witch's part pictures (shared by the game screen's and the
// title screen's witch animations).
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/fx/FxArt.h"
#include "content/generator/fx/WitchParts.h"

CONTENT_GENERATOR("fx_witch_parts") {
    using namespace content::fx;
    savePng(out, "fx_monv_body.png", witch::body());
    savePng(out, "fx_monv_cape.png", witch::cape());
    savePng(out, "fx_monv_arm.png", witch::arm());
    savePng(out, "fx_monv_wand.png", witch::wand());
    savePng(out, "fx_monv_hat.png", witch::hat());
    savePng(out, "fx_monv_head.png", witch::head());
    savePng(out, "fx_monv_hair.png", witch::hairBack());
    savePng(out, "fx_monv_face_open.png", witch::face(0));
    savePng(out, "fx_monv_face_blink.png", witch::face(1));
    savePng(out, "fx_monv_face_laugh.png", witch::face(2));
}
