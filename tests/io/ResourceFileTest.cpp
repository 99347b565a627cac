// Resource files: the layout, round trips through the writer, and hostile
// headers and trees.
#include "framework/io/MemoryStream.h"
#include "framework/io/ResourceFile.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <string>
#include <vector>

using namespace Orbwright;

namespace {

// Fixed memory for a writer to fill. It must outlive the stream from Writer, because Take copies
// the result out of this memory and not out of the stream.
class Buffer {
public:
    explicit Buffer(size_t capacity = 1 << 20) : bytes_(capacity) {}
    Stream* Writer()
    {
        return new MemoryStream(bytes_.data(), bytes_.size(), MemoryStream::AccessWrite);
    }
    // The stream spans the whole capacity, so its position, not its size, tells how much was
    // written. It is asked before the release, which gives up the writer's only reference here.
    std::vector<uint8_t> Take(Stream* writer)
    {
        std::vector<uint8_t> out(bytes_.begin(),
                                 bytes_.begin() + static_cast<ptrdiff_t>(writer->Tell()));
        writer->Release();
        return out;
    }

private:
    std::vector<uint8_t> bytes_;
};

std::vector<uint8_t> Write(const ResourceNode& root, uint32_t version, bool compress,
                           int32_t extra = -1)
{
    Buffer buffer;
    Stream* writer = buffer.Writer();
    EXPECT_TRUE(WriteResourceFile(writer, root, version, compress, extra));
    return buffer.Take(writer);
}

// The Ref adopts the new stream, so it is released on success and on failure alike.
bool Read(const std::vector<uint8_t>& bytes, ResourceNode* root)
{
    const Ref<MemoryStream> stream(new MemoryStream(bytes.data(), bytes.size()));
    return ReadResourceFile(stream.get(), root);
}

// Lowest byte first, whatever the machine's own order: 300 becomes 2C 01 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Three textures with 16 bytes each, and under each a nameless level of 100, 200 or 300 bytes, so
// the tests cover nesting, empty names and differing sizes. The uniform bytes compress well.
ResourceNode SampleTree()
{
    ResourceNode root;
    root.version = 8;
    for (int i = 1; i <= 3; ++i) {
        ResourceNode* texture = root.AddChild(std::to_string(i), kResourceKindTexture);
        texture->data = std::vector<uint8_t>(16, static_cast<uint8_t>(i));
        texture->AddChild("", kResourceKindLevel)->data = std::vector<uint8_t>(100 * i, 0x5A);
    }
    root.AddChild(std::string(300, 'n'), 9);  // a long name, no data, no children
    return root;
}

// Compares what the file stores for each node. Version, compression and the extra value are left
// out, since the round trip changes them on purpose.
void ExpectSameTree(const ResourceNode& a, const ResourceNode& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.data, b.data);
    ASSERT_EQ(a.children.size(), b.children.size());
    for (size_t i = 0; i < a.children.size(); ++i) {
        // The parent link is not in the file, so the reader has to set it for each node it makes.
        EXPECT_EQ(b.children[i]->parent, &b);
        ExpectSameTree(*a.children[i], *b.children[i]);
    }
}

}  // namespace

TEST(ResourceFile, RoundTripStoredAndCompressed)
{
    const ResourceNode tree = SampleTree();
    for (uint32_t version : {7u, 8u}) {
        for (bool compress : {false, true}) {
            ResourceNode root;
            ASSERT_TRUE(Read(Write(tree, version, compress, 1234), &root)) << version << compress;
            EXPECT_EQ(root.version, version);
            EXPECT_EQ(root.compressed, compress);
            // Only the compressed header has room for the extra value. A stored file loses the
            // 1234 and reads back as -1.
            EXPECT_EQ(root.extra, compress ? 1234 : -1);
            // The version stands once in the header and is handed down to the children.
            EXPECT_EQ(root.children[0]->version, version);
            ExpectSameTree(tree, root);
        }
    }
}

