#include "ImageFade.h"

#include "engine/Time.h"
#include "engine/ui/Image.h"

namespace game::play {

void ImageFade::OnEnable() { StartRoutine(Fade()); }

engine::Routine ImageFade::Fade() {
    if (!img) co_return;
    float alpha = 1.0f;
    img->color = {0, 0, 0, alpha};
    while (alpha >= 0.0f) {
        co_await engine::NextFrame{};
        alpha -= engine::Time::DeltaTime() / 400.0f;
        img->color.a = alpha;
    }
}

}  // namespace game::play
