#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

class LowPolyModel;

// Signs spelled in boxes, seven-segment style, standing in the x-y plane so they read from
// behind (looking along +z): digits, "+" and "x".
namespace BoxGlyphs {

// Each glyph `height` tall and 0.6 × height wide, the text centred on `centre`.
void Text(LowPolyModel& model, std::string_view text, const engine::Vec3& centre, float height, const engine::Color& color);

}  // namespace BoxGlyphs