TEST(ResourceFile, StoredLayoutByteForByte)
{
    ResourceNode root;
    root.kind = 1;
    root.AddChild(std::string(300, 'a'), 72)->data = {7, 8};
    const std::vector<uint8_t> bytes = Write(root, 8, false);
    // The fourth byte tells the kind of body: 0xFF for stored, 'Z' for zlib data.
    std::vector<uint8_t> expected = {'K', 'R', 'T', 0xFF};
    PutU32(expected, 8);
    // Version 8 puts this count in the header, and the root node repeats it after its data.
    // Version 7 goes straight from the version to the body.
    PutU32(expected, 1);    // the root's child count
    PutU32(expected, 1);    // root kind
    expected.push_back(0);  // empty name
    PutU32(expected, 0);    // no data
    PutU32(expected, 1);    // one child
    PutU32(expected, 72);
    // 300 is 2 * 128 + 44. The low seven bits, 44, go first with the top bit set to say that more
    // follows, which gives 0xAC, and then comes 2.
    expected.push_back(0xAC);  // 300 in base 128, low bits first
    expected.push_back(0x02);
    expected.insert(expected.end(), 300, 'a');
    PutU32(expected, 2);
    expected.push_back(7);
    expected.push_back(8);
    PutU32(expected, 0);
    EXPECT_EQ(bytes, expected);
}

TEST(ResourceFile, EmptyRootReadsWithNoTextures)
{
    ResourceNode empty;
    ResourceNode root;
    ASSERT_TRUE(Read(Write(empty, 8, false), &root));
    EXPECT_TRUE(root.children.empty());
}

TEST(ResourceFile, VersionSixLayout)
{
    std::vector<uint8_t> bytes = {'K', 'R', 'T', 0xFF};
    PutU32(bytes, 6);
    // Version 6 wraps name and data in parts that state their own length. The slack bytes make
    // sure the reader moves on by the part's length and not by the length of the name or data
    // inside it.
    auto node = [&](uint32_t kind, const std::string& name, std::vector<uint8_t> data,
                    uint16_t children) {
        PutU32(bytes, kind);
        // For "root" this is 1 + 4 + 3 = 8: the length byte, the name and the slack, without the
        // two bytes of the part length itself.
        const uint16_t namePart =
            static_cast<uint16_t>(1 + name.size() + 3);  // three bytes of slack
        bytes.push_back(namePart & 0xFF);
        bytes.push_back(namePart >> 8);
        bytes.push_back(static_cast<uint8_t>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        bytes.insert(bytes.end(), 3, 0xEE);
        // For "Opening" this is 4 + 3 + 2 = 9: the inner size field, the data and the slack.
        PutU32(bytes, static_cast<uint32_t>(4 + data.size() + 2));  // two bytes of slack
        PutU32(bytes, static_cast<uint32_t>(data.size()));
        bytes.insert(bytes.end(), data.begin(), data.end());
        bytes.insert(bytes.end(), 2, 0xEE);
        // The child count takes 16 bits here, where versions 7 and 8 use 32.
        bytes.push_back(children & 0xFF);
        bytes.push_back(children >> 8);
    };
    // A node's children follow it directly, so the root comes first and announces one child.
    node(0, "root", {}, 1);
    node(72, "Opening", {1, 2, 3}, 0);
    ResourceNode root;
    ASSERT_TRUE(Read(bytes, &root));
    EXPECT_EQ(root.name, "root");
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0]->name, "Opening");
    EXPECT_EQ(root.children[0]->data, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(ResourceFile, RefusesBadHeaders)
{
    const std::vector<uint8_t> good = Write(SampleTree(), 8, true);
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
    };
    // Offsets in a compressed version 8 file: version at 4, root child count at 8, inflated size
    // at 12, compressed size at 16, extra value at 20, zlib data from 24. Numbers are stored low
    // byte first, so 15 and 19 are the top bytes and 0x7F there makes the size huge.
    const Case cases[] = {
        {"magic", 0, 'k'},
        {"body kind", 3, 'X'},
        {"version 9", 4, 9},
        {"version 5", 4, 5},
        {"inflated size too large for its data", 15, 0x7F},
        {"compressed size beyond the file", 19, 0x7F},
        {"damaged zlib data", 28, 0x00},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so a refusal can only come from that one byte.
        auto bytes = good;
        bytes[c.offset] = c.value;
        ResourceNode root;
        EXPECT_FALSE(Read(bytes, &root)) << c.what;
    }
    // Cuts the file at every seventh length from 0 up, so the end falls in the header as well as
    // in the zlib data, and no shortened file may be accepted.
    for (size_t cut = 0; cut < good.size(); cut += 7) {
        ResourceNode root;
        EXPECT_FALSE(Read(
            std::vector<uint8_t>(good.begin(), good.begin() + static_cast<ptrdiff_t>(cut)), &root))
            << cut;
    }
}

