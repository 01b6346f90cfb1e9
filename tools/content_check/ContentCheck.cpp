// content_check DIR: checks the five content files of the game before they ship.
//
// The game looks every shown text up by its English source text (the first Language row whose
// English column equals it), so a text without a row, or a row hidden behind an earlier one
// with the same English text, shows as an empty text on screen. Nothing in the game reports
// that; this tool finds it at build time. Exit status: 0 no problem, 1 problems (one line each
// on stderr), 2 bad usage. A summary line goes to stdout in every case where a folder was read.

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using nlohmann::json;

/// Columns of a Language row after "ID", in file order.
constexpr std::array<std::string_view, 8> LANGUAGE_COLUMNS = {
    "English", "Chinese", "Vietnamese", "Arabic", "Korean", "Japanese", "French", "German"};

/// Texts the turn and duo screens look up by English text; they are in no content file.
constexpr std::array<std::string_view, 4> FIXED_PHRASES = {"place on forehead", "go", "Correct", "Incorrect"};

/// The duo mode draws two wrong options besides the asked word, so a deck needs four words.
constexpr std::size_t MIN_DECK_WORDS = 4;

/// Collects the problems, each as "File.json[index] (context): message".
class Report {
public:
    void Add(std::string_view file, std::optional<std::size_t> index, std::string_view context,
             std::string_view message)
    {
        std::string line{file};
        if (index) {
            line += "[" + std::to_string(*index) + "]";
        }
        if (!context.empty()) {
            line += " (" + std::string{context} + ")";
        }
        line += ": ";
        line += message;
        lines.push_back(std::move(line));
    }

    const std::vector<std::string>& Lines() const { return lines; }

private:
    std::vector<std::string> lines;
};

std::string Quote(std::string_view text)
{
    return json(std::string{text}).dump();
}

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

/// Reads DIR/fileName as one bare JSON array; reports and returns nothing when that fails.
std::optional<json> ReadArray(const std::filesystem::path& dir, std::string_view fileName, Report& report)
{
    std::ifstream stream(dir / fileName, std::ios::binary);
    if (!stream) {
        report.Add(fileName, std::nullopt, "", "cannot be opened");
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        report.Add(fileName, std::nullopt, "", std::string{"malformed JSON: "} + error.what());
        return std::nullopt;
    }
    if (!document.is_array()) {
        report.Add(fileName, std::nullopt, "", "the file must be one bare JSON array of objects");
        return std::nullopt;
    }
    return document;
}

/// Shape checks of one element; each failed check is reported and leaves the element unusable.
class ElementReader {
public:
    ElementReader(const json& element, std::string_view file, std::size_t index, Report& report)
        : element(element), file(file), index(index), report(report)
    {
        if (!element.is_object()) {
            Fail("element is not a JSON object");
        }
    }

    std::string String(std::string_view key)
    {
        const json* value = Find(key);
        if (value == nullptr) {
            return {};
        }
        if (!value->is_string()) {
            Fail("\"" + std::string{key} + "\" is not a string");
            return {};
        }
        return value->get<std::string>();
    }

    std::vector<std::string> StringArray(std::string_view key)
    {
        const json* value = Find(key);
        if (value == nullptr) {
            return {};
        }
        if (!value->is_array()) {
            Fail("\"" + std::string{key} + "\" is not an array of strings");
            return {};
        }
        std::vector<std::string> strings;
        for (std::size_t i = 0; i < value->size(); ++i) {
            if (!(*value)[i].is_string()) {
                Fail("\"" + std::string{key} + "\"[" + std::to_string(i) + "] is not a string");
                continue;
            }
            strings.push_back((*value)[i].get<std::string>());
        }
        return strings;
    }

