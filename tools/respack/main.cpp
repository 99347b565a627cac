// zb-respack OUT.krt --texture NAME LEVEL0.png [LEVEL1.png ...] [--texture ...]
//
// Packs PNG files into a resource file of texture nodes, in the order given.
#include "ResourceFileWriter.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

bool ReadFile(const char* path, std::vector<std::uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

// Exits with 2 for a wrong command line and with 1 when reading, checking, packing or writing
// fails.
int main(int argc, char** argv)
{
    // The count is tested first, so argv[2] exists when it is compared.
    if (argc < 4 || std::strcmp(argv[2], "--texture") != 0) {
        std::fprintf(stderr,
                     "usage: zb-respack OUT.krt --texture NAME LEVEL0.png [...] [--texture ...]\n");
        return 2;
    }
    // The root keeps kind 0 and has no data of its own; it just holds the textures.
    ResPack::Node root;
    for (int i = 2; i < argc;) {
        // A name and at least one more argument must follow the option.
        if (std::strcmp(argv[i], "--texture") != 0 || i + 2 >= argc) {
            std::fprintf(stderr, "zb-respack: expected --texture NAME FILE... at %s\n", argv[i]);
            return 2;
        }
        const std::string name = argv[i + 1];
        std::vector<std::vector<std::uint8_t>> levels;
        // Stops on the next "--texture" and leaves i there for the outer loop. With "--texture A
        // a0.png a1.png --texture B b0.png", i starts at 2, the levels are arguments 4 and 5, and
        // the next round begins at 6.
        for (i += 2; i < argc && std::strcmp(argv[i], "--texture") != 0; ++i) {
            std::vector<std::uint8_t> bytes;
            if (!ReadFile(argv[i], bytes)) {
                std::fprintf(stderr, "zb-respack: cannot read %s\n", argv[i]);
                return 1;
            }
            levels.push_back(std::move(bytes));
        }
        ResPack::Node texture;
        std::string error;
        if (!ResPack::MakeTextureNode(name, levels, texture, error)) {
            std::fprintf(stderr, "zb-respack: %s\n", error.c_str());
            return 1;
        }
        // Moved, so the PNG bytes are not copied again.
        root.children.push_back(std::move(texture));
    }
    std::vector<std::uint8_t> file;
    if (!ResPack::BuildResourceFile(root, file)) {
        std::fprintf(stderr, "zb-respack: compression failed\n");
        return 1;
    }
    // The output is opened, and so truncated, after all inputs have been read and packed; an
    // earlier failure leaves an existing file untouched.
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "zb-respack: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
