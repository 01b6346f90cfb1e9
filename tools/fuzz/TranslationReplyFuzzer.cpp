// libFuzzer entry for the translation reply reader (clang only):
//   cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DTOBRELIN_FUZZ=ON -DTOBRELIN_BUILD_TESTS=OFF
//   cmake --build build/fuzz --target translation_reply_fuzzer
//   build/fuzz/tools/fuzz/translation_reply_fuzzer -max_total_time=600 -max_len=4096
// A crash, a leak or a failed check below stops the run with the input that caused it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/language/TranslationReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto pieces = game::language::TranslationReply::Read(body);
    // Whatever is accepted came out of the body: no piece can be longer than the reply.
    if (pieces) {
        size_t total = 0;
        for (const auto& piece : *pieces) total += piece.size();
        if (pieces->empty() || total > size) std::abort();
    }
    return 0;
}