TEST(ResourceFile, RefusesCountsAndSizesTheDataCannotHold)
{
    // Version 7 is used because its header has no child count, so the root node starts right at
    // byte 8.
    auto header = [] {
        std::vector<uint8_t> b = {'K', 'R', 'T', 0xFF};
        PutU32(b, 7);
        return b;
    };
    {
        auto b = header();
        PutU32(b, 0);
        b.push_back(0);
        // The data would start at offset 17, and 17 plus this size wraps round to 1 in 32 bits. A
        // size has to be compared with the bytes left, not added to the offset first.
        PutU32(b, 0xFFFFFFF0u);  // data size
        ResourceNode root;
        EXPECT_FALSE(Read(b, &root));
    }
    {
        auto b = header();
        PutU32(b, 0);
        b.push_back(0);
        PutU32(b, 0);
        // Nothing follows this count, so it has to be refused without making room for two thousand
        // million children. The root stays empty.
        PutU32(b, 0x7FFFFFFFu);  // child count
        ResourceNode root;
        EXPECT_FALSE(Read(b, &root));
        EXPECT_TRUE(root.children.empty());
    }
    {
        auto b = header();
        PutU32(b, 0);
        // Every byte says that more follows. Five of them carry 35 bits, more than a 32-bit length
        // can hold.
        for (int i = 0; i < 5; ++i)
            b.push_back(0xFF);  // a name length that never ends
        ResourceNode root;
        EXPECT_FALSE(Read(b, &root));
    }
    {
        // A chain of nodes nested far deeper than any texture file.
        auto b = header();
        // Each node takes 13 bytes and claims one child, so up to the last node the counts look
        // believable and only the depth stands out.
        for (int i = 0; i < 10000; ++i) {
            PutU32(b, 0);
            b.push_back(0);
            PutU32(b, 0);
            PutU32(b, 1);
        }
        ResourceNode root;
        EXPECT_FALSE(Read(b, &root));
    }
}

TEST(ResourceFile, RandomDamageNeverCrashes)
{
    const std::vector<uint8_t> stored = Write(SampleTree(), 8, false);
    const std::vector<uint8_t> packed = Write(SampleTree(), 8, true);
    // The fixed seed gives the same damage on every run, so a failing round can be repeated.
    std::mt19937 random(99);
    for (int round = 0; round < 2000; ++round) {
        auto bytes = (round & 1) ? packed : stored;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i)
            bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        ResourceNode root;
        // The result is ignored on purpose: a changed byte inside some node's data still leaves a
        // readable tree.
        Read(bytes, &root);
        // Freeing has to work on whatever the reader left behind, a whole tree or the remains of a
        // refused one.
        FreeResourceTree(&root);
        EXPECT_TRUE(root.children.empty());
    }
}

TEST(ResourceFile, CompressedBodyThatInflatesShortOfItsSize)
{
    // Declared 1000 inflated bytes, holds 13: the tree in it still reads.
    ResourceNode empty;
    // One node without name, data or children: 4 + 1 + 4 + 4 = 13 bytes.
    const std::vector<uint8_t> body = [] {
        std::vector<uint8_t> b;
        PutU32(b, 0);
        b.push_back(0);
        PutU32(b, 0);
        PutU32(b, 0);
        return b;
    }();
    // First the upper bound to size the buffer. The call to compress then replaces it with the
    // real length, and only that many bytes go into the file.
    uLongf packedSize = compressBound(body.size());
    std::vector<uint8_t> packed(packedSize);
    ASSERT_EQ(compress(packed.data(), &packedSize, body.data(), body.size()), Z_OK);
    std::vector<uint8_t> bytes = {'K', 'R', 'T', 'Z'};
    PutU32(bytes, 7);
    PutU32(bytes, 1000);
    PutU32(bytes, static_cast<uint32_t>(packedSize));
    PutU32(bytes, 0);
    bytes.insert(bytes.end(), packed.begin(), packed.begin() + static_cast<ptrdiff_t>(packedSize));
    ResourceNode root;
    EXPECT_TRUE(Read(bytes, &root));
}