    /// The ids are read into 32-bit ints by the game.
    void Id()
    {
        const json* value = Find("id");
        if (value == nullptr) {
            return;
        }
        const bool fits = value->is_number_integer() &&
                          (value->is_number_unsigned()
                               ? value->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                               : value->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                     value->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
        if (!fits) {
            Fail("\"id\" is not a 32-bit integer");
        }
    }

    bool Ok() const { return ok; }

private:
    const json* Find(std::string_view key)
    {
        if (!element.is_object()) {
            return nullptr;
        }
        const auto found = element.find(std::string{key});
        if (found == element.end()) {
            Fail("missing \"" + std::string{key} + "\"");
            return nullptr;
        }
        return &*found;
    }

    void Fail(const std::string& message)
    {
        ok = false;
        report.Add(file, index, "", message);
    }

    const json& element;
    std::string_view file;
    std::size_t index;
    Report& report;
    bool ok = true;
};

struct Deck {
    std::size_t index;
    std::string topic;
    std::vector<std::string> words;
    std::string description;
};

/// English text -> index of the first Language row carrying it, the row every lookup lands on.
using EnglishIndex = std::map<std::string, std::size_t, std::less<>>;

EnglishIndex CheckLanguage(const json& rows, Report& report)
{
    EnglishIndex firstByEnglish;
    std::map<std::string, std::size_t> firstById;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json& row = rows[i];
        if (!row.is_object()) {
            report.Add("Language.json", i, "", "element is not a JSON object");
            continue;
        }
        std::string id;
        const auto idValue = row.find("ID");
        if (idValue == row.end() || !idValue->is_string()) {
            report.Add("Language.json", i, "", "missing or non-string \"ID\"");
        } else if (id = idValue->get<std::string>(); IsBlank(id)) {
            report.Add("Language.json", i, "", "empty \"ID\"");
        } else if (const auto [earlier, added] = firstById.emplace(id, i); !added) {
            report.Add("Language.json", i, "ID " + Quote(id),
                       "ID already used by row " + std::to_string(earlier->second));
        }
        const std::string context = id.empty() ? std::string{} : "ID " + Quote(id);
        for (const std::string_view column : LANGUAGE_COLUMNS) {
            const auto value = row.find(std::string{column});
            if (value == row.end()) {
                report.Add("Language.json", i, context, "missing column \"" + std::string{column} + "\"");
            } else if (!value->is_string()) {
                report.Add("Language.json", i, context, "column \"" + std::string{column} + "\" is not a string");
            } else if (IsBlank(value->get_ref<const std::string&>())) {
                report.Add("Language.json", i, context, "empty column \"" + std::string{column} + "\"");
            }
        }
        const auto english = row.find("English");
        if (english == row.end() || !english->is_string() || IsBlank(english->get_ref<const std::string&>())) {
            continue;
        }
        const std::string& text = english->get_ref<const std::string&>();
        if (const auto [earlier, added] = firstByEnglish.emplace(text, i); !added) {
            report.Add("Language.json", i, context,
                       "English text " + Quote(text) + " already in row " + std::to_string(earlier->second) +
                           ", which every lookup finds first");
        }
    }
    return firstByEnglish;
}

std::vector<Deck> ReadDecks(const json& elements, Report& report)
{
    std::vector<Deck> decks;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        ElementReader reader(elements[i], "Word.json", i, report);
        Deck deck{i, reader.String("topic"), reader.StringArray("word"), reader.String("description")};
        if (reader.Ok()) {
            decks.push_back(std::move(deck));
        }
    }
    return decks;
}

/// Reports a source text that no Language row carries, which the game would show as empty.
void NeedRow(const EnglishIndex* language, std::string_view text, std::string_view what, std::string_view file,
             std::optional<std::size_t> index, std::string_view context, Report& report)
{
    if (language != nullptr && language->find(text) == language->end()) {
        report.Add(file, index, context, std::string{what} + " " + Quote(text) + " has no Language row");
    }
}

