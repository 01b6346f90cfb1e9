// Reading translation replies: a word's reply, a paragraph's, and the largest reply the client
// lets through (1 MiB), which is what a hostile or broken service can make the game parse.

#include <benchmark/benchmark.h>

#include <string>

#include "game/language/TranslationReply.h"

using game::language::TranslationReply;

namespace {

std::string Reply(int segments, size_t pieceBytes) {
    std::string text = "[[";
    for (int i = 0; i < segments; ++i) {
        if (i) text += ",";
        text += "[\"" + std::string(pieceBytes, 'w') + "\",\"" + std::string(pieceBytes, 's') + "\",null,null,10]";
    }
    return text + "],null,\"en\",null,null,null,null,[]]";
}

void Read(benchmark::State& state, const std::string& body) {
    for (auto _ : state) {
        auto pieces = TranslationReply::Read(body);
        benchmark::DoNotOptimize(pieces);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
}

void BM_ReadWordReply(benchmark::State& state) { Read(state, Reply(1, 8)); }
void BM_ReadParagraphReply(benchmark::State& state) { Read(state, Reply(6, 60)); }
void BM_ReadLargestReply(benchmark::State& state) {
    // Segments of about 230 bytes, as many as stay under the ceiling.
    const std::string body = Reply(static_cast<int>((TranslationReply::MAX_BYTES - 200) / 230), 100);
    if (body.size() > TranslationReply::MAX_BYTES) state.SkipWithError("reply over the ceiling");
    Read(state, body);
}

}  // namespace

BENCHMARK(BM_ReadWordReply);
BENCHMARK(BM_ReadParagraphReply);
BENCHMARK(BM_ReadLargestReply)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
