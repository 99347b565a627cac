// Feeds every saved input of one fuzz target to the same entry point the
// fuzzer drives: the inputs that once crashed (this folder's <target>/) and
// the seed corpus. Passing means nothing crashed or read out of bounds,
// which the sanitizer build checks byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> InputsIn(const std::vector<std::string>& folders)
{
    std::vector<fs::path> inputs;
    for (const std::string& folder : folders) {
        std::error_code error;
        if (!fs::is_directory(folder, error))
            continue;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().filename() != "README.md")
                inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

}  // namespace

TEST(FuzzRegression, EverySavedInputIsReadSafely)
{
    const std::vector<fs::path> inputs =
        InputsIn({ZB_FUZZ_REGRESSION_FOLDER, ZB_FUZZ_CORPUS_FOLDER});
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        std::ifstream file(input, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
        // libFuzzer never passes a null pointer, not even for empty inputs.
        const uint8_t none = 0;
        EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.empty() ? &none : bytes.data(), bytes.size()), 0);
    }
    // An empty input is always among the cases.
    const uint8_t none = 0;
    EXPECT_EQ(LLVMFuzzerTestOneInput(&none, 0), 0);
}
