// Every text the game can show, in every language, has a glyph for each character in the font
// chain: no missing-glyph boxes anywhere in the shipped content.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "SdlTestSupport.h"
#include "platform/sdl/SdlText.h"

TEST(ContentGlyphs, EveryLanguageTableTextRendersWithTheFontChain) {
    const std::string assets = TOBRELIN_TEST_ASSETS;
    std::ifstream in(assets + "/content/Language.json");
    ASSERT_TRUE(in) << "the build packs the content into " << assets;
    std::stringstream text;
    text << in.rdbuf();
    const auto rows = nlohmann::json::parse(text.str());
    ASSERT_GT(rows.size(), 100u);
    platform::sdl::SdlText fonts(assets + "/fonts", nullptr);
    size_t checked = 0;
    std::vector<std::string> missing;
    for (const auto& row : rows) {
        for (const char* column : {"English", "Chinese", "Vietnamese", "Arabic", "Korean", "Japanese", "French", "German"}) {
            const std::string value = row.value(column, "");
            ++checked;
            if (!fonts.CanRender(value)) missing.push_back(row.value("ID", "?") + "/" + column + ": " + value);
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " texts lack glyphs, first: " << missing.front();
    EXPECT_EQ(checked, rows.size() * 8);
}
