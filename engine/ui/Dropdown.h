#pragma once
#include <string>
#include <vector>

#include "Selectable.h"
#include "engine/Event.h"
#include "engine/PointerEvents.h"
#include "engine/Weak.h"

namespace engine::ui {

class Image;
class Text;

/// A caption showing the chosen option; a click opens a list of all options over the scene (a
/// child "Dropdown List" of the scene root, with a full-screen "Blocker" behind it). Tapping an
/// item chooses it and closes the list; tapping outside closes it.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        /// Resource name of an image shown beside the text; empty for none.
        std::string image;
        bool operator==(const OptionData&) const = default;
    };

    std::vector<OptionData> options;
    /// Shows the chosen option's text (optional).
    Text* captionText = nullptr;
    /// Shows the chosen option's image; disabled while the option has none (optional).
    Image* captionImage = nullptr;
    /// Fires with the new index when the choice changes (not on SetValueWithoutNotify).
    engine::Event<int> onValueChanged;

    // Look of the list.
    /// Height of one item in reference pixels; 0 uses the dropdown's own height.
    float itemHeight = 0.0f;
    /// Font size of the item texts; 0 uses the caption's.
    float itemFontSize = 0.0f;
    platform::Color listColor = platform::Color::White();
    platform::Color itemColor = platform::Color::White();
    platform::Color selectedItemColor = platform::Color::Rgb(0xDCE4F2);
    platform::Color itemTextColor = platform::Color::Rgb(0x202020);

    int Value() const { return value_; }
    /// Chooses an option (clamped to the options) and fires onValueChanged when it changed.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    /// Removes every option and goes back to index 0, without notification.
    void ClearOptions();
    void AddOptions(const std::vector<OptionData>& added);
    /// Shows the chosen option on the caption text and image.
    void RefreshShownValue();

    bool IsExpanded() const;
    /// Opens the list (built on first use, refreshed from the options each time).
    void Show();
    void Hide();
    /// The list node while it exists (for scripts and tests), else null.
    Node* ListNode() const { return list_.Get(); }

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnControlDisable() override;
    void OnDestroy() override;

private:
    int Clamp(int index) const;
    void EnsureList();
    /// Makes one item per option (reusing earlier items) and marks the chosen one.
    void ConfigureItems(float itemHeightUnits);
    /// Places the list under (or, without room, above) the dropdown and the blocker over the screen.
    void PlaceList(float itemHeightUnits);
    void ItemChosen(int index);

    int value_ = 0;
    /// Item height of the open list, in the root's units.
    float shownItemHeight_ = 0.0f;
    Weak<Node> list_;
    Weak<Node> blocker_;
    Weak<Node> content_;
};

}  // namespace engine::ui