int Run(const std::filesystem::path& dir)
{
    Report report;
    const std::optional<json> words = ReadArray(dir, "Word.json", report);
    const std::optional<json> facts = ReadArray(dir, "Fact.json", report);
    const std::optional<json> forfeits = ReadArray(dir, "Punishment.json", report);
    const std::optional<json> languageRows = ReadArray(dir, "Language.json", report);
    const std::optional<json> hints = ReadArray(dir, "Hint.json", report);

    // Without a readable Language file every lookup would fail; one line for the file says it all.
    std::optional<EnglishIndex> englishIndex;
    if (languageRows) {
        englishIndex = CheckLanguage(*languageRows, report);
    }
    const EnglishIndex* language = englishIndex ? &*englishIndex : nullptr;

    std::set<std::string, std::less<>> hintedWords;
    if (hints) {
        for (std::size_t i = 0; i < hints->size(); ++i) {
            ElementReader reader((*hints)[i], "Hint.json", i, report);
            reader.Id();
            const std::string word = reader.String("word");
            const std::string hint = reader.String("hint");
            if (!reader.Ok()) {
                continue;
            }
            hintedWords.insert(word);
            NeedRow(language, hint, "hint", "Hint.json", i, "word " + Quote(word), report);
        }
    }

    std::size_t wordCount = 0;
    if (words) {
        if (words->empty()) {
            report.Add("Word.json", std::nullopt, "", "holds no deck; the home screen needs its built-in decks");
        }
        std::map<std::string, std::size_t, std::less<>> firstByTopic;
        for (const Deck& deck : ReadDecks(*words, report)) {
            const std::string context = "topic " + Quote(deck.topic);
            wordCount += deck.words.size();
            if (const auto [earlier, added] = firstByTopic.emplace(deck.topic, deck.index); !added) {
                report.Add("Word.json", deck.index, context,
                           "topic already used by deck " + std::to_string(earlier->second) +
                               "; decks are found by topic, so this one could never be played");
            }
            if (deck.words.size() < MIN_DECK_WORDS) {
                report.Add("Word.json", deck.index, context,
                           std::to_string(deck.words.size()) + " words; a built-in deck needs at least " +
                               std::to_string(MIN_DECK_WORDS));
            }
            NeedRow(language, deck.topic, "topic", "Word.json", deck.index, "", report);
            NeedRow(language, deck.description, "description", "Word.json", deck.index, context, report);
            for (const std::string& word : deck.words) {
                NeedRow(language, word, "word", "Word.json", deck.index, context, report);
                if (hints && !hintedWords.contains(word)) {
                    report.Add("Word.json", deck.index, context, "word " + Quote(word) + " has no Hint entry");
                }
            }
        }
    }

    if (facts) {
        if (facts->empty()) {
            report.Add("Fact.json", std::nullopt, "", "holds no fact; the turn results show one");
        }
        for (std::size_t i = 0; i < facts->size(); ++i) {
            ElementReader reader((*facts)[i], "Fact.json", i, report);
            reader.Id();
            reader.String("topic");
            const std::string fact = reader.String("fact");
            if (reader.Ok()) {
                NeedRow(language, fact, "fact", "Fact.json", i, "", report);
            }
        }
    }

    if (forfeits) {
        if (forfeits->empty()) {
            report.Add("Punishment.json", std::nullopt, "", "holds no forfeit; the turn results offer one");
        }
        for (std::size_t i = 0; i < forfeits->size(); ++i) {
            ElementReader reader((*forfeits)[i], "Punishment.json", i, report);
            reader.Id();
            const std::string forfeit = reader.String("punishment");
            if (reader.Ok()) {
                NeedRow(language, forfeit, "forfeit", "Punishment.json", i, "", report);
            }
        }
    }

    for (const std::string_view phrase : FIXED_PHRASES) {
        NeedRow(language, phrase, "fixed phrase", "Language.json", std::nullopt, "", report);
    }

    for (const std::string& line : report.Lines()) {
        std::cerr << line << '\n';
    }
    const auto Count = [](const std::optional<json>& file) { return file ? file->size() : std::size_t{0}; };
    std::cout << "content: " << Count(words) << " decks, " << wordCount << " words, " << Count(hints) << " hints, "
              << Count(facts) << " facts, " << Count(forfeits) << " forfeits, " << Count(languageRows)
              << " language rows, " << report.Lines().size() << " problems\n";
    return report.Lines().empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: content_check DIR\n"
                     "  checks DIR/Word.json, Fact.json, Punishment.json, Language.json and Hint.json\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        std::cerr << "content_check: " << dir.string() << " is not a folder\n";
        return 2;
    }
    return Run(dir);
}
