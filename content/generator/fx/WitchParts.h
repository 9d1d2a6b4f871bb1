#pragma once
// The young witch's palette and parts, drawn at the size the title screen
// shows her; the game screen's witch uses the same pictures scaled down.
#include "content/generator/art/Style.h"

#include <cairo.h>

namespace content::fx::witch {

constexpr art::Rgb kRobeTop = art::hex(0x8455D6);
constexpr art::Rgb kRobeBottom = art::hex(0x4A2A8C);
constexpr art::Rgb kCapeLining = art::hex(0xB0407A);
constexpr art::Rgb kHair = art::hex(0xD9622B);
constexpr art::Rgb kSkin = art::hex(0xFFE0C8);
constexpr art::Rgb kHat = art::hex(0x4A2A8C);
constexpr art::Rgb kIris = art::hex(0x6A3FB5);
constexpr art::Rgb kBoot = art::hex(0x3B2A30);

/// Robe with collar, belt and boots (200 x 240, neck at 100, 14).
cairo_surface_t* body();
/// Cape seen from the front, lining showing (240 x 230, hung at 120, 8).
cairo_surface_t* cape();
/// Bell sleeve and hand (70 x 130, shoulder at 35, 12).
cairo_surface_t* arm();
/// Wand with its star (30 x 140, held at 15, 118).
cairo_surface_t* wand();
/// Pointed hat (220 x 200, brim centre at 110, 168).
cairo_surface_t* hat();
/// Face, fringe and neck without the eyes (150 x 150, neck at 75, 146).
cairo_surface_t* head();
/// The hair behind the head (190 x 170, centred on the face).
cairo_surface_t* hairBack();
/// Eyes, brows and mouth (120 x 70): 0 open, 1 blinking, 2 laughing.
cairo_surface_t* face(int expression);

}  // namespace content::fx::witch
