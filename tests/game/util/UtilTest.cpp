/*
 * Checks three helpers: a pool that hands out component nodes, an in-place list shuffle and a
 * letter case converter. The pool test runs in a started engine with a loaded scene, because it
 * moves nodes between parents. The other two call static functions on plain values and need no
 * fixture. The shuffle follows the engine's shared random generator, so its test seeds that
 * generator again before the second run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Random.h"
#include "game/util/ComponentPool.h"
#include "game/util/ListShuffle.h"
#include "game/util/TextCase.h"
#include "support/GameFixture.h"

namespace {

class Item : public engine::Component {};

class Pool : public testsupport::GameFixture {};

}  // namespace

TEST_F(Pool, ReusesInactiveEntriesAndNamesCopiesAfterTheTemplate) {
    StartEngine();
    engine::Node *container = nullptr, *other = nullptr;
    Item* templateItem = nullptr;
    LoadScene("S", [&](engine::Node& root) {
        other = &root.CreateChild("other");
        container = &root.CreateChild("container");
        auto& t = other->CreateChild("card");
        templateItem = &t.AddComponent<Item>();
        t.SetActive(false);
    });
    // The factory names each node plain "card", so the suffixes checked below come from the pool.
    game::util::ComponentPool<Item> pool(templateItem, [] {
        auto node = engine::Node::Create("card");
        node->AddComponent<Item>();
        return node;
    });
    Item* first = pool.Take(*container);
    EXPECT_EQ(first, templateItem) << "the inactive template is reused first";
    EXPECT_EQ(first->GetNode().Parent(), container) << "moved under the container";
    first->GetNode().SetActive(true);
    Item* second = pool.Take(*container);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetNode().Name(), "card_2");
    second->GetNode().SetActive(true);
    EXPECT_EQ(pool.Take(*container)->GetNode().Name(), "card_3");
    pool.ReturnAll();
    EXPECT_EQ(pool.items.size(), 3u);
    for (Item* item : pool.items) EXPECT_FALSE(item->GetNode().ActiveSelf());
    // All three entries are inactive again, and the earliest one, the template, goes out first.
    EXPECT_EQ(pool.Take(*container), templateItem);
}

TEST(ListShuffle, KeepsEveryElementAndFollowsTheSeed) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    engine::Random::Seed(42);
    game::util::ListShuffle::Shuffle(a);
    engine::Random::Seed(42);
    game::util::ListShuffle::Shuffle(b);
    EXPECT_EQ(a, b);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(TextCase, LatinLettersOfTheEightLanguagesChangeCaseOthersPassThrough) {
    using game::util::TextCase;
    EXPECT_EQ(TextCase::Upper("élève straße"), "ÉLÈVE STRAßE");
    EXPECT_EQ(TextCase::Upper("tiếng việt đẹp ơi ư"), "TIẾNG VIỆT ĐẸP ƠI Ư");
    EXPECT_EQ(TextCase::Lower("ÄÖÜ ÇA"), "äöü ça");
    EXPECT_EQ(TextCase::Upper("猫 قطة ねこ 고양이"), "猫 قطة ねこ 고양이");
    EXPECT_EQ(TextCase::Upper("łódź"), "ŁÓDŹ");
    EXPECT_EQ(TextCase::Upper("nerd 🤓 👨‍👩‍👧"), "NERD 🤓 👨‍👩‍👧");
    // The literals are split because \xFFb would be read as one hex escape. E2 82 starts a
    // three-byte UTF-8 sequence and lacks its last byte.
    EXPECT_EQ(TextCase::Upper("a\xFF" "b\xE2\x82"), "A\xFF" "B\xE2\x82") << "malformed bytes pass through";
}
