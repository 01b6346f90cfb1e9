#pragma once
// A pool of interface items whose entry 0 is the template. Taking reuses the first inactive entry
// (moved under the container at local position zero) or adds a copy of the template named
// "<template name>_<new count>"; returning all hides every entry and keeps it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace game::util {

template <class T>
class ComponentPool {
public:
    /// Builds a fresh, detached copy of the template's node and returns the component on it. Nodes
    /// carry no generic copy, so the pool is given the builder that made its template.
    using Factory = std::function<std::unique_ptr<engine::Node>()>;

    ComponentPool() = default;
    ComponentPool(T* templateItem, Factory factory) : factory_(std::move(factory)) { items.push_back(templateItem); }

    /// Entry 0 is the template (inactive in the scene).
    std::vector<T*> items;

    T* Take(engine::Node& container) {
        for (T* item : items) {
            engine::Node& node = item->GetNode();
            if (node.ActiveSelf()) continue;
            if (node.Parent() != &container) node.SetParent(container);
            node.SetLocalPosition({0, 0});
            return item;
        }
        if (!factory_ || items.empty()) return nullptr;
        std::unique_ptr<engine::Node> copy = factory_();
        copy->SetName(items[0]->GetNode().Name() + "_" + std::to_string(items.size() + 1));
        copy->SetActive(false);
        engine::Node& node = container.AddChild(std::move(copy));
        T* item = node.GetComponent<T>();
        if (!item) return nullptr;
        items.push_back(item);
        return item;
    }

    void ReturnAll() {
        for (T* item : items) item->GetNode().SetActive(false);
    }

private:
    Factory factory_;
};

}  // namespace game::util
