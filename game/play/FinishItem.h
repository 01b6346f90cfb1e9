#pragma once
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace game::play {

/// One answered word on the results: guessed words in full colour, passed words faded, upper case.
class FinishItem : public engine::Component {
public:
    engine::ui::Text* txtWord = nullptr;
    void SetWord(const std::string& word, int32_t status);
};

}  // namespace game::play
