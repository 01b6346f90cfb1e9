/*
 * Keeps a chosen index, mirrors it on the caption and builds the popup list that changes it. Show
 * runs EnsureList, ConfigureItems and PlaceList in that order, since each works on what the one
 * before set up. A tap on an item goes through ItemChosen to SetValue, which notifies; a tap on
 * the blocker just hides the list. The popup hangs under the scene root, not under the dropdown,
 * so it is held by weak references and hidden or destroyed explicitly. Hiding keeps its nodes for
 * the next Show.
 */
#include "Dropdown.h"

#include <algorithm>
#include <cmath>

#include "Button.h"
#include "Image.h"
#include "RectMask.h"
#include "ScrollRect.h"
#include "Text.h"
#include "engine/Screen.h"

namespace engine::ui {
namespace {

constexpr const char* LIST_NAME = "Dropdown List";
constexpr const char* BLOCKER_NAME = "Blocker";
constexpr const char* ITEM_IMAGE_NAME = "Item Image";
constexpr const char* ITEM_LABEL_NAME = "Item Label";
/// Name of an item node left over from a longer option list (kept, hidden, for reuse).
constexpr const char* UNUSED_ITEM_NAME = "Item (unused)";
constexpr float DEFAULT_ITEM_FONT_SIZE = 36.0f;
/// Inner margin of an item, as a fraction of its height.
constexpr float ITEM_PADDING_FRACTION = 0.2f;
constexpr float ITEM_IMAGE_FRACTION = 0.7f;

float SafeDivide(float value, float by) { return by != 0.0f ? value / by : value; }

}  // namespace

int Dropdown::Clamp(int index) const {
    // Without options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::Awake() { RefreshShownValue(); }

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = Clamp(index);
    RefreshShownValue();
    // The open list keeps the item height that Show computed.
    if (IsExpanded()) ConfigureItems(shownItemHeight_);  // moves the highlight
}

void Dropdown::SetValue(int index) {
    const int clamped = Clamp(index);
    // Compared after clamping: with three options and index 2 chosen, SetValue(9) clamps to 2 and
    // fires nothing.
    if (clamped == value_) return;
    SetValueWithoutNotify(clamped);
    onValueChanged.Invoke(value_);
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& added) {
    options.insert(options.end(), added.begin(), added.end());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // options is public and can shrink without value_ following, so the index is checked here; out
    // of range leaves the caption blank.
    const bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
    if (captionText) captionText->text = has ? options[static_cast<size_t>(value_)].text : std::string();
    if (captionImage) {
        const bool hasImage = has && !options[static_cast<size_t>(value_)].image.empty();
        if (hasImage) captionImage->SetSprite(options[static_cast<size_t>(value_)].image);
        // Disabled rather than given an empty sprite, which Image would draw as a plain rectangle.
        captionImage->SetEnabled(hasImage);
    }
}

bool Dropdown::IsExpanded() const {
    const Node* list = list_.Get();
    return list && list->ActiveSelf();
}

void Dropdown::OnPointerClick(const PointerEventData& /*data*/) {
    if (!IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::EnsureList() {
    Node& root = GetNode().Root();
    // A list left in another tree (the dropdown was kept across a scene load) is rebuilt here.
    if (Node* old = list_.Get(); old && (old->IsDestroyPending() || &old->Root() != &root)) {
        Node::Destroy(old);
        Node::Destroy(blocker_.Get());
        list_.Reset();
        blocker_.Reset();
        content_.Reset();
    }
    if (list_.Get()) return;

    // The listeners sit on nodes outside the dropdown's subtree, so they hold it weakly and do
    // nothing once it is gone.
    Weak<Dropdown> self(this);
    Node& blocker = root.CreateChild(BLOCKER_NAME);
    blocker.SetActive(false);
    auto& shade = blocker.AddComponent<Image>();
    // Image skips drawing at zero alpha, but raycastTarget stays true, so the invisible blocker
    // still takes the taps outside the list.
    shade.color = platform::Color::Clear();
    auto& closer = blocker.AddComponent<Button>();
    closer.useColorTint = false;
    closer.onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });

    Node& list = root.CreateChild(LIST_NAME);
    list.SetActive(false);
    list.AddComponent<Image>().color = listColor;
    list.AddComponent<RectMask>();
    Node& content = list.CreateChild("Content");
    // Spans the list's width and hangs from its top edge, so a taller content grows downwards.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetAnchoredPosition({0, 0});
    auto& scroll = list.AddComponent<ScrollRect>();
    scroll.content = &content;

    blocker_ = Weak<Node>(&blocker);
    list_ = Weak<Node>(&list);
    content_ = Weak<Node>(&content);
}

void Dropdown::ConfigureItems(float itemHeightUnits) {
    Node* content = content_.Get();
    if (!content) return;
    const float fontSize = itemFontSize > 0 ? itemFontSize : captionText ? captionText->fontSize : DEFAULT_ITEM_FONT_SIZE;
    const float padding = itemHeightUnits * ITEM_PADDING_FRACTION;
    const float imageSize = itemHeightUnits * ITEM_IMAGE_FRACTION;
    Weak<Dropdown> self(this);
    // Only missing items are created. Child i stands for option i for good, which keeps the index
    // captured by its listener right: going from 5 options to 3 hides children 3 and 4, and going
    // to 4 shows child 3 again.
    for (int i = content->ChildCount(); i < static_cast<int>(options.size()); ++i) {
        Node& item = content->CreateChild(UNUSED_ITEM_NAME);
        item.AddComponent<Image>();
        auto& button = item.AddComponent<Button>();
        button.onClick.AddListener([self, i] {
            if (Dropdown* d = self.Get()) d->ItemChosen(i);
        });
        Node& picture = item.CreateChild(ITEM_IMAGE_NAME);
        auto& pictureImage = picture.AddComponent<Image>();
        pictureImage.preserveAspect = true;
        // The picture must not take the press meant for the item's button.
        pictureImage.raycastTarget = false;
        Node& label = item.CreateChild(ITEM_LABEL_NAME);
        auto& text = label.AddComponent<Text>();
        text.alignH = platform::TextAlignH::Left;
        text.wrap = false;
        text.bestFit = true;
    }
    for (int i = 0; i < content->ChildCount(); ++i) {
        Node& item = *content->Child(i);
        if (i >= static_cast<int>(options.size())) {
            item.SetName(UNUSED_ITEM_NAME);
            item.SetActive(false);
            continue;
        }
        const OptionData& option = options[static_cast<size_t>(i)];
        item.SetName("Item " + std::to_string(i) + ": " + option.text);
        item.SetActive(true);
        item.SetAnchors({0, 1}, {1, 1});
        item.SetPivot({0.5f, 1});
        item.SetSizeDelta({0, itemHeightUnits});
        // Offsets run down from the top edge: at height 80, item 2 sits at -160.
        item.SetAnchoredPosition({0, -static_cast<float>(i) * itemHeightUnits});
        if (auto* background = item.GetComponent<Image>()) background->color = i == value_ ? selectedItemColor : itemColor;

        const bool hasImage = !option.image.empty();
        Node* picture = item.FindChild(ITEM_IMAGE_NAME);
        if (picture) {
            picture->SetActive(hasImage);
            picture->SetAnchors({0, 0.5f}, {0, 0.5f});
            picture->SetPivot({0, 0.5f});
            picture->SetSizeDelta({imageSize, imageSize});
            picture->SetAnchoredPosition({padding, 0});
            if (auto* image = picture->GetComponent<Image>()) image->SetSprite(option.image);
        }
        if (Node* label = item.FindChild(ITEM_LABEL_NAME)) {
            // At item height 100 the padding is 20 and the picture 70, so the text starts at 110
            // beside a picture and at 20 without one.
            label->Stretch(padding + (hasImage ? imageSize + padding : 0.0f), 0, padding, 0);
            if (auto* text = label->GetComponent<Text>()) {
                text->SetText(option.text);
                text->color = itemTextColor;
                text->maxFontSize = fontSize;
                // Best fit may shrink a long text to half the size before it runs out of room.
                text->minFontSize = fontSize * 0.5f;
                text->fontSize = fontSize;
            }
        }
    }
    content->SetSizeDelta({0, static_cast<float>(options.size()) * itemHeightUnits});
}

void Dropdown::PlaceList(float itemHeightUnits) {
    Node* list = list_.Get();
    Node* blocker = blocker_.Get();
    if (!list || !blocker || !list->Parent()) return;
    // World rectangles are in screen pixels while size deltas are in the root's units; dividing by
    // this scale converts from the first to the second.
    const Vec2 rootScale = list->Parent()->WorldScale();
    const float screenW = static_cast<float>(Screen::Width());
    const float screenH = static_cast<float>(Screen::Height());

    blocker->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    blocker->SetPivot({0.5f, 0.5f});
    blocker->SetLocalScale({1, 1});
    blocker->SetSizeDelta({SafeDivide(screenW, rootScale.x), SafeDivide(screenH, rootScale.y)});
    blocker->SetWorldPosition({screenW * 0.5f, screenH * 0.5f});

    const platform::RectF own = GetNode().WorldRect();
    const float contentWorld = static_cast<float>(options.size()) * itemHeightUnits * rootScale.y;
    // World y grows upwards, so the dropdown's lower edge is itself the room below it.
    const float roomBelow = std::max(0.0f, own.y);
    const float roomAbove = std::max(0.0f, screenH - (own.y + own.h));
    // Below wins when everything fits there or when it has at least as much room as above. On a
    // screen 1000 high, a dropdown from 300 to 400 has 300 below and 600 above: content of 200
    // opens below, content of 500 above.
    const bool below = contentWorld <= roomBelow || roomBelow >= roomAbove;
    // Content taller than the chosen side is cut to the room there and scrolls.
    const float listWorld = std::min(contentWorld, below ? roomBelow : roomAbove);
    list->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is the edge that touches the dropdown, so the list extends away from it.
    list->SetPivot(below ? Vec2{0, 1} : Vec2{0, 0});
    list->SetLocalScale({1, 1});
    list->SetSizeDelta({SafeDivide(own.w, rootScale.x), SafeDivide(listWorld, rootScale.y)});
    list->SetWorldPosition(below ? Vec2{own.x, own.y} : Vec2{own.x, own.y + own.h});

    if (auto* scroll = list->GetComponent<ScrollRect>()) {
        // Bring the chosen item into view when the list is shorter than its content.
        const float contentUnits = static_cast<float>(options.size()) * itemHeightUnits;
        const float listUnits = SafeDivide(listWorld, rootScale.y);
        const float excess = contentUnits - listUnits;
        // Also keeps the division below from dividing by zero.
        if (excess > 0) {
            // Position 1 is the top and 0 the bottom. Ten items of 100 in a list of 400 leave an
            // excess of 600: item 3 gives offset 300 and position 0.5, while item 8 is capped at
            // 600 and gives 0.
            const float offset = std::min(static_cast<float>(value_) * itemHeightUnits, excess);
            scroll->SetNormalizedPosition({0, 1.0f - offset / excess});
        } else {
            scroll->SetNormalizedPosition({0, 1});
        }
    }
}

void Dropdown::Show() {
    if (!IsActiveAndEnabled()) return;
    EnsureList();
    Node* list = list_.Get();
    Node* blocker = blocker_.Get();
    if (!list || !blocker) return;
    const Vec2 rootScale = list->Parent() ? list->Parent()->WorldScale() : Vec2{1, 1};
    // The dropdown's own height is in pixels and is converted to root units; itemHeight is used as
    // it is.
    const float itemUnits = itemHeight > 0 ? itemHeight : SafeDivide(GetNode().WorldRect().h, rootScale.y);
    shownItemHeight_ = itemUnits;
    ConfigureItems(itemUnits);
    // Last siblings of the root draw above everything in the scene, the list above its blocker.
    blocker->SetAsLastSibling();
    list->SetAsLastSibling();
    blocker->SetActive(true);
    list->SetActive(true);
    PlaceList(itemUnits);
}

void Dropdown::Hide() {
    if (Node* list = list_.Get()) list->SetActive(false);
    if (Node* blocker = blocker_.Get()) blocker->SetActive(false);
}

void Dropdown::ItemChosen(int index) {
    // Hidden first, so SetValue skips reconfiguring the items and listeners of onValueChanged find
    // the list closed.
    Hide();
    SetValue(index);
}

void Dropdown::OnControlDisable() { Hide(); }

void Dropdown::OnDestroy() {
    // As children of the root, these nodes would otherwise outlive the dropdown.
    Node::Destroy(list_.Get());
    Node::Destroy(blocker_.Get());
}

}  // namespace engine::ui
