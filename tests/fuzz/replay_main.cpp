// Replays a saved fuzz corpus without libFuzzer: every file of the folder
// given as the first argument goes through LLVMFuzzerTestOneInput once. A
// broken invariant aborts the run.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }

    int passed = 0;
    int failed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1], error)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", entry.path().c_str());
            ++failed;
            continue;
        }
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                              std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++passed;
    }
    if (error) {
        std::fprintf(stderr, "cannot list %s: %s\n", argv[1], error.message().c_str());
        return 2;
    }

    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}
