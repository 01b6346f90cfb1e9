/*
 * Keeps a clip rectangle pushed on the renderer while the node's children draw.
 */
#include "RectMask.h"

#include "engine/DrawContext.h"

namespace engine::ui {

void RectMask::Draw(DrawContext& context) { context.Renderer().PushClip(GetNode().ScreenRect()); }

void RectMask::DrawAfterChildren(DrawContext& context) { context.Renderer().PopClip(); }

}  // namespace engine::ui
